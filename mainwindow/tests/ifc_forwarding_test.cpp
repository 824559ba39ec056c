// The main window's part in the forwarding to the other FIAS interfaces: opened and
// closed with DO_FC, the room changes that become room events, and the door results of
// message 1661 (whose record it frees) with their event.

#include <gtest/gtest.h>

#include "core/events/event_codes.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "devicelink/status/ifc_door_result.h"
#include "mainwindow/ifc_forwarding.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/fake_pms_interfaces.h"

namespace zento {
namespace {

class IfcForwardingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Global_Lists();
    Settings = TSettings{};
    Settings.DO_FC = true;
    room = New_Room_Rec();
    room->AA = 7;
    Rooms_List.Add(room);
  }
  void TearDown() override {
    Reset_Global_Lists();
    Settings = TSettings{};
  }
  static uintptr_t Door_Result(int32_t client, int32_t room_aa, int32_t result) {
    auto* record = new TIfc_Door_Result{client, room_aa, result};
    return reinterpret_cast<uintptr_t>(record);
  }

  testkit::ScopedFakePmsInterfaces pms;
  testkit::ScopedFakeDataModule dm;
  TRoom* room = nullptr;
};

TEST_F(IfcForwardingTest, OpenedOnlyWithForwardingOnAndClosedOnce) {
  {
    Settings.DO_FC = false;
    TIfc_Forwarding forwarding;
    forwarding.Start();
    EXPECT_FALSE(forwarding.Started());
  }
  EXPECT_TRUE(pms.fake.calls().isEmpty());
  Settings.DO_FC = true;
  TIfc_Forwarding forwarding;
  forwarding.Start();
  forwarding.Start();
  forwarding.Stop();
  forwarding.Stop();
  EXPECT_EQ(pms.fake.calls(), (QStringList{"Open_IFC_DB()", "Close_IFC_DB()"}));
}

TEST_F(IfcForwardingTest, RoomChangesThatBecomeRoomEvents) {
  TIfc_Forwarding forwarding;
  struct Case {
    uint32_t mask;
    bool sent;
  };
  for (const Case& c : {Case{1u << 1, true}, Case{1u << 2, true}, Case{1u << 3, false}, Case{1u << 8, false},
                        Case{1u << 13, true}, Case{1u << 17, true}, Case{1u << 18, false}, Case{1u << 0, false}}) {
    pms.fake.clear();
    EXPECT_FALSE(forwarding.Handle_Message(WM_ROOM_CHANGED, reinterpret_cast<uintptr_t>(room), intptr_t(c.mask)));
    EXPECT_EQ(pms.fake.count("FC_Send_Room_Event"), c.sent ? 1 : 0) << c.mask;
  }
  // A record that is no longer in the list, and forwarding off.
  pms.fake.clear();
  std::unique_ptr<TRoom> gone(New_Room_Rec());
  forwarding.Handle_Message(WM_ROOM_CHANGED, reinterpret_cast<uintptr_t>(gone.get()), 2);
  Settings.DO_FC = false;
  forwarding.Handle_Message(WM_ROOM_CHANGED, reinterpret_cast<uintptr_t>(room), 2);
  EXPECT_TRUE(pms.fake.calls().isEmpty());
}

TEST_F(IfcForwardingTest, DoorResultsWithTheirEvent) {
  TIfc_Forwarding forwarding;
  EXPECT_TRUE(forwarding.Handle_Message(WM_IFC_DOOR_RESULT, Door_Result(3, 7, IFC_DOOR_OPENED), 0));
  EXPECT_TRUE(forwarding.Handle_Message(WM_IFC_DOOR_RESULT, Door_Result(3, 7, IFC_DOOR_TIMEOUT), 0));
  EXPECT_EQ(pms.fake.calls(), (QStringList{"FC_Send_Door_Open_Result(3, 7, OK)",
                                           "FC_Send_Door_Open_Result(3, 7, Timeout)"}));
  EXPECT_EQ(dm.fake.calls(QStringLiteral("Save_Gegonos")),
            QStringList{QStringLiteral("Save_Gegonos(7, %1, door opened by ifc, door opened by ifc, 0)").arg(EV_ROOM_NOTE)});
}

}  // namespace
}  // namespace zento
