// The staff routines on the database: new members and their numbers, renumbering, a
// delete the database refuses, a network key erased, and a key put into a lodging room.

#include "people_fixture.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "core/keys/fac_flags.h"
#include "core/keys/key_content.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "devicelink/connection/client_link.h"
#include "core/services/staff_members.h"
#include "people/staff_members.h"
#include "testkit/sim_hotel_rooms.h"

namespace zento {
namespace {

using people_test::PeopleFixture;

// Runs the staff routines against a database and checks that three places agree after each step:
// the STAFF row, the record in Staff_List and the flag in Allowed_Numbers. The two helpers read
// the row afresh, so a change made only in memory would show. The tests go from adding and
// renumbering to deleting, then to a key placed in lodging rooms, and end with a delete while
// another thread reads the record. The order inside a test matters, since later steps build on the
// numbers and slots taken before.
class StaffMembersTest : public PeopleFixture {
 protected:
  QVariantList staff_row(int32_t aa) {
    return db(QStringLiteral("select KIND, IS_SUPERVISOR, PROSBASI, KEY1, ROOM_DB_AA, ROOM_DB_AA2, SURNAME from STAFF "
                             "where AA = ?"),
              {aa})
        .toList();
  }
  int staff_count(int32_t aa) { return count(QStringLiteral("select count(*) from STAFF where AA = ?"), {aa}); }
};

TEST_F(StaffMembersTest, NewMembersAreStoredListedAndTakeTheirNumbers) {
  struct Case {
    int32_t aa;
    uint8_t kind;
    uint8_t supervisor;
    int stored_kind;
    int stored_supervisor;
  };
  // The stored values can differ from those passed in: kind 7 is stored as 3, and a member of kind
  // 2 loses the supervisor mark.
  const Case cases[] = {{1, 1, 1, 1, 1}, {2, 2, 1, 2, 0}, {3, 7, 1, 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aa);
    TStaffRec* staff = Add_Staff_Member(c.aa, QStringLiteral("Σ%1").arg(c.aa), QStringLiteral("N"), c.kind,
                                        c.supervisor);
    ASSERT_NE(staff, nullptr);
    EXPECT_TRUE(Test_FAC_Flag(staff->PROSBASI, 25));
    EXPECT_TRUE(Test_FAC_Flag(staff->PROSBASI, 24));
    const QVariantList row = staff_row(c.aa);
    ASSERT_EQ(row.size(), 7);
    EXPECT_EQ(row[0].toInt(), c.stored_kind);
    EXPECT_EQ(row[1].toInt(), c.stored_supervisor);
    // The access value is compared with the record in memory, so the defaults set on adding must
    // reach the row as well.
    EXPECT_EQ(row[2].toInt(), staff->PROSBASI);
    EXPECT_FALSE(Allowed_Numbers[static_cast<std::size_t>(c.aa)]);
  }
  EXPECT_EQ(Staff_List.Count(), 3);
  // Numbers 1 to 3 are taken, which makes 4 the next free one.
  EXPECT_EQ(Next_Allowed_Number(0), 4);

  // Another member's number is refused: his row stays his.
  EXPECT_EQ(Add_Staff_Member(3, QStringLiteral("TWICE"), {}, 1, 0), nullptr);
  EXPECT_EQ(Staff_List.Count(), 3);
  // The refused attempt must not release the number, which still belongs to the first member.
  EXPECT_FALSE(Allowed_Numbers[3]);
  EXPECT_EQ(staff_row(3).value(6).toString(), QStringLiteral("Σ3"));
  EXPECT_EQ(Add_Staff_Member(1000, QStringLiteral("OUT OF RANGE"), {}, 1, 0), nullptr);
}

TEST_F(StaffMembersTest, RenumberingFreesTheOldNumberAndARefusedDeleteChangesNothing) {
  for (int32_t aa = 1; aa <= 5; ++aa) ASSERT_NE(Add_Staff_Member(aa, QStringLiteral("S"), {}, 1, 0), nullptr);
  int index = -1;
  // The pointer is kept through the renumbering and the deletes below; index is only an output of
  // the search.
  TStaffRec* five = Find_Staff_Idx(5, index);
  ASSERT_NE(five, nullptr);
  exec(QStringLiteral("insert into NET_KEYS (STAFF_AA, ROOM_AA) values (5, 1)"));
  ASSERT_TRUE(Update_Staff_Member(five, 12, QStringLiteral("NEW"), QStringLiteral("NAME"), 1, 1));
  EXPECT_EQ(staff_count(5), 0);
  EXPECT_EQ(staff_row(12).value(6).toString(), QStringLiteral("NEW"));
  EXPECT_TRUE(Allowed_Numbers[5]);
  EXPECT_FALSE(Allowed_Numbers[12]);
  // Numbers 1 to 4 are still taken, so the freed 5 is offered before anything higher.
  EXPECT_EQ(Next_Allowed_Number(0), 5);

  // The database refuses the delete: tables, list and number as they were.
  exec(QStringLiteral("create exception TEST_KEEP_STAFF 'kept'"));
  // The trigger raises its exception before the row goes, so the delete statement itself fails and
  // the routine has to leave everything else as it was.
  exec(QStringLiteral("create trigger TEST_KEEP_STAFF_BD for STAFF before delete as begin exception "
                      "TEST_KEEP_STAFF; end"));
  // Counted before the attempt, so the check holds the rows to their earlier state and not to a
  // fixed number.
  const int net_keys = count(QStringLiteral("select count(*) from NET_KEYS where STAFF_AA = 12"));
  EXPECT_EQ(Delete_Staff_Member(five), TStaffMembersService::STAFF_DELETE_REFUSED);
  EXPECT_EQ(staff_count(12), 1);
  EXPECT_EQ(count(QStringLiteral("select count(*) from NET_KEYS where STAFF_AA = 12")), net_keys);
  // The same record, not a new one with equal values, must still be in the list.
  EXPECT_EQ(Find_Staff_Idx(12, index), five);
  EXPECT_FALSE(Allowed_Numbers[12]);
  EXPECT_EQ(Staff_List.Count(), 5);

  exec(QStringLiteral("drop trigger TEST_KEEP_STAFF_BD"));
  const int retired = Retired_Staff_Count();
  EXPECT_EQ(Delete_Staff_Member(five), 0);
  EXPECT_EQ(staff_count(12), 0);
  EXPECT_TRUE(Allowed_Numbers[12]);
  // A deleted member's record moves to the retired ones and is not freed, which is why the pointer
  // can be passed once more below.
  EXPECT_EQ(Retired_Staff_Count(), retired + 1);
  // No longer listed: nothing more to do.
  EXPECT_EQ(Delete_Staff_Member(five), TStaffMembersService::STAFF_NOT_LISTED);
}

TEST_F(StaffMembersTest, AKeyGoesIntoAFreeSlotOfHisLodgingRoomAndLeavesWithTheErasedKey) {
  testkit::addSimHotelRooms(3);
  // Fixed hours make the stay predictable: from 15:00 today to 11:00 tomorrow.
  Settings.R_TIME = Encode_Time(15, 0, 0);
  Settings.L_TIME = Encode_Time(11, 0, 0);
  TStaffRec* staff = Add_Staff_Member(42, QStringLiteral("LODGER"), QStringLiteral("ANNA"), 1, 0);
  ASSERT_NE(staff, nullptr);
  staff->KEY1 = 0x123456;
  TRoom* first = Get_Room_By_AA(1);
  TRoom* second = Get_Room_By_AA(2);
  TRoom* full = Get_Room_By_AA(3);
  ASSERT_TRUE(first && second && full);
  first->Slot(1).KEY = 900;  // slot 1 taken: his key goes to slot 2
  // With a key in each slot there is no place for his, so the call below must fail before it
  // changes the member, the room or the row.
  for (int n = 1; n <= Key_Slot_Count; ++n) full->Slot(n).KEY = 1000 + n;

  // A full room takes nothing and changes nothing.
  EXPECT_FALSE(Set_Staff_Lives_In_Room(staff, 0, 3, 1));
  EXPECT_EQ(staff->ROOM_DB_AA, 0);
  EXPECT_FALSE(full->IS_RENTED);
  EXPECT_EQ(staff_row(42).value(4).toInt(), 0);

  ASSERT_TRUE(Set_Staff_Lives_In_Room(staff, 0, 1, 1));
  // The last argument picks the place among his two rooms: 1 goes to ROOM_DB_AA and 2 to
  // ROOM_DB_AA2.
  ASSERT_TRUE(Set_Staff_Lives_In_Room(staff, 0, 2, 2));
  EXPECT_EQ(first->Slot(2).STAFF_OWNER, staff);
  EXPECT_EQ(first->Slot(2).KEY, 0x123456);
  // The slot holds the finished key content, built from his key, his access value and his number
  // 42.
  EXPECT_EQ(first->Slot(2).PACKAGE,
            Build_Key_Content(0x123456, staff->PROSBASI, 42, 1, Staff_Key_Extra));
  EXPECT_EQ(first->Slot(1).KEY, 900);
  EXPECT_TRUE(first->HAS_PACKAGES);
  EXPECT_TRUE(first->IS_RENTED);
  EXPECT_EQ(first->CUSTOMER_NAME, QStringLiteral("LODGER ANNA"));
  // The tolerance is in days: a millionth of a day is about 0.09 seconds, enough for rounding in
  // the sum of date and time.
  EXPECT_NEAR(first->HMERA_RENTED, Date() + Settings.R_TIME, 1e-6);
  EXPECT_NEAR(first->HMERA_TO_FREE, Date() + 1 + Settings.L_TIME, 1e-6);
  // Nothing was in this room, so the first slot is taken.
  EXPECT_EQ(second->Slot(1).STAFF_OWNER, staff);
  QVariantList row = staff_row(42);
  EXPECT_EQ(row.value(4).toInt(), 1);
  EXPECT_EQ(row.value(5).toInt(), 2);

  // Erased: the key, both rooms and the row's columns; a room nobody stays in is let go.
  EXPECT_TRUE(DO_DELETE_STAFF_KEY(staff));
  EXPECT_EQ(staff->KEY1, 0);
  EXPECT_EQ(staff->ROOM_DB_AA, 0);
  EXPECT_EQ(staff->ROOM_DB_AA2, 0);
  row = staff_row(42);
  EXPECT_EQ(row.value(3).toInt(), 0);
  EXPECT_EQ(row.value(4).toInt(), 0);
  EXPECT_EQ(row.value(5).toInt(), 0);
  EXPECT_EQ(first->Slot(2).STAFF_OWNER, nullptr);
  EXPECT_EQ(first->Slot(2).KEY, 0);
  EXPECT_EQ(second->Slot(1).STAFF_OWNER, nullptr);
  // The room is let go although slot 1 was given key 900 at the start: that key alone does not
  // keep it let.
  EXPECT_FALSE(first->IS_RENTED);
  EXPECT_FALSE(second->IS_RENTED);
}

// A connection thread that holds a member (his key was just presented) still reads him
// while the desk deletes him: the record outlives the delete.
TEST_F(StaffMembersTest, AMemberDeletedWhileHisKeyIsPresentedStaysReadable) {
  testkit::addSimHotelRooms(1);
  TStaffRec* staff = Add_Staff_Member(77, QStringLiteral("AT THE DOOR"), {}, 2, 0);
  ASSERT_NE(staff, nullptr);
  staff->KEY1 = 0x5151;
  {
    std::lock_guard lock(staff->Lock);
    // NET_ROOMS is replaced under the member's lock, as the list may be read from another thread.
    staff->NET_ROOMS = std::make_unique<QList<int32_t>>(QList<int32_t>{1});
  }
  std::atomic<bool> stop{false};
  std::atomic<int> presented{0};
  std::thread controller([&] {
    while (!stop.load()) {
      // The answer is ignored. What counts is that the record can be read at any moment before,
      // during and after the delete.
      Staff_May_Enter(staff, 1, XPORT_ROOM);
      ++presented;
    }
  });
  while (presented.load() < 100) std::this_thread::yield();
  // EXPECT and not ASSERT: leaving the test here would destroy a thread that is still joinable,
  // which ends the whole program. The wait for 100 rounds before it makes sure that the thread is
  // already at work.
  EXPECT_EQ(Delete_Staff_Member(staff), 0);
  // The count is taken after the delete has returned, so the next 100 rounds include reads of a
  // member who is no longer listed.
  const int after_delete = presented.load();
  while (presented.load() < after_delete + 100) std::this_thread::yield();
  // Must come before the join, since the thread leaves its loop only on this flag.
  stop = true;
  controller.join();
  EXPECT_EQ(staff_count(77), 0);
  EXPECT_EQ(Staff_List.Count(), 0);
}

}  // namespace
}  // namespace zento
