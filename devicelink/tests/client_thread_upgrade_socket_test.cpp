// A firmware upgrade over a real loopback connection: the connection thread hands the
// image block by block to a simulated controller's firmware script, which keeps what it
// got; a repeated block or a silent device ends the upgrade as failed.

#include "devicelink/tests/client_thread_fixture.h"

#include <QTcpServer>

#include "core/frames/room_commands.h"
#include "platform/message_ids.h"
#include "testkit/sim_firmware_device.h"
#include "testkit/sim_room_controller.h"
#include "testkit/sim_wait.h"

namespace zento::thread_test {
namespace {

using testkit::SimFirmwareDevice;
using testkit::SimRoomController;
using testkit::simWaitUntil;

// Overriding incomingConnection keeps QTcpServer from wrapping the descriptor in a QTcpSocket, so
// the connection thread can take the bare handle over as its own.
class Upgrade_Handle_Server : public QTcpServer {
 public:
  QList<qintptr> handles;

 protected:
  void incomingConnection(qintptr handle) override { handles << handle; }
};

class UpgradeSocketTest : public ThreadTest {
 protected:
  void SetUp() override {
    ThreadTest::SetUp();
    Reset_Test_Clock();
    image_ = QByteArray(TClientThread::Firmware_Size, '\0');
    // The i / 64 term keeps 64-byte stretches apart: without it the pattern would repeat after 128
    // bytes. Stretch k starts with 65 * k mod 128, so 0, 65, 2, 67 and so on, which is distinct
    // for the first 128 stretches; a swapped or repeated block therefore shows in the comparison.
    for (int i = 0; i < image_.size(); ++i) image_[i] = static_cast<char>((i * 7 + i / 64) & 0x7F);
    windows_.settings_window.firmware = image_;
    ASSERT_TRUE(server_.listen(QHostAddress(QHostAddress::LocalHost), 0));
    sim_ = std::make_unique<SimRoomController>(QHostAddress(QStringLiteral("127.0.0.6")));
    device_ = new SimFirmwareDevice(*sim_);
    sim_->connectToStation(QHostAddress(QHostAddress::LocalHost), server_.serverPort());
    ASSERT_TRUE(simWaitUntil([&] { return !server_.handles.isEmpty(); }, 5000));
    ASSERT_TRUE(sim_->waitForConnected(5000));
    live_ = new TClientThread(server_.handles.first());
    live_->Set_Room(room_.get());
    live_->start();
    ASSERT_TRUE(sim_->waitForCommand(CMD_DIRTY, 5000));  // the thread runs
  }
  void TearDown() override {
    // The room is detached before the kill, so the ending thread has no room to report on. The
    // object is deleted only after the wait, since a QThread must not be destroyed while it runs.
    live_->Set_Room(nullptr);
    live_->Kill_Thread();
    waitForThreadEnd(live_, QDeadlineTimer(10000));
    delete live_;
    sim_.reset();
    ThreadTest::TearDown();
  }
  // The last progress report: 1 with the position, or 0 with the room's AA (as minus).
  bool Wait_Progress(intptr_t last) {
    // Only the newest report is compared, so intermediate positions pass by, but a stale failure
    // report would end the wait at once.
    return simWaitUntil(
        [&] {
          const auto all = settings_window_->of(WM_UPGRADE_PROGRESS);
          return !all.isEmpty() && (all.last().wParam == 1 ? all.last().lParam : -all.last().lParam) == last;
        },
        10000);
  }

  QByteArray image_;
  Upgrade_Handle_Server server_;
  std::unique_ptr<SimRoomController> sim_;
  SimFirmwareDevice* device_ = nullptr;
  TClientThread* live_ = nullptr;
};

TEST_F(UpgradeSocketTest, TheDeviceReceivesTheImageByteForByte) {
  ASSERT_TRUE(live_->SEND_FIRMWARE_UPGRADE());
  ASSERT_TRUE(Wait_Progress(TClientThread::Firmware_Size));
  EXPECT_TRUE(device_->ended());
  EXPECT_EQ(device_->blocksReceived(), 112);
  EXPECT_EQ(device_->received(), image_);
  // Polled, because the flag may drop a little after the last progress report has arrived.
  EXPECT_TRUE(simWaitUntil([&] { return !live_->Is_Upgrading(); }, 5000));
}

TEST_F(UpgradeSocketTest, FailuresEndTheUpgradeWithTheRoom) {
  const struct {
    const char* what;
    int after;
    SimFirmwareDevice::Step step;
  } cases[] = {{"the same block twice", 5, SimFirmwareDevice::Step::Same},
               {"silent", 9, SimFirmwareDevice::Step::Silent},
               {"beyond the image", 112, SimFirmwareDevice::Step::Beyond}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    delete device_;
    device_ = new SimFirmwareDevice(*sim_);
    device_->setStep(c.after, c.step);
    settings_window_->clear();
    // The failure report of the previous case can come before its upgrade is over, so wait for
    // idle before starting the next one.
    ASSERT_TRUE(simWaitUntil([&] { return !live_->Is_Upgrading(); }, 5000));
    ASSERT_TRUE(live_->SEND_FIRMWARE_UPGRADE());
    ASSERT_TRUE(Wait_Progress(-room_->AA));
    EXPECT_FALSE(device_->ended());
    // Whatever arrived before the failure must be an unchanged beginning of the image, whatever
    // its length.
    EXPECT_EQ(device_->received(), image_.left(device_->received().size()));
  }
}

}  // namespace
}  // namespace zento::thread_test
