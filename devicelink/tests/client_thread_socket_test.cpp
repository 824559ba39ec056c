// A connection thread on a real loopback connection to a simulated room controller: it
// takes over the accepted socket, tells the controller its clean state, sends what the
// main thread queues, carries the answers back, and ends when killed or when the peer
// closes, calling its end callback once.

#include "devicelink/tests/client_thread_fixture.h"

#include <QPointer>
#include <QTcpServer>

#include <atomic>
#include <optional>

#include "core/link_settings.h"
#include "core/rooms/room_change_mask.h"
#include "core/frames/room_commands.h"
#include "core/settings.h"
#include "platform/message_ids.h"
#include "testkit/sim_room_controller.h"
#include "testkit/sim_wait.h"

namespace zento::thread_test {
namespace {

using testkit::SimRoomController;
using testkit::simWaitUntil;

// Keeps the descriptors of the connections it accepts, as the station's server does.
class Handle_Server : public QTcpServer {
 public:
  QList<qintptr> handles;

 protected:
  void incomingConnection(qintptr handle) override { handles << handle; }
};

class SocketTest : public ThreadTest {
 protected:
  void SetUp() override {
    ThreadTest::SetUp();
    Reset_Test_Clock();  // real time: the thread loops on its own
    editor_ = std::make_unique<testkit::MessageRecorder>();
    windows_.handles.device_editor_window = editor_->handle();
    ASSERT_TRUE(server_.listen(QHostAddress(QHostAddress::LocalHost), 0));
    sim_ = std::make_unique<SimRoomController>(QHostAddress(QStringLiteral("127.0.0.5")));
    sim_->connectToStation(QHostAddress(QHostAddress::LocalHost), server_.serverPort());
    ASSERT_TRUE(simWaitUntil([&] { return !server_.handles.isEmpty(); }, 5000));
    ASSERT_TRUE(sim_->waitForConnected(5000));
    live_ = new TClientThread(server_.handles.first());
    live_->Set_Room(room_.get());
    live_->FOn_Log = [this](const QString& text, int32_t, int) { logs_ << text; };
    live_->FOn_Event = [this](const TGS_Object& line) { events_ << line.CODE; };
    live_->FOn_Destroy = [this] { ++destroyed_; };
    QObject::connect(live_, &QThread::finished, live_, [this] { finished_ = true; });
    live_->start();
  }

  void TearDown() override {
    if (live_) {
      live_->Set_Room(nullptr);
      live_->Kill_Thread();
      waitForThreadEnd(live_, QDeadlineTimer(10000));
      delete live_;
    }
    sim_.reset();
    editor_.reset();
    ThreadTest::TearDown();
  }

  bool Wait_Finished() {
    return simWaitUntil([&] { return finished_; }, 10000);
  }

  Handle_Server server_;
  std::unique_ptr<SimRoomController> sim_;
  std::unique_ptr<testkit::MessageRecorder> editor_;
  TClientThread* live_ = nullptr;
  std::atomic<int> destroyed_{0};
  bool finished_ = false;
};

TEST_F(SocketTest, CarriesCommandsAndAnswersAndEndsWhenKilled) {
  // At connect the room's own clean state goes out, marked as sent at connect.
  ASSERT_TRUE(sim_->waitForCommand(CMD_DIRTY, 5000));
  EXPECT_EQ(sim_->lastReceived(CMD_DIRTY)->y, 0x80);
  ASSERT_TRUE(simWaitUntil([&] { return !editor_->of(WM_DEVICE_STATE).isEmpty(); }, 5000));
  EXPECT_EQ(editor_->of(WM_DEVICE_STATE)[0].lParam, 4);

  // The main thread queues; the thread sends, and the controller's answer comes back.
  room_->KEY_JOB = 1;
  live_->SEND_WRITE_KEY(1, 0, Key_Packet(4711));
  live_->Send_Command2(CMD_OPEN_DOOR, 0);
  ASSERT_TRUE(sim_->waitForCommand(CMD_OPEN_DOOR, 5000));
  const auto key = sim_->lastReceived(CMD_WRITE_KEY);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->y, 0);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(key->d.data()), 20), Key_Content(4711));
  ASSERT_TRUE(simWaitUntil([&] { return !key_writer_->of(WM_XPORT_ANSWER).isEmpty(); }, 5000));
  EXPECT_EQ(key_writer_->of(WM_XPORT_ANSWER)[0].wParam, 1u);
  EXPECT_EQ(room_->KEY_JOB, -1);
  EXPECT_EQ(live_->Queued_Commands(), 0);

  // The server detaches the room before it kills the thread: the end touches no room.
  main_window_->clear();
  live_->Set_Room(nullptr);
  live_->Kill_Thread();
  ASSERT_TRUE(Wait_Finished());
  EXPECT_TRUE(sim_->waitForDisconnected(5000));
  EXPECT_EQ(destroyed_.load(), 1);
  EXPECT_TRUE(Room_Messages(WM_ROOM_CHANGED).isEmpty());
  EXPECT_EQ(Events_Of(EV_DISCONNECTED), 0);
  delete live_;
  live_ = nullptr;
  EXPECT_EQ(destroyed_.load(), 1);
}

TEST_F(SocketTest, APeerThatClosesEndsTheThreadAndTellsTheWindows) {
  ASSERT_TRUE(sim_->waitForCommand(CMD_DIRTY, 5000));
  sim_->disconnectFromStation();
  ASSERT_TRUE(Wait_Finished());
  EXPECT_EQ(Room_Messages(WM_ROOM_CHANGED).count(CHANGED_NAMES | CHANGED_DIRTY), 1);
  EXPECT_EQ(Events_Of(EV_DISCONNECTED), 1);
  const QList<testkit::ReceivedMessage> states = editor_->of(WM_DEVICE_STATE);
  ASSERT_EQ(states.size(), 2);
  EXPECT_EQ(states[1].lParam, 3);
  EXPECT_EQ(destroyed_.load(), 1);
}

TEST_F(SocketTest, AThreadKilledWithItsRoomStillLinkedReportsTheEnd) {
  ASSERT_TRUE(sim_->waitForCommand(CMD_DIRTY, 5000));
  live_->Kill_Thread();  // the output exchange gave up: the room stays linked
  ASSERT_TRUE(Wait_Finished());
  EXPECT_TRUE(sim_->waitForDisconnected(5000));
  EXPECT_EQ(Room_Messages(WM_ROOM_CHANGED).count(CHANGED_NAMES | CHANGED_DIRTY), 1);
  EXPECT_EQ(Events_Of(EV_DISCONNECTED), 1);
}

TEST_F(SocketTest, ASilentControllerIsDroppedAfterTenSeconds) {
  ASSERT_TRUE(sim_->waitForCommand(CMD_DIRTY, 5000));
  // Its echo was handled: the data event ends with the room-changed message.
  ASSERT_TRUE(simWaitUntil([&] { return !Room_Messages(WM_ROOM_CHANGED).isEmpty(); }, 5000));
  sim_->setSilent(true);
  // The thread's clock jumps past the no-data time-out; the next check ends the loop.
  const uint32_t now = Get_Tick_Count();
  Set_Test_Tick_Count(now);
  Set_Test_Tick_Count(now + TClientThread::No_Data_Timeout_Ms + 1);
  ASSERT_TRUE(Wait_Finished());
  EXPECT_TRUE(sim_->waitForDisconnected(5000));
  EXPECT_EQ(Room_Messages(WM_CHIP_STATE).last(), 1);
  EXPECT_EQ(Events_Of(65), 1);
  // The loop's end is no close by the peer: the server's end handler reports it.
  EXPECT_EQ(Events_Of(EV_DISCONNECTED), 0);
  EXPECT_EQ(Room_Messages(WM_ROOM_CHANGED), (QList<intptr_t>{CHANGED_NAMES, CHANGED_NAMES}));
}


TEST_F(SocketTest, TheThreadReadsTheSettingsTheMainThreadPublishedLast) {
  ASSERT_TRUE(sim_->waitForCommand(CMD_DIRTY, 5000));
  // Status reports all along (one temperature), read by the thread with many settings
  // while the main thread rewrites them.
  testkit::SimPacket status = testkit::SimPacket::status();
  status.setTemperatureRaw(200);
  sim_->setStatus(status);
  sim_->startStatus(2);
  for (int round = 0; round < 24; ++round) {
    SCOPED_TRACE(round);
    const bool shown = round % 2 == 0;
    // The whole record, as a settings window leaves it, then field by field.
    TSettings next = Settings;
    next.TEMP_SHOW = !shown;
    next.EKS_DEL = round % 5;
    next.MUTESND = round;
    Settings = next;
    Settings.TEMP_SHOW = shown;
    Settings.ZESTO_SHOW = round % 3 == 0;
    Settings.ZESTO_ORIO = 20 + round;
    Publish_Link_Settings();
    main_window_->clear();

    // A frame of its own with a temperature no earlier frame had: the temperature changed,
    // and the room-changed message carries it only while temperatures are shown.
    testkit::SimPacket mine = testkit::SimPacket::command(CMD_MAKE_MY_ROOM, 0);
    mine.setTemperatureRaw(static_cast<uint16_t>(210 + round));
    sim_->sendPacket(mine);
    std::optional<intptr_t> mask;
    ASSERT_TRUE(simWaitUntil(
        [&] {
          for (intptr_t m : Room_Messages(WM_ROOM_CHANGED))
            if (m & CHANGED_MAKE_MY_ROOM) mask = m;
          return mask.has_value();
        },
        5000));
    EXPECT_EQ((*mask & CHANGED_TEMPER) != 0, shown);
  }
  sim_->stopStatus();
}

}  // namespace
}  // namespace zento::thread_test
