// An exchanged controller: the record found on the LAN takes over the old room or
// device, its keys, guests, links and place in the lists, and the change is logged.

#include <gtest/gtest.h>

#include "core/outputs/auto_links.h"
#include "core/keys/key_content.h"
#include "core/keys/key_template.h"
#include "core/events/language.h"
#include "core/guests/pms_guests.h"
#include "core/rooms/room_replacement.h"
#include "core/tests/key_fixture.h"
#include "core/notices/wake_up.h"

namespace zento {
namespace {

class RoomReplacement : public KeyFixture {
 protected:
  void SetUp() override {
    KeyFixture::SetUp();
    Set_Log_Data_Languages(LANG_ENGLISH, LANG_GERMAN);
  }
  void TearDown() override {
    Set_Log_Data_Languages(LANG_ENGLISH, LANG_ENGLISH);
    KeyFixture::TearDown();
  }
  // A record found on the LAN, waiting in New_Devices_List.
  static TRoom* Found_On_Lan(uint32_t mac_low, uint32_t ip, int32_t number = 0) {
    TRoom* room = New_Room_Rec();
    room->ROOM_NAME = number;
    room->Set_MAC(mac_low, 0x0020);
    room->Set_IP(ip);
    New_Devices_List.Add(room);
    return room;
  }
  static TRoom* Add_Device(int32_t aa, int16_t kind) {
    TRoom* device = Add_Room(aa, 900 + aa);
    device->XPORT_TYPE = kind;
    Devices_List.Add(device);
    return device;
  }
};

TEST_F(RoomReplacement, NewControllerTakesOverTheRoom) {
  TRoom* before = Add_Room(4);
  TRoom* old_room = Add_Room(5, 105);
  old_room->RLETTER = 'A';
  TRoom* sharer = Add_Room(6);
  Grid_Rooms_List.Add(old_room);
  old_room->Set_MAC(0x4A010203, 0x0020);
  old_room->IS_RENTED = true;
  old_room->CUSTOMER_NAME = "Guest";
  old_room->Slot(2).KEY = 0x99;
  old_room->Slot(2).LOCAL = true;
  old_room->Slot(3).FAC = 0x7;
  auto share = Share_Key(old_room, 1, 0x1234, {sharer}, 4);
  old_room->Lock_Live()->DND = true;
  Make_Twins(old_room, before);
  old_room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
  before->PMS_GUESTS = old_room->PMS_GUESTS;
  TWake_Up_Rec* call = New_Wake_Up_Rec();
  call->ROOM = old_room;
  old_room->WAKE_UP = call;
  Wake_Up_List.append(call);
  old_room->THREAD = testkit::FakeDeviceLink::Fake_Thread();

  TRoom* found = Found_On_Lan(0x4A0B0C0D, 0xC0A80114);
  Copy_Room_Data_To(old_room, found);

  EXPECT_EQ(Rooms_List.RawList(), QList<TRoom*>({before, found, sharer}));
  EXPECT_TRUE(Grid_Rooms_List.RawList().contains(found));
  EXPECT_EQ(Grid_Rooms_List.IndexOf(old_room), -1);
  EXPECT_EQ(New_Devices_List.IndexOf(found), -1);
  EXPECT_EQ(found->AA, 5);
  EXPECT_EQ(found->ROOM_NAME, 105) << "a record without a number takes the old one";
  EXPECT_EQ(found->TITLE, "105A");
  EXPECT_TRUE(found->IS_RENTED);
  EXPECT_EQ(found->CUSTOMER_NAME, "Guest");
  EXPECT_TRUE(found->Live_Snapshot().DND);
  EXPECT_EQ(found->Slot(1).KEY, 0x1234);
  EXPECT_EQ(found->Slot(1).SHARE_LIST, share);
  EXPECT_TRUE(found->Slot(1).OWNER);
  EXPECT_TRUE(found->Slot(2).LOCAL);
  EXPECT_EQ(Key_Id_Of_Content(found->Slot(2).PACKAGE), 0x99u) << "the key is sent to the new controller";
  EXPECT_EQ(found->Slot(5).PACKAGE, Empty_Key_Content) << "an empty slot is erased there";
  EXPECT_TRUE(found->HAS_PACKAGES);
  EXPECT_EQ(found->Slot(3).FAC, 0x7);
  EXPECT_EQ(found->TWIN, before);
  EXPECT_EQ(before->TWIN, found);
  EXPECT_EQ(found->PMS_GUESTS, before->PMS_GUESTS);
  EXPECT_EQ(found->WAKE_UP, call);
  EXPECT_EQ(call->ROOM, found);
  EXPECT_EQ(found->THREAD, nullptr);
  EXPECT_TRUE(window_.fake.calls().isEmpty()) << "the link counts the room offline";
  EXPECT_EQ(link_.fake.calls(), QStringList({"End_Room_Connection(5)"}));
  EXPECT_EQ(dm_.fake.calls(),
            QStringList({"Save_Room(5)",
                         "Save_Gegonos(5, 17, old MAC: 00-20-4A-01-02-03 new MAC: "
                         "00-20-4A-0B-0C-0D IP: 192.168.1.20, alt MAC: 00-20-4A-01-02-03 neu "
                         "MAC: 00-20-4A-0B-0C-0D IP: 192.168.1.20, 0)"}));
}

// The old record's connection thread may still be inside a handler that took the record:
// the record stays readable until the link says its threads have let go, and is freed
// then (ASan and the leak checker watch both). A record without THREAD is ended all the
// same, as a thread the output exchange dropped may still hold it.
TEST_F(RoomReplacement, OldRecordIsFreedOnlyOnceItsConnectionHasLetGo) {
  for (const bool linked : {true, false}) {
    SCOPED_TRACE(linked ? "the room's thread" : "a thread no longer linked from the room");
    Reset_Global_Lists();
    link_.fake.clear();
    TRoom* old_room = Add_Room(5, 105);
    if (linked) old_room->THREAD = testkit::FakeDeviceLink::Fake_Thread();
    Copy_Room_Data_To(old_room, Found_On_Lan(1, 2));
    EXPECT_EQ(link_.fake.calls(), QStringList({"End_Room_Connection(5)"}));
    EXPECT_EQ(old_room->AA, 5) << "still there for the thread";
    EXPECT_EQ(old_room->THREAD, nullptr);
    EXPECT_EQ(link_.fake.Release_Rooms(), 1);
  }
}

TEST_F(RoomReplacement, RecordWithItsOwnNumberKeepsIt) {
  TRoom* old_room = Add_Room(5, 105);
  TRoom* found = Found_On_Lan(1, 2, 207);
  Copy_Room_Data_To(old_room, found);
  EXPECT_EQ(found->ROOM_NAME, 207);
  EXPECT_EQ(found->TITLE, "207");
  EXPECT_EQ(Rooms_List.RawList(), QList<TRoom*>({found}));
}

// A room, and a device such as a parking gate, linked to an automation output: the new
// record takes the old one's place in the output and keeps the relation (freeing the
// old record's relations first would drop both).
TEST_F(RoomReplacement, ReplacedRecordStaysLinkedToTheAutomationOutputs) {
  for (const int16_t kind : {XPORT_ROOM, XPORT_PARKING}) {
    SCOPED_TRACE(kind);
    Reset_Global_Lists();
    TRoom* controller = Add_Device(2, XPORT_AUTOMATION);
    TRoom* old_room = kind == XPORT_ROOM ? Add_Room(5) : Add_Device(5, kind);
    ASSERT_TRUE(Add_IO_Link(controller, 3, old_room));

    TRoom* found = Found_On_Lan(1, 2);
    Copy_Room_Data_To(old_room, found);
    EXPECT_EQ((*controller->IO_LINKS)[2], QList<TRoom*>({found}));
    ASSERT_TRUE(found->AUTO_REL);
    ASSERT_EQ(found->AUTO_REL->size(), 1);
    EXPECT_EQ(found->AUTO_REL->at(0).DEVICE, controller);
    EXPECT_EQ(found->AUTO_REL->at(0).WHICH_IO, 3);
  }
}

TEST_F(RoomReplacement, ReplacedControllerKeepsItsRoomsAndIsLoggedAsDevice) {
  TRoom* controller = Add_Device(2, XPORT_AUTOMATION);
  TRoom* room = Add_Room(5);
  ASSERT_TRUE(Add_IO_Link(controller, 1, room));
  controller->IO[0].IO_ASTERISK_FLAG = true;
  TWake_Up_Rec* call = New_Wake_Up_Rec();
  call->ROOM = controller;
  controller->WAKE_UP = call;
  Wake_Up_List.append(call);

  TRoom* found = Found_On_Lan(1, 2);
  Copy_Room_Data_To(controller, found);
  EXPECT_EQ(found->XPORT_TYPE, XPORT_AUTOMATION);
  EXPECT_TRUE(Devices_List.RawList().contains(found));
  EXPECT_EQ(Grid_Rooms_List.IndexOf(found), -1);
  ASSERT_TRUE(found->IO_LINKS);
  EXPECT_EQ((*found->IO_LINKS)[0], QList<TRoom*>({room}));
  ASSERT_TRUE(room->AUTO_REL);
  EXPECT_EQ(room->AUTO_REL->at(0).DEVICE, found);
  EXPECT_TRUE(found->IO[0].IO_ASTERISK_FLAG) << "a controller keeps its asterisk flags";
  EXPECT_EQ(found->WAKE_UP, nullptr);
  EXPECT_EQ(window_.fake.calls(), QStringList({"Remove_Wakeup(2)"}));
  ASSERT_EQ(dm_.fake.calls().size(), 2);
  EXPECT_TRUE(dm_.fake.calls()[1].startsWith("Save_Gegonos(2, 43, "));
  Wake_Up_List.removeAll(call);
  delete call;
}

TEST_F(RoomReplacement, FamilyLinksFollowTheNewRecord) {
  TRoom* parent = Add_Room(3);
  TRoom* old_room = Add_Room(5);
  parent->FAMILY_MEMBERS = std::make_unique<QList<TRoom*>>(QList<TRoom*>{old_room});
  old_room->FAMILY_PARENT = parent;

  TRoom* found = Found_On_Lan(1, 2);
  Copy_Room_Data_To(old_room, found);
  EXPECT_EQ(*parent->FAMILY_MEMBERS, QList<TRoom*>({found}));
  EXPECT_EQ(found->FAMILY_PARENT, parent);

  // and a family room replaced: its members name the new record as their parent
  TRoom* found_parent = Found_On_Lan(3, 4);
  Copy_Room_Data_To(parent, found_parent);
  ASSERT_TRUE(found_parent->FAMILY_MEMBERS);
  EXPECT_EQ(*found_parent->FAMILY_MEMBERS, QList<TRoom*>({found}));
  EXPECT_EQ(found->FAMILY_PARENT, found_parent);
}

}  // namespace
}  // namespace zento
