// The main timer drives the link to the room controllers, inside a network namespace of
// its own: a connected room's module gets its output states each tick, a module that
// never answers has its room dropped after the third failure, a room whose identity is
// not saved yet is asked to save it until it answers, and the network setup keeps the
// output exchange still.
#include "mainwindow/tests/netns/station_link_fixture.h"

#include "mainwindow/station_flags.h"
#include "mainwindow/main_timer.h"
#include "testkit/sim_frame.h"
#include "testkit/sim_module_udp.h"
#include "testkit/sim_room_controller.h"

namespace zento::link_test {
namespace {

using testkit::SimModuleQuery;
using testkit::SimModuleUdp;
using testkit::SimRoomController;

constexpr uint64_t Timer_Room_Mac = 0x0200000000A6;
const char Timer_Room_Address[] = "127.0.0.6";

class MainTimerLinkTest : public StationLinkFixture {
 protected:
  void SetUp() override {
    StationLinkFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    room_ = Saved_Room(106, Timer_Room_Mac);
    ASSERT_NE(room_, nullptr);
    module_ = Open_Module(Timer_Room_Address, Timer_Room_Mac);
    ASSERT_FALSE(HasFailure());
    Start_Link();
    timer_ = std::make_unique<TMain_Timer>([this] { return link_ ? link_->Sockets() : nullptr; }, nullptr);
  }
  void TearDown() override {
    Station_Flags().Set_Network_Setup_Phase(false);
    Station_Flags().Set_Debug_Panel_Shown(false);
    timer_.reset();
    controller_.reset();
    module_.reset();
    StationLinkFixture::TearDown();
  }

  void Connect_Controller() {
    controller_ = std::make_unique<SimRoomController>(QHostAddress(QString::fromLatin1(Timer_Room_Address)));
    if (save_id_silent_) controller_->setAnswer(testkit::Sim_Save_Id, testkit::SimAnswer::Silent);
    Connect_Controller_Of(room_, *controller_);
  }

  TRoom* room_ = nullptr;
  bool save_id_silent_ = false;
  std::unique_ptr<SimModuleUdp> module_;
  std::unique_ptr<SimRoomController> controller_;
  std::unique_ptr<TMain_Timer> timer_;
};

TEST_F(MainTimerLinkTest, EachTickSendsAConnectedRoomItsOutputStatesButNotDuringTheNetworkSetup) {
  Settings.CONTR_YES = false;
  Connect_Controller();
  module_->clearReceived();
  Station_Flags().Set_Network_Setup_Phase(true);
  timer_->MainTimerTimer();
  processUntil([] { return false; }, 300);
  EXPECT_EQ(module_->receivedCount(SimModuleQuery::Io_State), 0) << "the network setup keeps the outputs still";

  Station_Flags().Set_Network_Setup_Phase(false);
  timer_->MainTimerTimer();
  ASSERT_TRUE(module_->waitForQueries(SimModuleQuery::Io_State, 1, 5000));
  for (const SimModuleUdp::Datagram& datagram : module_->received())
    if (datagram.kind == SimModuleQuery::Io_State) {
      EXPECT_EQ(datagram.bytes.size(), 9);
    }
}

TEST_F(MainTimerLinkTest, AModuleThatNeverAnswersHasItsRoomDroppedAfterTheThirdFailure) {
  Settings.CONTR_YES = false;
  module_->setIoAnswer(testkit::SimIoAnswer::Silent);
  // The link writes its lines only for an open debug panel.
  Station_Flags().Set_Debug_Panel_Shown(true);
  Connect_Controller();
  uint32_t tick = 3000000000u;
  // Every tick one second later, as the timer runs; bounded far beyond three answer
  // times and their back-offs.
  for (int n = 0; n < 200 && room_->THREAD; ++n) {
    Set_Test_Tick_Count(tick);
    timer_->MainTimerTimer();
    QCoreApplication::processEvents();
    tick += 1000;
  }
  EXPECT_EQ(room_->THREAD, nullptr);
  EXPECT_EQ(debug_log_.fake.linesWith(QStringLiteral("106: Killing thread because GPIO failed 3 times")), 1);
  EXPECT_TRUE(controller_->waitForDisconnected(5000)) << "the controller did not see the close";
  EXPECT_GE(module_->receivedCount(SimModuleQuery::Io_State), 3);
}

TEST_F(MainTimerLinkTest, AnUnsavedIdentityIsAskedForOnEachTickUntilTheControllerAnswers) {
  Settings.CONTR_YES = true;
  save_id_silent_ = true;
  Connect_Controller();
  ASSERT_FALSE(room_->SAVED_ID);
  const QString line = QStringLiteral("Στέλνω SAVE_ID στο δωμάτιο ") + room_->TITLE;
  timer_->MainTimerTimer();
  timer_->MainTimerTimer();
  ASSERT_TRUE(controller_->waitForCommand(testkit::Sim_Save_Id, 5000, 2));
  EXPECT_EQ(debug_log_.fake.linesWith(line), 2);

  // The controller answers now: the identity counts as saved and nothing more is asked.
  controller_->setAnswer(testkit::Sim_Save_Id, testkit::SimAnswer::Echo);
  timer_->MainTimerTimer();
  ASSERT_TRUE(processUntil([&] { return room_->SAVED_ID; }, 5000)) << "the answer 112 was not taken";
  const int asked = controller_->receivedCount(testkit::Sim_Save_Id);
  timer_->MainTimerTimer();
  processUntil([] { return false; }, 300);
  EXPECT_EQ(controller_->receivedCount(testkit::Sim_Save_Id), asked);
  EXPECT_EQ(debug_log_.fake.linesWith(line), 3);
}

}  // namespace
}  // namespace zento::link_test
