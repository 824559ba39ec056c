// The core model's link to the connection threads, over the room controller server and
// a simulated controller on loopback: the dirty command reaches the controller, the
// status word's forced-door bit follows the thread's last report, a silent controller no
// longer answers, and a replaced record is freed only once its threads have let go of it
// (the test build's AddressSanitizer sees any read of it after that).
#include <gtest/gtest.h>

#include <QThread>

#include "core/frames/room_commands.h"
#include "core/link_settings.h"
#include "core/rooms/room_replacement.h"
#include "core/rooms/room_status_words.h"
#include "devicelink/network/station_device_link.h"
#include "devicelink/tests/station_fixture.h"
#include "testkit/sim_room_controller.h"

namespace zento::station_test {
namespace {

using testkit::SimPacket;
using testkit::SimRoomController;

constexpr uint32_t Door_Forced_Bit = uint32_t{1} << 20;
constexpr uint8_t Z3_Door_Mask = 0x02;  // input 2 of Z3
const QString Room_Address = QStringLiteral("127.0.0.5");

class StationDeviceLinkTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    link_ = std::make_unique<TStation_Device_Link>(*server_);
    installed_ = std::make_unique<TService_Install<TDeviceLinkService>>(*link_);
    server_->Open();
    ASSERT_EQ(server_->State(), TSocket_State::Listening);
    room_ = Add_Room(1, Room_Address, 0x0200000000A1, XPORT_ROOM, /*confirmed=*/true);
  }
  void TearDown() override {
    controller_.reset();
    installed_.reset();
    link_.reset();
    ServerFixture::TearDown();
  }

  // The simulated controller of the room, connected and taken by the server.
  bool Connect_Controller() {
    controller_ = std::make_unique<SimRoomController>(QHostAddress(Room_Address));
    controller_->connectToStation(QHostAddress(QHostAddress::LocalHost), server_->Port());
    return controller_->waitForConnected(5000) && processUntil([&] { return room_->THREAD != nullptr; }, 5000);
  }
  // A status report from the controller, handled by its thread (its Z3 differs from the
  // report before, so that its arrival shows).
  bool Report(uint8_t z3) {
    SimPacket status = SimPacket::status();
    status.z3 = z3;
    controller_->setStatus(status);
    controller_->sendStatus();
    return processUntil([&] { return room_->THREAD && room_->THREAD->Last_Status_Z3() == z3; }, 5000);
  }

  std::unique_ptr<TStation_Device_Link> link_;
  std::unique_ptr<TService_Install<TDeviceLinkService>> installed_;
  std::unique_ptr<SimRoomController> controller_;
  TRoom* room_ = nullptr;
};

TEST_F(StationDeviceLinkTest, TheDirtyCommandReachesTheControllerAndItsAnswerMarksTheRoom) {
  // An offline room gets nothing (and nothing breaks).
  Device_Link()->Send_Dirty(room_, 1, DIRTY_BY_AUTOMATIC, 1);
  ASSERT_TRUE(Connect_Controller());
  // At connect the thread tells the controller the room's own state (bit 7: at connect).
  ASSERT_TRUE(controller_->waitForCommand(CMD_DIRTY, 5000));
  EXPECT_EQ(controller_->lastReceived(CMD_DIRTY)->y, 0x80);

  Device_Link()->Send_Dirty(room_, 1, DIRTY_BY_AUTOMATIC, 1);
  EXPECT_EQ(room_->DIRTY_BY, DIRTY_BY_AUTOMATIC);
  EXPECT_EQ(room_->DIRTY_FLAG, 1);
  ASSERT_TRUE(controller_->waitForCommand(CMD_DIRTY, 5000, 2));
  const SimPacket sent = *controller_->lastReceived(CMD_DIRTY);
  EXPECT_EQ(sent, SimPacket::command(CMD_DIRTY, 1)) << "command 107 with the dirty value, nothing else";
  // The controller echoes it: the answer, not the command, makes the room dirty.
  EXPECT_TRUE(processUntil([&] { return room_->NEED_CLEAN; }, 5000));

  // With room controllers off nothing is queued, at connect or after. The setting is
  // changed between connections: the connection threads read it.
  controller_->disconnectFromStation();
  ASSERT_TRUE(processUntil([&] { return room_->THREAD == nullptr; }, 5000));
  Settings.CONTR_YES = false;
  Publish_Link_Settings();  // as the settings command does once its window closed
  room_->CONNECT_ALLOWED = true;  // the module answered discovery again
  ASSERT_TRUE(Connect_Controller());
  Device_Link()->Send_Dirty(room_, 0, DIRTY_BY_OPERATOR, 1);
  processUntil([] { return false; }, 500);
  EXPECT_EQ(controller_->receivedCount(CMD_DIRTY), 0);
}

TEST_F(StationDeviceLinkTest, TheForcedDoorBitFollowsTheLastStatusReportWhileOnline) {
  room_->Lock_Live()->LAST_Z[2] = Z3_Door_Mask;  // a stored state counts for nothing
  EXPECT_EQ(Room_Status_Word1(room_) & Door_Forced_Bit, 0u) << "offline";
  ASSERT_TRUE(Connect_Controller());
  EXPECT_EQ(Room_Status_Word1(room_) & Door_Forced_Bit, 0u) << "no report yet";

  ASSERT_TRUE(Report(Z3_Door_Mask));
  EXPECT_EQ(Room_Status_Word1(room_) & Door_Forced_Bit, Door_Forced_Bit);
  ASSERT_TRUE(Report(0x01));  // fire only
  EXPECT_EQ(Room_Status_Word1(room_) & Door_Forced_Bit, 0u);
  ASSERT_TRUE(Report(Z3_Door_Mask));
  EXPECT_EQ(Room_Status_Word1(room_) & Door_Forced_Bit, Door_Forced_Bit);

  controller_->disconnectFromStation();
  ASSERT_TRUE(processUntil([&] { return room_->THREAD == nullptr; }, 5000));
  EXPECT_EQ(Room_Status_Word1(room_) & Door_Forced_Bit, 0u) << "offline again";
}

TEST_F(StationDeviceLinkTest, ASilentControllerNoLongerAnswers) {
  // Without room controllers a silent one stays connected: only its silence shows.
  Settings.CONTR_YES = false;
  Publish_Link_Settings();
  ASSERT_TRUE(Connect_Controller());
  EXPECT_FALSE(Device_Link()->Controller_Answers(room_)) << "nothing heard since the connection";
  ASSERT_TRUE(Report(0));
  EXPECT_TRUE(Device_Link()->Controller_Answers(room_));

  // The clock moves past the no-data time-out; the thread's next check finds the silence.
  Set_Test_Tick_Count(Get_Tick_Count() + TClientThread::No_Data_Timeout_Ms + 1);
  EXPECT_TRUE(processUntil([&] { return !Device_Link()->Controller_Answers(room_); }, 5000));
  EXPECT_NE(room_->THREAD, nullptr);

  ASSERT_TRUE(Report(0x01));
  EXPECT_TRUE(Device_Link()->Controller_Answers(room_)) << "alive again with its first data";
  EXPECT_FALSE(Device_Link()->Controller_Answers(nullptr));
}

// The old record of a replaced controller, while its thread is inside a handler that took
// the record (it waits for the main thread in a Synchronize), and while a thread that the
// output exchange dropped still finishes on it: the record outlives both threads, which
// end without touching it again, and the room counts offline once.
TEST_F(StationDeviceLinkTest, AReplacedRecordIsFreedOnlyOnceItsThreadsHaveLetGoOfIt) {
  for (const bool dropped : {false, true}) {
    SCOPED_TRACE(dropped ? "a thread dropped by the output exchange" : "a thread inside a handler");
    TRoom* old_room = room_;
    old_room->CONNECT_ALLOWED = true;
    ASSERT_TRUE(Connect_Controller());
    ASSERT_EQ(server_->Connected_Rooms(), 1);
    TClientThread* thread = old_room->THREAD;
    if (dropped) {
      // As the output exchange drops it: the thread keeps its room link.
      old_room->THREAD = nullptr;
      thread->Kill_Thread();
    } else {
      // The report's handler logs its lines through the main thread, which is busy here.
      ASSERT_TRUE(Report(0));
      SimPacket status = SimPacket::status();
      status.z3 = 0x01;
      controller_->setStatus(status);
      controller_->sendStatus();
      QThread::msleep(300);
    }

    TRoom* found = New_Room_Rec();
    found->Set_IP(QHostAddress(QStringLiteral("127.0.0.6")).toIPv4Address());
    found->Set_MAC(0xA2, 0x0200);
    New_Devices_List.Add(found);
    Copy_Room_Data_To(old_room, found);
    EXPECT_EQ(found->THREAD, nullptr);
    EXPECT_EQ(Rooms_List.RawList(), QList<TRoom*>({found}));
    EXPECT_TRUE(processUntil([&] { return server_->Live_Threads() == 0; }, 5000));
    EXPECT_TRUE(controller_->waitForDisconnected(5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(server_->Connected_Rooms(), 0) << "counted offline once";

    // The next round replaces this record, found at the old address again.
    controller_.reset();
    room_ = found;
    found->Set_IP(QHostAddress(Room_Address).toIPv4Address());
  }
}

}  // namespace
}  // namespace zento::station_test
