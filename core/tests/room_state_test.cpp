/*
 * Checks the rules that derive a room's displayed and selectable state from its record: the image
 * of a key slot, free slots, guest keys, who else is online, the floor filter and the defaults of
 * a staff record. The slot and guest tests build their own TRoom and need no lists, while the
 * RoomState tests fill the global lists through the fixture before they ask. Settings and the test
 * clock are also shared state, so the tests that change them put them back as soon as the object
 * under test has been built.
 */
#include <gtest/gtest.h>

#include "core/guests/pms_guests.h"
#include "core/rooms/room_aa.h"
#include "core/rooms/room_state.h"
#include "core/settings.h"
#include "core/guests/staff.h"
#include "core/tests/room_fixture.h"
#include "platform/date_time.h"

namespace zento {
namespace {

using RoomState = RoomListsFixture;

// The address of a static int gives a non-null pointer that is the same on each call. A room
// counts as connected once THREAD is set, so several rooms may carry this one.
TClientThread* Some_Thread() {
  static int marker;
  return reinterpret_cast<TClientThread*>(&marker);  // only compared, never used
}

TEST(KeySlotImage, ByOwnerShareLocalFlagAndGuestKey) {
  struct Case {
    int slot;
    int32_t key;
    bool local, owner, shared, guest_holds, package;
    int image;
    bool held;
  };
  // For an owned, unshared slot 2, key 42 gives image 0, or 2 with LOCAL set; without a key it is
  // 2, or 3 with LOCAL. A waiting package gives 5 for both slots tried. In the reserved slot a
  // missing owner does not lead to image 9: it stays with 0 or 1, depending on whether a guest
  // holds the key.
  const Case cases[] = {
      // an ordinary slot: not owned 9, else table A or (shared) B
      {2, 0, false, true, false, false, false, 2, false},
      {2, 0, true, true, false, false, false, 3, false},
      {2, 42, false, true, false, false, false, 0, false},
      {2, 42, true, true, false, false, false, 2, false},
      {2, 42, false, true, true, false, false, 10, false},
      {2, 0, true, true, true, false, false, 3, false},
      {2, 42, false, false, true, false, false, 9, false},
      {2, 42, false, true, false, true, false, 0, true},
      {2, 42, false, true, false, false, true, 5, false},  // a package waits
      // the reserved slot: held by a guest A/B, else C/D; B and D need owner and share
      {6, 42, false, true, true, true, false, 10, true},
      {6, 42, false, true, false, true, false, 0, true},
      {6, 42, false, false, true, true, false, 0, true},
      {6, 42, false, true, true, false, false, 11, false},
      {6, 0, true, true, true, false, false, 4, false},
      {6, 42, false, true, false, false, false, 1, false},
      {6, 42, false, false, false, false, false, 1, false},
      {6, 42, true, true, false, false, false, 2, false},
      {6, 42, false, true, true, false, true, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot << " key " << c.key << " local " << c.local
                                    << " owner " << c.owner << " shared " << c.shared << " held "
                                    << c.guest_holds << " package " << c.package);
    TRoom room;
    TKeySlot& s = room.Slot(c.slot);
    s.KEY = c.key;
    s.LOCAL = c.local;
    s.OWNER = c.owner;
    // The presence of a share list is what makes the slot shared; OWNER is set independently of
    // it.
    if (c.shared) s.SHARE_LIST = std::make_shared<QList<int32_t>>(QList<int32_t>{1});
    if (c.package) s.PACKAGE = QByteArray(20, '\0');
    room.PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
    auto guest = std::make_unique<TPMS_Guest>();
    // The guest has a key list in each case. When he is not to hold the slot's key the list
    // contains 7, which no row uses, so the search has to compare numbers.
    guest->KEYS = std::make_unique<QList<int32_t>>(QList<int32_t>{c.guest_holds ? c.key : 7});
    room.PMS_GUESTS->Guests.push_back(std::move(guest));

    // Starts opposite to the expected value, so a call that leaves the output untouched fails.
    bool held = !c.held;
    EXPECT_EQ(Key_Slot_Image(&room, c.slot, held), c.image);
    EXPECT_EQ(held, c.held);
  }
  bool held = true;
  // A null room or a slot number past 7 yields image 5, the same as a waiting package, and for the
  // null room the held flag is cleared.
  EXPECT_EQ(Key_Slot_Image(nullptr, 1, held), 5);
  EXPECT_FALSE(held);
  TRoom room;
  EXPECT_EQ(Key_Slot_Image(&room, 8, held), 5);
}

TEST(KeySlots, TypesAndSlotsMapBothWays) {
  // Indexed by key type: types 0..2 use slots 1..3 and types 9..12 use slots 4..7. Types 3..8 and
  // 13 have no slot and give -1, so the way back is checked only for types that have one.
  const int slot_of_type[] = {1, 2, 3, -1, -1, -1, -1, -1, -1, 4, 5, 6, 7, -1};
  for (int type = 0; type < 14; ++type) {
    EXPECT_EQ(Key_Type_To_Slot(type), slot_of_type[type]) << type;
    if (slot_of_type[type] > 0) {
      EXPECT_EQ(Key_Slot_To_Type(slot_of_type[type]), type);
    }
  }
  EXPECT_EQ(Key_Type_To_Slot(-1), -1);
  EXPECT_EQ(Key_Slot_To_Type(0), -1);
  EXPECT_EQ(Key_Slot_To_Type(8), -1);
}

// Slots count from 1, which leaves 0 free to mean that none is available. A nonzero KEY is enough
// to make a slot taken. With all but slot 6 filled, the answer is 0 unless the caller allows the
// reserved slot.
TEST(KeySlots, FirstFreeSlotSkipsTheReservedSlotUnlessAsked) {
  TRoom room;
  EXPECT_EQ(First_Free_Key_Slot(&room, false), 1);
  for (int n : {1, 2, 3, 4, 5, 7}) room.Slot(n).KEY = n;
  EXPECT_EQ(First_Free_Key_Slot(&room, false), 0);
  EXPECT_EQ(First_Free_Key_Slot(&room, true), 6);
  room.Slot(6).KEY = 6;
  EXPECT_EQ(First_Free_Key_Slot(&room, true), 0);
  EXPECT_EQ(First_Free_Key_Slot(nullptr, true), 0);
}

TEST(PmsGuests, GuestKeysAreLookedUpAcrossTheRoomsGuests) {
  TRoom room;
  EXPECT_FALSE(Room_Guests_Have_Key(&room, 5));
  room.PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
  // The guest without a key list comes first, so the lookup must pass over him to reach the second
  // guest's keys.
  room.PMS_GUESTS->Guests.push_back(std::make_unique<TPMS_Guest>());  // no key list
  auto guest = std::make_unique<TPMS_Guest>();
  guest->KEYS = std::make_unique<QList<int32_t>>(QList<int32_t>{0, 5});
  room.PMS_GUESTS->Guests.push_back(std::move(guest));
  EXPECT_TRUE(Room_Guests_Have_Key(&room, 5));
  EXPECT_FALSE(Room_Guests_Have_Key(&room, 6));
  // Key 0 means no key: it is not found even though the guest's list contains a 0.
  EXPECT_FALSE(Room_Guests_Have_Key(&room, 0));
  EXPECT_FALSE(Room_Guests_Have_Key(nullptr, 5));
}

TEST_F(RoomState, OnlineCountsOtherConnectedRoomsAndDevices) {
  TRoom* a = Add_Room(1, 101);
  TRoom* b = Add_Room(2, 102);
  TRoom* c = Add_Room(3, 103);
  TRoom* parking1 = Add_Room(4, 0, XPORT_PARKING);
  TRoom* parking2 = Add_Room(5, 0, XPORT_PARKING);
  TRoom* door = Add_Room(6, 0, XPORT_MAIN_DOOR);
  for (TRoom* d : {parking1, parking2, door}) Devices_List.Add(d);
  for (TRoom* online : {a, b, parking1}) online->THREAD = Some_Thread();

  // At least two other connected rooms are needed: c has a and b, while a has only b. The room
  // asked about is left out of the count.
  EXPECT_TRUE(More_Rooms_Online(c));
  EXPECT_FALSE(More_Rooms_Online(a));  // only b besides a; the parking is no room
  EXPECT_FALSE(More_Rooms_Online(nullptr));

  EXPECT_TRUE(Device_Kind_Online(parking2, {XPORT_PARKING}));
  EXPECT_FALSE(Device_Kind_Online(parking1, {XPORT_PARKING}));  // itself does not count
  // One match among the listed kinds is enough: the main door is not connected, but parking1 is.
  EXPECT_TRUE(Device_Kind_Online(door, {XPORT_MAIN_DOOR, XPORT_PARKING}));
  EXPECT_FALSE(Device_Kind_Online(parking2, {XPORT_MAIN_DOOR}));
}

TEST_F(RoomState, FloorFilterAndExistence) {
  EXPECT_FALSE(Any_Room_Exists());
  EXPECT_FALSE(Any_Device_Exists());
  TRoom* device = Add_Room(1, 0, XPORT_SHOP);
  EXPECT_FALSE(Any_Room_Exists());
  EXPECT_TRUE(Any_Device_Exists());
  TRoom* room = Add_Room(2, 201);
  EXPECT_TRUE(Any_Room_Exists());
  room->OROFOS = 2;
  device->OROFOS = 2;

  // Floor -1 lets all rooms through but no devices, whereas a floor number admits rooms and
  // devices alike when their OROFOS equals it.
  EXPECT_TRUE(Room_Passes_Floor_Filter(room, -1));
  EXPECT_FALSE(Room_Passes_Floor_Filter(device, -1));
  EXPECT_TRUE(Room_Passes_Floor_Filter(device, 2));
  EXPECT_FALSE(Room_Passes_Floor_Filter(room, 3));
  EXPECT_FALSE(Room_Passes_Floor_Filter(nullptr, -1));
}

TEST_F(RoomState, RoomChoiceItemTakesTheRoomsFlags) {
  TRoom* room = Add_Room(7, 107);
  TRoom* twin = Add_Room(8, 108);
  room->FAC1() = 1 << 4;  // the twin flag
  room->TWIN_AA = 8;
  room->TWIN = twin;
  room->PMS_ENABLED = true;
  room->IS_RENTED = true;
  // Slots 1 to 3 have no staff owner, so HAS_STAFF_KEY can be true only if the later slots are
  // examined too.
  room->Slot(4).STAFF_OWNER = reinterpret_cast<TStaffRec*>(room);  // any staff record

  Settings.PROT_SYNC = false;
  // Both items are built from the same unchanged room and differ only in PROT_SYNC at that moment.
  // Their PMS_ENABLED values still differ after the reset, so the flag is fixed on construction.
  TRoom_AA off(room);
  Settings.PROT_SYNC = true;
  TRoom_AA on(room);
  Reset_Settings();

  EXPECT_EQ(on.ROOM, room);
  EXPECT_EQ(on.AA, 7);
  EXPECT_EQ(on.ROOM_NAME, 107);
  EXPECT_TRUE(on.IS_TWIN);
  EXPECT_TRUE(on.IS_RENTED);
  EXPECT_TRUE(on.HAS_STAFF_KEY);
  EXPECT_TRUE(on.PMS_ENABLED);
  EXPECT_FALSE(off.PMS_ENABLED);  // only while the PMS link is on

  // A null room is accepted and yields an empty item with number 0.
  TRoom_AA none(nullptr);
  EXPECT_EQ(none.ROOM, nullptr);
  EXPECT_EQ(none.AA, 0);
  EXPECT_FALSE(none.HAS_STAFF_KEY);
}

TEST(StaffRecord, NewRecordMayEnterAllDayForAYear) {
  // The clock is fixed only while the record is created, and is released before the first check so
  // that a failing assertion cannot leave it set for later tests.
  Set_Test_Now(Encode_Date_Time(2024, 2, 10, 15, 30, 0));
  std::unique_ptr<TStaffRec> staff(New_Staff_Rec());
  Reset_Test_Clock();
  EXPECT_EQ(staff->AA, -1);
  EXPECT_EQ(staff->ACCESS_APO, 0.0);
  int h, m, s, ms;
  ASSERT_TRUE(Decode_Time(staff->ACCESS_MEXRI, h, m, s, ms));
  EXPECT_EQ(QTime(h, m, s, ms), QTime(23, 59, 59, 999));
  // The last valid day is 365 days after 10 February 2024. As 29 February 2024 falls in between,
  // that is 9 February 2025, and the creation time of 15:30 is not carried into it.
  EXPECT_EQ(staff->ACCESS_VALID_TILL, Encode_Date(2025, 2, 9));
  staff->NET_ROOMS = std::make_unique<QList<int32_t>>();
  // release() gives up the pointer first, so the record is not deleted a second time at the end of
  // the test. The room list set above is there to be freed with it.
  Free_Staff_Rec(staff.release());
  Free_Staff_Rec(nullptr);
}

}  // namespace
}  // namespace zento
