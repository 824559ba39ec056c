// The station's link to the room controllers end to end, inside a network namespace of
// its own: a simulated controller from the address of a known room is taken once its
// module has answered the MAC query, its fire report reaches the main window and the
// event log once, a controller that falls silent is dropped with its event, and the
// daily dirty job at its time reaches a vacant room's controller and logs its answer.
#include "mainwindow/tests/netns/station_link_fixture.h"

#include "core/events/event_codes.h"
#include "core/rooms/room_change_mask.h"
#include "core/services/device_link.h"
#include "mainwindow/daily_timer.h"
#include "platform/message_ids.h"
#include "testkit/sim_module_udp.h"
#include "testkit/sim_room_controller.h"

namespace zento::link_test {
namespace {

using testkit::SimModuleQuery;
using testkit::SimModuleUdp;
using testkit::SimRoomController;

constexpr uint64_t Link_Room_Mac = 0x0200000000A5;
const char Link_Room_Address[] = "127.0.0.5";
constexpr int Ev_Fire_Alarm = 13;
constexpr int Ev_No_Response = 65;
constexpr int Sound_Fire = 3;

// A status report with the fire input set (Z3 bit 0), nothing else.
const QByteArray Fire_Frame = QByteArray::fromHex("AA6500" + QByteArray(40, '0') + "00000100000066BB");

class StationLinkTest : public StationLinkFixture {
 protected:
  void SetUp() override {
    StationLinkFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    room_ = Saved_Room(105, Link_Room_Mac);
    ASSERT_NE(room_, nullptr);
    module_ = Open_Module(Link_Room_Address, Link_Room_Mac);
    ASSERT_FALSE(HasFailure());
    Start_Link();
  }
  void TearDown() override {
    controller_.reset();
    module_.reset();
    StationLinkFixture::TearDown();
  }

  // The controller connects from the room's address; the station takes it once the
  // module has answered the MAC query that the refused attempt asked for.
  void Connect_Controller() {
    if (!controller_)
      controller_ = std::make_unique<SimRoomController>(QHostAddress(QString::fromLatin1(Link_Room_Address)));
    Connect_Controller_Of(room_, *controller_);
  }

  TRoom* room_ = nullptr;
  std::unique_ptr<SimModuleUdp> module_;
  std::unique_ptr<SimRoomController> controller_;
};

TEST_F(StationLinkTest, AFireReportOfAKnownRoomReachesTheMainWindowAndTheEventLogOnce) {
  Connect_Controller();
  EXPECT_GE(module_->receivedCount(SimModuleQuery::Mac_Query), 1);
  EXPECT_EQ(room_->IP(), QHostAddress(QString::fromLatin1(Link_Room_Address)).toIPv4Address())
      << "the room took its module's address from the reply";
  EXPECT_FALSE(room_->CONNECT_ALLOWED) << "the connection consumed the confirmation";
  EXPECT_EQ(Server().Thread_Count(), 1);
  EXPECT_EQ(Server().Connected_Rooms(), 1);
  EXPECT_GE(controller_->connectCount(), 2) << "the first attempt came before the module's reply";

  recorder_->clear();
  int64_t handled = TClientThread::Frames_Handled();
  controller_->sendRaw(Fire_Frame);
  ASSERT_TRUE(Handled_Frames(handled, 1));
  const auto fire_cell_changed = [&] {
    for (const Message& m : recorder_->Of(WM_ROOM_CHANGED, room_))
      if (static_cast<uint32_t>(m.lParam) & CHANGED_FIRE_ALARM) return true;
    return false;
  };
  EXPECT_TRUE(processUntil(fire_cell_changed, 5000)) << "no room-changed message with the fire bit";
  EXPECT_EQ(CHANGED_FIRE_ALARM, 0x1000u);
  EXPECT_TRUE(room_->Live_Snapshot().FIRE_ALARM);
  const QList<Message> sounds = recorder_->Of(WM_PLAY_SOUND);
  ASSERT_EQ(sounds.size(), 1);
  EXPECT_EQ(sounds[0].wParam, static_cast<uintptr_t>(Sound_Fire));
  EXPECT_EQ(sounds[0].lParam, 3);
  ASSERT_EQ(window_.events.size(), 1);
  EXPECT_EQ(window_.events[0].CODE, Ev_Fire_Alarm);

  // The same report again changes nothing.
  recorder_->clear();
  handled = TClientThread::Frames_Handled();
  controller_->sendRaw(Fire_Frame);
  ASSERT_TRUE(Handled_Frames(handled, 1));

  // The shutdown ends the connection thread before the SQL thread, which writes its
  // queue before it ends.
  const int32_t aa = room_->AA;
  Stop_All();
  QCoreApplication::processEvents();
  EXPECT_TRUE(recorder_->Of(WM_PLAY_SOUND).isEmpty());
  EXPECT_FALSE(fire_cell_changed());
  EXPECT_EQ(window_.events.size(), 1);
  EXPECT_TRUE(controller_->waitForDisconnected(5000)) << "the shutdown left the connection open";
  EXPECT_EQ(Event_Rows(aa, Ev_Fire_Alarm), 1);
}

TEST_F(StationLinkTest, AControllerSilentForTenSecondsIsReportedAndItsConnectionClosed) {
  Settings.CONTR_YES = true;
  // Not even the clean state asked at connect is answered: the station's clock stands
  // still below, and any data after that would count as spoken just now.
  controller_ = std::make_unique<SimRoomController>(QHostAddress(QString::fromLatin1(Link_Room_Address)));
  controller_->setAnswer(testkit::Sim_Dirty, testkit::SimAnswer::Silent);
  Connect_Controller();
  ASSERT_TRUE(controller_->waitForCommand(testkit::Sim_Dirty, 5000));
  const int64_t handled = TClientThread::Frames_Handled();
  controller_->sendStatus();  // it spoke once
  ASSERT_TRUE(Handled_Frames(handled, 1));

  // Its first data posted "alive again" (1605 with 0); that message is queued to this
  // thread, so wait until it is here before the silence is looked for.
  ASSERT_TRUE(processUntil([&] { return !recorder_->Of(WM_CHIP_STATE, room_).isEmpty(); }, 5000));
  recorder_->clear();

  // Ten seconds and a bit later, by the test clock: the next check finds it silent.
  Set_Test_Tick_Count(Get_Tick_Count() + TClientThread::No_Data_Timeout_Ms + 1);
  EXPECT_TRUE(controller_->waitForDisconnected(10000)) << "the silent controller kept its connection";
  ASSERT_TRUE(processUntil([&] { return room_->THREAD == nullptr && Server().Live_Threads() == 0; }, 5000));
  EXPECT_EQ(Server().Connected_Rooms(), 0);
  const QList<Message> chip = recorder_->Of(WM_CHIP_STATE, room_);
  ASSERT_EQ(chip.size(), 1);
  EXPECT_EQ(chip[0].lParam, 1) << "reported silent";
  ASSERT_EQ(window_.events.size(), 1);
  EXPECT_EQ(window_.events[0].CODE, Ev_No_Response);

  const int32_t aa = room_->AA;
  Stop_All();
  EXPECT_EQ(Event_Rows(aa, Ev_No_Response), 1);
}

TEST_F(StationLinkTest, TheDailyJobAtItsTimeMarksAVacantConnectedRoomDirtyThroughItsController) {
  EXPECT_NE(Device_Link(), nullptr) << "the start installs the core model's link to the threads";
  Settings.B_EMPTY = true;  // vacant rooms too
  ASSERT_FALSE(room_->IS_RENTED);
  Connect_Controller();
  ASSERT_TRUE(controller_->waitForCommand(testkit::Sim_Dirty, 5000));
  EXPECT_EQ(controller_->lastReceived(testkit::Sim_Dirty)->y, 0x80) << "at connect: its own clean state";

  // A second before the daily time, the daily timer starts as start-up stage two starts it.
  Set_Test_Now(Date_Of(Now()) + (static_cast<double>(Settings.B_TIME_Ms) - 1000) / MSecs_Per_Day);
  TDaily_Timer daily;
  daily.Start();
  ASSERT_TRUE(controller_->waitForCommand(testkit::Sim_Dirty, 5000, 2)) << "no dirty command at the daily time";
  EXPECT_EQ(controller_->lastReceived(testkit::Sim_Dirty)->y, 1);
  // The controller echoes the command; its answer marks the room and logs the event.
  ASSERT_TRUE(processUntil([&] { return room_->NEED_CLEAN; }, 5000));
  EXPECT_EQ(room_->DIRTY_BY, DIRTY_BY_AUTOMATIC);

  const int32_t aa = room_->AA;
  daily.Stop();
  Stop_All();
  EXPECT_EQ(Device_Link(), nullptr) << "the stop removes it before the threads end";
  EXPECT_EQ(Event_Rows(aa, EV_NOT_CLEAN), 1);
}

}  // namespace
}  // namespace zento::link_test
