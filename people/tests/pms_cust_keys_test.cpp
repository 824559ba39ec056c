// The keys of a PMS guest parked with his arrival customer until he moves in.

#include "people_fixture.h"

#include "core/keys/key_content.h"
#include "core/keys/key_moves.h"
#include "core/keys/key_slots.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "people/pms_arrival_custs.h"
#include "testkit/sim_hotel_rooms.h"

namespace zento {
namespace {

using people_test::PeopleFixture;

using PmsCustKeysTest = PeopleFixture;

// Follows one guest key from the rooms to the customer's row in the database. Rooms and a customer
// are set up first, then a snapshot of the room's key slots is handed to the save routine, and the
// row, the rooms and both message logs are read afterwards. The key sits in room 1 and also opens
// rooms 2 and 3, so the save has to store it and to take it out of those two.
TEST_F(PmsCustKeysTest, TheGuestsKeysWaitWithHisCustomerAndLeaveTheRoomsTheyOpened) {
  testkit::addSimHotelRooms(3);
  TRoom* room = Get_Room_By_AA(1);
  const int32_t key = 0x12345;
  const int32_t access = 0x0300'0000;
  auto shares = std::make_shared<QList<int32_t>>(QList<int32_t>{1, 2, 3});
  for (int32_t extra : {2, 3}) {
    TKeySlot& slot = Get_Room_By_AA(extra)->Slot(4);
    slot.KEY = key;
    // In the extra rooms the key is not the owner; the snapshot below holds it as the owner's key
    // of room 1.
    slot.OWNER = false;
    slot.SHARE_LIST = shares;
  }
  room->Slot(2).KEY = key;
  room->Slot(2).SHARE_LIST = shares;
  const int32_t customer = Create_PMS_Arrival_Cust(801, QStringLiteral("KEYS"), 1, Encode_Date(2025, 5, 10),
                                                   Encode_Date(2025, 5, 12), false, 1, false, 0, {});
  ASSERT_GT(customer, 0);
  // Creating the customer may leave entries in the logs; they are dropped so that the checks below
  // see the save alone.
  take_records();
  take_messages();

  TKeys_Snapshot snapshot;
  snapshot.SOURCE = room;
  snapshot.COUNT = 2;
  TKeys_Snapshot_Slot& owned = snapshot.Slot(2);
  // The slot number picks the columns: slot 2 is read back from KEY2 and its BYTES_KEY2 fields.
  owned.TAKEN = true, owned.KEY = key, owned.FAC = access, owned.OWNER = true, owned.SHARE_LIST = shares;
  TKeys_Snapshot_Slot& local = snapshot.Slot(3);
  local.TAKEN = true, local.KEY = 0x999, local.LOCAL = true;
  // The last argument is 0 here, and the keys still reach the row made for 801; the second call
  // below passes the customer's AA instead.
  Save_PMS_Cust_Keys(801, room, snapshot, 0);

  // The same builder gives the expected bytes, which are compared in five groups of four, from
  // D1D4 to D17D20.
  const QByteArray content = Build_Key_Content(key, access, room->ROOM_NAME, 1, 0);
  const QVariantList row =
      db(QStringLiteral("select KEY2, BYTES_KEY2_D1D4, BYTES_KEY2_D5D8, BYTES_KEY2_D9D12, BYTES_KEY2_D13D16, "
                        "BYTES_KEY2_D17D20, KEY3 from ARRIVAL_CUSTS where AA = ?"),
         {customer})
          .toList();
  // Stops the test when no row came back, before the indexing below.
  ASSERT_EQ(row.size(), 7);
  EXPECT_EQ(row[0].toInt(), key);
  EXPECT_EQ(row[1].toInt(), Key_Content_D1D4(content));
  EXPECT_EQ(row[2].toInt(), Key_Content_D5D8(content));
  EXPECT_EQ(row[3].toInt(), Key_Content_D9D12(content));
  EXPECT_EQ(row[4].toInt(), Key_Content_D13D16(content));
  EXPECT_EQ(row[5].toInt(), Key_Content_D17D20(content));
  EXPECT_EQ(row[6].toInt(), 0);  // the local key stays the room's
  // One row for each extra room, 2 and 3, keeps what the key opened after it is gone from their
  // slots.
  EXPECT_EQ(count(QStringLiteral("select count(*) from ARRIVAL_SI_KEYS where MAGIC_AA = ? and ROOM_DB_AA in (2, 3)"),
                  {key}),
            2);
  // The key no longer opens the extra rooms.
  EXPECT_EQ(Get_Key_Id(Get_Room_By_AA(2), 4), 0);
  EXPECT_EQ(Get_Key_Id(Get_Room_By_AA(3), 4), 0);
  // A single customer record with sub-code 2 goes to the workstations, and the groups window gets
  // nothing.
  EXPECT_EQ(take_records(), QStringList{"9/2"});
  EXPECT_TRUE(take_messages().isEmpty());

  // A snapshot without slots stores nothing.
  TKeys_Snapshot empty;
  Save_PMS_Cust_Keys(801, room, empty, customer);
  EXPECT_TRUE(take_records().isEmpty());
}

}  // namespace
}  // namespace zento
