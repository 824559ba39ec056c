// Record 1 applied to the model: new rooms into their lists, updates with their change
// tests and twin and family changes, and the order of the grid.

#include <gtest/gtest.h>

#include "core/frames/room_status_words.h"
#include "workstation/model_dump.h"
#include "workstation/tests/model_fixture.h"
#include "workstation/ws_links.h"

namespace zento::ws::test {
namespace {

using RoomRecords = ModelTest;

// The transport type picks the list: the plain image goes to the grid, type 2 to the devices, and
// -1 to neither. Each of the three still enters Rooms_List, so a hidden room is in the model
// without a row.
TEST_F(RoomRecords, NewRecordsFillTheirListsByKind) {
  Add(Image(1, 101));
  TSrv_Room device = Image(2, 900);
  device.XPORT_TYPE = 2;
  Add(device);
  TSrv_Room hidden = Image(3, 901);
  hidden.XPORT_TYPE = -1;
  Add(hidden);
  EXPECT_EQ(Rooms_List.Items.size(), 3u);
  EXPECT_EQ(Grid_Rooms_List.Items, (std::vector<TRoom*>{Room(1)}));
  EXPECT_EQ(Devices_List.Items, (std::vector<TRoom*>{Room(2)}));
  EXPECT_EQ(Room_AA_Text(1), QStringLiteral("101"));
  // An unknown AA gives a readable text instead of failing, so a caller need not look the room up
  // first.
  EXPECT_EQ(Room_AA_Text(9), QStringLiteral("DB_AA=9 not found"));
}

TEST_F(RoomRecords, UpdatesReportWhatChanged) {
  TSrv_Room old_image = Image(1, 101);
  old_image.KEY[2] = 5;
  old_image.FAC[3] = 0x00040000;  // outside the detail mask
  Add(old_image);
  struct Case {
    const char* name;
    void (*change)(TSrv_Room&);
    bool main, detail, io, online;
  };
  // Each case changes one field of the old image and names the effects it must raise. FAC[3]
  // starts with bit 18 set: OR with 0x400 adds bit 10, which counts as detail, while 0x3FF drops
  // bit 18 and sets bits 0 to 9, none of which may count. The door relay bit is a real change too,
  // yet raises no effect.
  const Case cases[] = {
      {"nothing", [](TSrv_Room&) {}, false, false, false, false},
      {"number", [](TSrv_Room& r) { r.ROOM_NAME = 103; }, true, false, false, false},
      {"customer", [](TSrv_Room& r) { r.CUSTOMER_NAME = QStringLiteral("X"); }, true, false, false, false},
      {"rented bit", [](TSrv_Room& r) { r.Status_Word1 |= 1u << 12; }, true, false, false, false},
      {"staff bit", [](TSrv_Room& r) { r.Status_Word1 |= 1u << 17; }, true, false, false, false},
      {"door relay bit", [](TSrv_Room& r) { r.Status_Word1 |= 1u; }, false, false, false, false},
      {"key id", [](TSrv_Room& r) { r.KEY[2] = 6; }, false, true, false, false},
      {"slot key id", [](TSrv_Room& r) { r.Key_Id[6] = 6; }, false, true, false, false},
      {"FAC in mask", [](TSrv_Room& r) { r.FAC[3] |= 0x400; }, false, true, false, false},
      {"FAC outside mask", [](TSrv_Room& r) { r.FAC[3] = 0x3FF; }, false, false, false, false},
      {"slot 7 local", [](TSrv_Room& r) { r.Status_Word2 |= 1u << 17; }, false, true, false, false},
      {"outputs", [](TSrv_Room& r) { r.IO_On_Mask = 4; }, false, false, true, false},
      {"online", [](TSrv_Room& r) { r.Link = ROOM_LINK_CONNECTED; }, false, false, false, true},
  };
  for (const Case& c : cases) {
    // Back to the old image first (a record of its own).
    TSrv_Room reset = old_image;
    reset.Sub_Code = ROOM_REC_CHANGED;
    // Without this step the changes would pile up: the 103 of the "number" case would still be in
    // the model, and the "customer" case would report a difference of two fields.
    Apply_Room_Record(reset);
    TSrv_Room image = reset;
    c.change(image);
    const TRoom_Record_Effect effect = Apply_Room_Record(image);
    EXPECT_EQ(effect.Main_Changed, c.main) << c.name;
    EXPECT_EQ(effect.Detail_Changed, c.detail) << c.name;
    EXPECT_EQ(effect.IO_Changed, c.io) << c.name;
    EXPECT_EQ(effect.Online_Changed, c.online) << c.name;
    EXPECT_FALSE(effect.Twin_Changed) << c.name;
  }
  // Twenty-six records for AA 1 have been applied by now; updates work on the room in place and
  // never add a second one.
  EXPECT_EQ(Rooms_List.Items.size(), 1u);
}

TEST_F(RoomRecords, MovingATwinUnlinksTheOldPairAndLinksTheNew) {
  Add(Twin_Image(1, 101, 2));
  Add(Twin_Image(2, 102, 1));
  Add(Image(3, 103));
  // Room 1 names room 2 as its twin before room 2 has been added, so the pairs are linked once all
  // three are there.
  Link_Twins();
  TSrv_PMS_Guests guests;
  guests.Guests[0] = {true, QStringLiteral("A"), 0, 0, 500, 1};
  Add_Update_Room_Sharers(guests);
  // The pointers are compared, not the contents: both twins must refer to the same sharers, and
  // two equal copies would not pass.
  ASSERT_EQ(Room(2)->pSharing, Room(1)->pSharing);

  const TRoom_Record_Effect effect = Apply_Room_Record(Twin_Image(1, 101, 3, ROOM_REC_CHANGED));
  EXPECT_TRUE(effect.Twin_Changed);
  std::vector<int32_t> rooms = effect.Twin_Rooms;
  std::sort(rooms.begin(), rooms.end());
  // The effect names the room that moved, the partner it left and the one it gained, as all three
  // need to be shown anew. The test sorts them, so their order is not part of the rule.
  EXPECT_EQ(rooms, (std::vector<int32_t>{1, 2, 3}));
  // One record for room 1 rewrites both partners: room 3 came without a twin and now points back
  // at 1, and room 2 has lost its twin without a record of its own.
  EXPECT_EQ(Model_Dump().toStdString(),
            "1 101 kind=0 twin=3/3 parent=0/0\n"
            "2 102 kind=0 twin=0/0 parent=0/0\n"
            "3 103 kind=0 twin=1/1 parent=0/0");

  // The flag cleared: no twin on either side.
  const TRoom_Record_Effect cleared = Apply_Room_Record(Image(1, 101, ROOM_REC_CHANGED));
  EXPECT_TRUE(cleared.Twin_Changed);
  EXPECT_EQ(Room(3)->Twin, nullptr);
  EXPECT_EQ(Room(1)->Twin, nullptr);
  // The flag set anew: linked again.
  Apply_Room_Record(Twin_Image(1, 101, 2, ROOM_REC_CHANGED));
  EXPECT_EQ(Room(1)->Twin, Room(2));
  EXPECT_EQ(Room(2)->Twin, Room(1));
  // Room 2 was left with twin 0 by the move, so this 1 can only come from the record of room 1.
  EXPECT_EQ(Room(2)->TWIN_AA, 1);
}

TEST_F(RoomRecords, FamilyJoinAndLeaveByParentAA) {
  Add(Image(20, 120));
  Add(Image(21, 121));
  TSrv_Room member = Image(21, 121, ROOM_REC_CHANGED);
  member.Family_Parent_AA = 20;
  EXPECT_TRUE(Apply_Room_Record(member).Family_Changed);
  EXPECT_EQ(Room(21)->Parent_Room, Room(20));
  member.Family_Parent_AA = 0;
  EXPECT_TRUE(Apply_Room_Record(member).Family_Changed);
  EXPECT_EQ(Room(21)->Parent_Room, nullptr);
  // When the last member leaves, the master's list goes back to null rather than staying as an
  // empty list.
  EXPECT_EQ(Room(20)->Family_List, nullptr);
  // An update of a room not yet known joins its family at once.
  TSrv_Room late = Image(22, 122, ROOM_REC_CHANGED);
  late.Family_Parent_AA = 20;
  // The record says "changed", but AA 22 is not in the model, so it is taken as a new room.
  EXPECT_TRUE(Apply_Room_Record(late).Added);
  EXPECT_EQ(Room(22)->Parent_Room, Room(20));
}

TEST_F(RoomRecords, GridOrderPutsMembersAfterTheirMaster) {
  Session_Ready = true;
  TSrv_Room master = Image(20, 101102);
  Add(Image(1, 105));
  Add(master);
  Add(Image(2, 100));
  TSrv_Room member = Image(21, 999);
  member.Family_Parent_AA = 20;
  Add(member);
  Link_Families();
  Sort_Grid_Rooms();
  std::vector<int32_t> order;
  // Room 21 would come last by its own number 999; its family link is what puts it behind room 20,
  // so the families are linked before the sort.
  for (TRoom* room : Grid_Rooms_List.Items) order.push_back(room->AA);
  // The master sorts as "0101", its member right after it.
  EXPECT_EQ(order, (std::vector<int32_t>{2, 20, 21, 1}));

  Grid_Sort_Mode = 1;
  TSrv_Room rented = Image(1, 105, ROOM_REC_CHANGED);
  rented.Status_Word1 = 1u << status_word::W1_IS_RENTED;
  rented.CUSTOMER_NAME = QStringLiteral("zeta");
  Apply_Room_Record(rented);
  Sort_Grid_Rooms();
  EXPECT_EQ(Grid_Rooms_List.Items.front()->AA, 1);
  // The customer is found by the start of the name whatever its case, "ZE" for "zeta". Both
  // searches return a row counted from 0 in the current order, so a row is stale after the next
  // sort.
  EXPECT_EQ(Find_Grid_Row_By_Customer(QStringLiteral("ZE")), 0);
  EXPECT_EQ(Find_Grid_Row_By_Number(100), 1);
}

TEST_F(RoomRecords, KeyLookUpsHonourOwnershipAndTheReservedSlot) {
  TSrv_Room image = Image(1, 101);
  image.Key_Id = {0, 0, 0, 44, 0, 0, 0};
  image.XPORT_TYPE = 0;
  TRoom* room = Add(image);
  std::vector<TRoom*> list{room};
  EXPECT_EQ(Find_Room_By_Key(list, 0, 44), room);
  room->Slot_Owned[3] = false;
  EXPECT_EQ(Find_Room_By_Key(list, 0, 44), nullptr);
  // Slots count from 1 while the array counts from 0: Key_Id[3] is slot 4. Losing ownership hides
  // the room from the search by key, but the slot still holds the id.
  EXPECT_EQ(Room_Key_Slot_Of(room, 44), 4);
  EXPECT_EQ(Free_Key_Slot(room, false), 1);
  room->Key_Id[0] = 1;
  room->Key_Id[1] = 2;
  // Slots 1, 2 and 4 hold ids and 3 is passed over, which leaves 5; with true the reserved slot 3
  // may be given.
  EXPECT_EQ(Free_Key_Slot(room, false), 5);  // slot 3 is kept
  EXPECT_EQ(Free_Key_Slot(room, true), 3);
}

TEST_F(RoomRecords, DepartureDueOutsidePmsMode) {
  TSrv_Room image = Image(1, 101);
  image.Status_Word1 = 1u << status_word::W1_IS_RENTED;
  const double now = 46000.5;  // noon
  // Times are in days, so 30.0 / (24 * 60) is thirty minutes and the departure falls at 12:30.
  image.HMERA_TO_FREE = now + 30.0 / (24 * 60);
  TRoom* room = Add(image);
  EXPECT_TRUE(Departure_Due(*room, now));
  EXPECT_TRUE(room->Departure_Soon);
  EXPECT_TRUE(Departure_Due(*room, now + 10.0 / (24 * 60)));
  EXPECT_FALSE(Departure_Due(*room, now - 2.0 / 24));  // more than an hour ahead
  // One minute after the departure the room moves from "soon" to "passed". The call itself changes
  // these flags, so the order of the calls in this test matters.
  EXPECT_TRUE(Departure_Due(*room, now + 31.0 / (24 * 60)));
  EXPECT_TRUE(room->Departure_Passed);
  EXPECT_FALSE(room->Departure_Soon);
  // A passed departure is reported once; the flag set above keeps later calls false.
  EXPECT_FALSE(Departure_Due(*room, now + 1));
  // An update clears both flags.
  image.Sub_Code = ROOM_REC_CHANGED;
  Apply_Room_Record(image);
  EXPECT_TRUE(Departure_Due(*room, now + 1));
}

TEST_F(RoomRecords, EventImagesFollowTheMask) {
  // At start: the initial mask's groups shown, the others hidden.
  EXPECT_EQ(Event_Images[13], 5);
  EXPECT_EQ(Event_Images[62], 11);
  EXPECT_EQ(Event_Images[3], -1);
  EXPECT_EQ(Event_Images[26], 8);  // no group: keeps its image
  Build_Event_Image_Table(1u << 0 | 1u << 28);
  EXPECT_EQ(Event_Images[3], 1);
  EXPECT_EQ(Event_Images[64], 33);
  EXPECT_EQ(Event_Images[65], 34);
  // Event 13 showed image 5 under the initial mask. The table is built anew from the given mask,
  // not added to, so a group left out is hidden with -1.
  EXPECT_EQ(Event_Images[13], -1);
  EXPECT_EQ(Event_Images[68], 37);
}

TEST_F(RoomRecords, KeyRoomsAndLinkedOutputRooms) {
  TSrv_Staff_Net_Key_Rooms rooms;
  rooms.First = true;
  rooms.Room_AAs = {5, 6, -1, 7};
  Set_Key_Rooms(rooms);
  // A value of -1 ends the record, so the 7 behind it is not taken; a following record with First
  // false appends.
  EXPECT_EQ(Key_Rooms_List, (std::vector<int32_t>{5, 6}));
  rooms.First = false;
  rooms.Room_AAs = {8};
  Set_Key_Rooms(rooms);
  EXPECT_EQ(Key_Rooms_List, (std::vector<int32_t>{5, 6, 8}));
  Add_IO_Rooms(3, {4, 0, -2, 9});
  Add_IO_Rooms(10, {4});
  ASSERT_NE(cur_room_data.IO_Rooms_Lists[2], nullptr);
  // Here values of 0 or less are skipped and reading goes on, so the 9 is kept. Output 3 is stored
  // at index 2.
  EXPECT_EQ(*cur_room_data.IO_Rooms_Lists[2], (std::vector<int32_t>{4, 9}));
  Clear_IO_Rooms();
  EXPECT_EQ(cur_room_data.IO_Rooms_Lists[2], nullptr);
}

TEST_F(RoomRecords, GridColumnsByTemperatureAndOutputMode) {
  EXPECT_EQ(Room_Grid_Col_Count(), 15);
  EXPECT_EQ(Special_Grid_Col_Count(), 12);
  IO_Mode = TIO_Mode::Normal;
  Server_Options.Temperature_Column = false;
  Set_Grid_Columns();
  // Without the temperature column 14 of the 15 columns remain, at 0 to 13; the nine output
  // columns follow, the first at 14.
  EXPECT_EQ(Room_Grid_Col_Count(), 14 + 9);
  EXPECT_EQ(Special_Grid_Col_Count(), 11 + 9);
  EXPECT_EQ(Grid_Columns.Room_IO_Set.front(), 14);
  IO_Mode = TIO_Mode::Monitor;
  // The counts follow IO_Mode at once, with no new call of Set_Grid_Columns.
  EXPECT_EQ(Room_Grid_Col_Count(), 11);
  EXPECT_EQ(Special_Grid_Col_Count(), 10);
  // The mode is a global that outlives this test, so it is set back.
  IO_Mode = TIO_Mode::Hidden;
}

}  // namespace
}  // namespace zento::ws::test
