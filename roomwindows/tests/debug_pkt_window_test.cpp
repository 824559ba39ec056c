// The packet debug window's messages: only its device's count, a pause stops the packets
// but not the answer times and the room state, Stop Service needs a connection, and the
// window's device is known only while it is shown.

#include <gtest/gtest.h>

#include "core/frames/packeto.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "roomwindows/form_debug_pkt.h"
#include "roomwindows/form_debug_pkt_logic.h"
#include "testkit/fakes/fake_device_link.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// One room, AA 7 and number 101, in fresh global lists with a fixed clock and a fake device link.
// The room has no THREAD until a test gives it one.
class DebugPktWindowTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Global_Lists();
    room_ = New_Room_Rec();
    room_->AA = 7;
    room_->ROOM_NAME = 101;
    room_->TITLE = QStringLiteral("101");
    Rooms_List.Add(room_);
    // The answer times are measured against this tick: a message that carries 49000 shows as 1000
    // ms.
    Set_Test_Tick_Count(50000);
  }
  void TearDown() override {
    // The fake thread is taken off the room before the global lists are freed, so the clean-up
    // does not meet it.
    room_->THREAD = nullptr;
    Free_Global_Lists();
    Reset_Test_Clock();
  }
  TRoom* room_ = nullptr;
  testkit::ScopedFakeDeviceLink link_;
};

TEST_F(DebugPktWindowTest, OnlyTheShownDevicesMessagesCountAndAPauseStopsOnlyThePackets) {
  TDebug_Pkt_Logic logic;
  // Answers that there are no dates, so the test needs no database. It is set before Show, after
  // which the date cells are already filled with the empty mask.
  logic.Read_Dates = [](int32_t) { return std::optional<TDebug_Room_Dates>{}; };
  logic.Show(7, QStringLiteral("101"));
  EXPECT_EQ(logic.View().Caption, QStringLiteral("Debug of room No: 101"));
  EXPECT_EQ(logic.View().Other.At(3, 0), QStringLiteral("  /  /"));
  room_->THREAD = testkit::FakeDeviceLink::Fake_Thread();

  // Another device's answer time changes nothing.
  logic.handleMessage(WM_DEBUG_TCP_TIME, 8, 49000);
  // The message names device 8 while 7 is shown, so the time is still unknown.
  EXPECT_EQ(logic.View().Other.At(1, 4), QStringLiteral("? ms"));
  logic.handleMessage(WM_DEBUG_TCP_TIME, 7, 49000);
  EXPECT_EQ(logic.View().Other.At(1, 4), QStringLiteral("1000 ms"));

  TPacketo packet;
  packet.Clear();
  logic.Show_Packet(*room_, packet);
  const QString first = logic.View().Lines[0];
  logic.Set_Paused(true);
  // Paused: a packet is not shown (the record is not even read), the times still are.
  logic.handleMessage(WM_DEBUG_PACKET, 7, reinterpret_cast<intptr_t>(room_));
  EXPECT_EQ(logic.View().Lines[0], first);
  EXPECT_TRUE(logic.View().Lines[1].isEmpty());
  logic.handleMessage(WM_DEBUG_TCP_TIME, 7, 49500);
  // 50000 - 49500 is 500; the pause did not hold this message back.
  EXPECT_EQ(logic.View().Other.At(1, 4), QStringLiteral("500 ms"));
  room_->Lock_Live()->FIRE_ALARM = true;
  // The state goes through while still paused: column 2, row 8 of Z3 is the fire alarm just set on
  // the room.
  logic.handleMessage(WM_DEBUG_ROOM_STATE, 7, reinterpret_cast<intptr_t>(room_));
  EXPECT_EQ(logic.View().Z.Z3.At(2, 8), QStringLiteral("ΝΑΙ"));
}

// The newest packet is Lines[0] and the one before it moves to Lines[1]. Marks belong to the line
// they were made for: the first packet had none before it and stays unmarked after it has moved.
TEST_F(DebugPktWindowTest, ANewPacketMovesTheLinesDownAndMarksWhatChanged) {
  TDebug_Pkt_Logic logic;
  logic.Read_Dates = [](int32_t) { return std::optional<TDebug_Room_Dates>{}; };
  logic.Show(7, QStringLiteral("101"));
  TPacketo packet;
  packet.Clear();
  logic.Show_Packet(*room_, packet);
  EXPECT_FALSE(logic.View().Lines[0].contains(QStringLiteral("<b>")));
  packet.Set_Byte(7, 0x3C);  // D5
  logic.Show_Packet(*room_, packet);
  // One byte was changed in the same packet object, so the window has to compare with bytes it
  // kept itself.
  EXPECT_EQ(logic.View().Lines[0].count(QStringLiteral("<b>")), 1);
  EXPECT_TRUE(logic.View().Lines[0].contains(QStringLiteral("3C")));
  EXPECT_FALSE(logic.View().Lines[1].contains(QStringLiteral("<b>")));
  EXPECT_TRUE(logic.View().Lines[2].isEmpty());
}

// Without a THREAD the request is dropped and the link sees no call. With one, exactly one call
// goes out, carrying the shown device's AA.
TEST_F(DebugPktWindowTest, StopServiceNeedsAConnection) {
  TDebug_Pkt_Logic logic;
  logic.Read_Dates = [](int32_t) { return std::optional<TDebug_Room_Dates>{}; };
  logic.Show(7, QStringLiteral("101"));
  logic.Stop_Service();
  EXPECT_TRUE(link_.fake.calls().isEmpty());
  room_->THREAD = testkit::FakeDeviceLink::Fake_Thread();
  logic.Stop_Service();
  EXPECT_EQ(link_.fake.calls(), QStringList{QStringLiteral("Send_Stop_Need_Service(7)")});
}

TEST_F(DebugPktWindowTest, TheShownDeviceIsKnownOnlyWhileTheWindowIsShown) {
  EXPECT_EQ(Get_Debug_Pkt_Room_AA(), 0);
  Show_Debug_Pkt(7);
  ASSERT_NE(Debug_Pkt_Form(), nullptr);
  EXPECT_EQ(Get_Debug_Pkt_Room_AA(), 7);
  EXPECT_EQ(Debug_Pkt_Form()->windowTitle(), QStringLiteral("Debug of room No: 101"));
  Debug_Pkt_Form()->close();  // deleted on close
  // Closing only posts the deletion and no event loop runs here, so the deferred delete is
  // delivered by hand. Without it the form would still exist in the checks below.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Debug_Pkt_Form(), nullptr);
  EXPECT_EQ(Get_Debug_Pkt_Room_AA(), 0);
}

}  // namespace
}  // namespace zento
