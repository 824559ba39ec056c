// Staff members lodging in guest rooms: the staff look-ups, the tenant text of the staff
// owners, and a member leaving the rooms (keys, event, save or vacate).

#include <gtest/gtest.h>

#include "core/keys/key_template.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "core/tests/key_fixture.h"

namespace zento {
namespace {

class StaffLodging : public KeyFixture {
 protected:
  static TStaffRec* Add_Staff(int32_t aa, const QString& surname, const QString& name,
                              int32_t key = 0) {
    TStaffRec* staff = New_Staff_Rec();
    staff->AA = aa;
    staff->SURNAME = surname;
    staff->NAME = name;
    staff->KEY1 = key;
    Staff_List.Add(staff);
    return staff;
  }
  static void Add_Guest(TRoom* room, int32_t pms_aa, const QString& name) {
    if (!room->PMS_GUESTS) room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
    auto guest = std::make_unique<TPMS_Guest>();
    guest->PMS_AA = pms_aa;
    guest->NAME = name;
    room->PMS_GUESTS->Guests.push_back(std::move(guest));
  }
  // Member staff lodges in room through slot n, holding its key there.
  static void Lodge(TStaffRec* staff, TRoom* room, int n) {
    room->Slot(n).STAFF_OWNER = staff;
    room->Slot(n).KEY = staff->KEY1;
    room->IS_RENTED = true;
    if (staff->ROOM_DB_AA == 0)
      staff->ROOM_DB_AA = room->AA;
    else
      staff->ROOM_DB_AA2 = room->AA;
  }
  QStringList Calls() const { return dm_.fake.calls(); }
};

TEST_F(StaffLodging, FindStaffByAA) {
  Add_Staff(4, "A", "");
  TStaffRec* second = Add_Staff(9, "B", "");
  int index = 0;
  EXPECT_EQ(Find_Staff_Idx(9, index), second);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(Find_Staff_Idx(5, index), nullptr);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(Find_Staff(9), second);
}

TEST_F(StaffLodging, OwnerTests) {
  TRoom* room = Add_Room(1);
  TStaffRec* staff = Add_Staff(4, "Papas", "Ioannis");
  TStaffRec* other = Add_Staff(5, "Other", "");
  EXPECT_FALSE(Room_Has_Staff_Key(nullptr));
  EXPECT_TRUE(Room_Has_No_Staff_Key(room));
  room->Slot(7).STAFF_OWNER = staff;
  EXPECT_TRUE(Room_Has_Staff_Key(room));
  EXPECT_FALSE(Room_Has_No_Staff_Key(room));
  EXPECT_TRUE(Is_Room_Staff_Owner(staff, room));
  EXPECT_FALSE(Is_Room_Staff_Owner(other, room));
  EXPECT_FALSE(Is_Room_Staff_Owner(nullptr, room));
  EXPECT_FALSE(Is_Room_Staff_Owner(staff, nullptr));
}

TEST_F(StaffLodging, TenantTextOfTheStaffOwners) {
  TStaffRec* papas = Add_Staff(4, "Papas", "Ioannis");
  TStaffRec* nikou = Add_Staff(5, "Nikou", "Maria");
  TStaffRec* first_only = Add_Staff(6, "", "Eleni");
  TStaffRec* nameless = Add_Staff(7, "", "");
  struct Case {
    const char* name;
    QList<TStaffRec*> owners;  // slots 1.. in order, null for none
    QString text;
  };
  const Case cases[] = {
      {"no owner", {}, ""},
      {"one owner: full name", {nullptr, papas}, "Papas Ioannis"},
      {"one owner, first name only", {first_only}, "Eleni"},
      {"two owners: surnames", {papas, nikou}, "Papas, Nikou"},
      {"an owner of two slots shows twice", {papas, nullptr, papas}, "Papas, Papas"},
      {"short name falls back to the first name", {first_only, nikou}, "Eleni, Nikou"},
      {"a nameless owner does not count", {nameless, papas}, "Papas Ioannis"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRoom room;
    for (int i = 0; i < c.owners.size(); ++i) room.Slot(i + 1).STAFF_OWNER = c.owners[i];
    EXPECT_EQ(Room_Staff_Names_Text(&room), c.text);
  }
}

TEST_F(StaffLodging, OnlyOwnerLeavesEmptyRoomWhichIsVacated) {
  TRoom* room = Add_Room(1);
  TStaffRec* staff = Add_Staff(4, "Papas", "Ioannis", 0x1234);
  Lodge(staff, room, 2);

  EXPECT_TRUE(Staff_Leave_Room(staff, 1));
  EXPECT_EQ(room->Slot(2).STAFF_OWNER, nullptr);
  EXPECT_EQ(room->Slot(2).KEY, 0);
  EXPECT_EQ(room->Slot(2).PACKAGE, Empty_Key_Content);
  EXPECT_TRUE(room->HAS_PACKAGES);
  EXPECT_EQ(staff->ROOM_DB_AA, 0);
  EXPECT_EQ(Calls(), QStringList({"Save_Gegonos(1, 63, Papas Ioannis, Papas Ioannis, 0)",
                                  "room_adeiasma(1, 1, 1, 1, 1)", "Save_Staff_Record(4)"}));
}

TEST_F(StaffLodging, OwnerLeavesRoomWithGuestWhoseNameComesBack) {
  TRoom* room = Add_Room(1);
  room->PMS_ENABLED = true;
  Add_Guest(room, 77, "Guest Name");
  TStaffRec* staff = Add_Staff(4, "Papas", "Ioannis", 0x1234);
  Lodge(staff, room, 1);
  room->CUSTOMER_NAME = "Papas Ioannis";

  EXPECT_TRUE(Staff_Leave_Room(staff, 1));
  EXPECT_EQ(room->CUSTOMER_NAME, "Guest Name");
  EXPECT_EQ(Calls(), QStringList({"Save_Gegonos(1, 63, Papas Ioannis, Papas Ioannis, 0)",
                                  "Save_Room(1)", "Save_Staff_Record(4)"}));
  EXPECT_EQ(Rooms_Changed(), QList<int32_t>({1}));
}

TEST_F(StaffLodging, SecondOwnerKeepsTheRoomUnderTheirFullName) {
  TRoom* room = Add_Room(1);
  TStaffRec* papas = Add_Staff(4, "Papas", "Ioannis", 0x1234);
  TStaffRec* nikou = Add_Staff(5, "Nikou", "Maria", 0x5678);
  Lodge(papas, room, 1);
  Lodge(nikou, room, 2);
  room->CUSTOMER_NAME = Room_Staff_Names_Text(room);
  ASSERT_EQ(room->CUSTOMER_NAME, "Papas, Nikou");

  EXPECT_TRUE(Staff_Leave_Room(papas, 1));
  EXPECT_EQ(room->CUSTOMER_NAME, "Nikou Maria");
  EXPECT_EQ(room->Slot(2).KEY, 0x5678) << "the other member keeps their key";
  EXPECT_EQ(Calls().mid(1), QStringList({"Save_Room(1)", "Save_Staff_Record(4)"}));
}

TEST_F(StaffLodging, LeaveWithoutSuchLodgingDoesNothing) {
  TRoom* room = Add_Room(1);
  TStaffRec* staff = Add_Staff(4, "Papas", "", 0x1234);
  Lodge(staff, room, 1);
  EXPECT_FALSE(Staff_Leave_Room(staff, 2));
  EXPECT_FALSE(Staff_Leave_Room(nullptr, 1));
  EXPECT_TRUE(Calls().isEmpty());
  EXPECT_EQ(room->Slot(1).STAFF_OWNER, staff);
}

TEST_F(StaffLodging, LodgingRoomWithoutRecordStillClearsTheMember) {
  TStaffRec* staff = Add_Staff(4, "Papas", "", 0x1234);
  staff->ROOM_DB_AA2 = 42;
  EXPECT_TRUE(Staff_Leave_Room(staff, 2));
  EXPECT_EQ(staff->ROOM_DB_AA2, 0);
  EXPECT_EQ(Calls(), QStringList({"Save_Staff_Record(4)"}));
}

TEST_F(StaffLodging, KeyLeavesBothRoomsFirstSlotOnlyWithoutEvent) {
  TRoom* first = Add_Room(1);
  TRoom* second = Add_Room(2);
  TStaffRec* staff = Add_Staff(4, "Papas", "", 0x1234);
  Lodge(staff, first, 1);
  first->Slot(3).KEY = 0x1234;  // a second slot with the same key
  Lodge(staff, second, 5);
  Add_Guest(second, 9, "Guest");
  second->PMS_ENABLED = true;

  Staff_Key_Leave_Rooms(first->AA, second->AA, staff, 0x1234);
  EXPECT_EQ(first->Slot(1).KEY, 0);
  EXPECT_EQ(first->Slot(3).KEY, 0x1234);
  EXPECT_EQ(second->Slot(5).KEY, 0);
  EXPECT_FALSE(Room_Has_Staff_Key(first));
  EXPECT_FALSE(Room_Has_Staff_Key(second));
  EXPECT_EQ(staff->ROOM_DB_AA, 1) << "lodging fields are the caller's";
  EXPECT_EQ(Calls(), QStringList({"room_adeiasma(1, 1, 1, 1, 1)", "Save_Room(2)"}));
}

TEST_F(StaffLodging, SharedKeyOfTheMemberIsErasedInTheSharingRooms) {
  TRoom* room = Add_Room(1);
  TRoom* shared = Add_Room(2);
  TStaffRec* staff = Add_Staff(4, "Papas", "", 0x1234);
  Lodge(staff, room, 1);
  Share_Key(room, 1, 0x1234, {shared}, 4);

  Staff_Key_Leave_Rooms(room->AA, 0, staff, 0x1234);
  EXPECT_EQ(room->Slot(1).KEY, 0);
  EXPECT_EQ(room->Slot(1).SHARE_LIST, nullptr);
  EXPECT_EQ(shared->Slot(4).KEY, 0);
}

TEST_F(StaffLodging, ForgetAndReplaceRooms) {
  TStaffRec* a = Add_Staff(4, "A", "");
  TStaffRec* b = Add_Staff(5, "B", "");
  a->NET_ROOMS = std::make_unique<QList<int32_t>>(QList<int32_t>{3, 8, 3});
  b->NET_ROOMS = std::make_unique<QList<int32_t>>(QList<int32_t>{3});
  Staff_Forget_Room(3);
  ASSERT_TRUE(a->NET_ROOMS);
  EXPECT_EQ(*a->NET_ROOMS, QList<int32_t>({8}));
  EXPECT_EQ(b->NET_ROOMS, nullptr);

  a->ROOM_DB_AA = 3;
  a->ROOM_DB_AA2 = 6;
  b->ROOM_DB_AA2 = 3;
  Replace_Staff_Lodging_Room(3, 11);
  EXPECT_EQ(a->ROOM_DB_AA, 11);
  EXPECT_EQ(a->ROOM_DB_AA2, 6);
  EXPECT_EQ(b->ROOM_DB_AA2, 11);
}

}  // namespace
}  // namespace zento
