// The room windows against simulated room controllers under the real connection threads,
// inside a network namespace of their own and on a copy of the template database: the
// packet debug window shows the status frames its device sends, marks the changed byte and
// stops the device's service request; a check-out in the room window is saved and, with
// the after-vacant rule, reaches the room's controller as a dirty command.
#include "mainwindow/tests/netns/station_link_fixture.h"

#include <QRect>
#include <QTest>
#include <QTimer>

#include "components/my_edit.h"
#include "components/rx_speed_button.h"
#include "roomwindows/form_a_room.h"
#include "roomwindows/form_debug_pkt.h"
#include "roomwindows/form_debug_pkt_logic.h"
#include "station/adapters/station_packet_debug.h"
#include "station/adapters/station_window_handles.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento::link_test {
namespace {

using testkit::SimPacket;
using testkit::SimRoomController;

constexpr uint64_t Window_Mac_101 = 0x020000000C01;
const char Window_Address_101[] = "127.0.0.31";

class RoomWindowLinkTest : public StationLinkFixture {
 public:
  static void SetUpTestSuite() { testkit::Test_Application(); }

 protected:
  void SetUp() override {
    StationLinkFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Install<TWindowHandlesService>(&handles_);
    Install<TPacketDebugWindowService>(&debug_window_);
    installed_ = true;
    room_ = Saved_Room(101, Window_Mac_101);
    ASSERT_NE(room_, nullptr);
    module_ = Open_Module(Window_Address_101, Window_Mac_101);
    ASSERT_FALSE(HasFailure());
    Start_Link();
    Connect_Controller_Of(room_, controller_);
    // The station asks the clean state at connect; that answer and a first report are
    // handled before a test begins.
    ASSERT_TRUE(controller_.waitForCommand(testkit::Sim_Dirty, 5000));
    QTest::qWait(100);
    Report(SimPacket::status());
  }
  void TearDown() override {
    if (TForm_debug_pkt* form = Debug_Pkt_Form()) {
      form->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Free_Room_Window();
    if (installed_) {
      Remove<TPacketDebugWindowService>(&debug_window_);
      Remove<TWindowHandlesService>(&handles_);
    }
    controller_.disconnectFromStation();
    module_.reset();
    StationLinkFixture::TearDown();
  }

  // One report, handled by the room's connection thread.
  void Report(const SimPacket& packet) {
    const int64_t handled = TClientThread::Frames_Handled();
    controller_.sendPacket(packet);
    ASSERT_TRUE(Handled_Frames(handled, 1));
    QTest::qWait(30);
  }

  // The ROOMS row's IS_RENTED and CUSTOMER_NAME, read on a connection of its own.
  std::pair<int, QString> Rented_Row(int32_t aa) {
    FbAttachment attachment;
    if (!attachment.attach(copy_.params())) return {-1, {}};
    FbTransaction transaction(attachment, FbTransactionOptions::readOnlyCommitted());
    FbStatement statement(attachment);
    if (!transaction.start() ||
        !statement.prepare(transaction, QStringLiteral("select IS_RENTED, CUSTOMER_NAME from ROOMS where AA = ?")) ||
        !statement.execute(transaction, {aa}) || !statement.hasRow()) {
      ADD_FAILURE() << statement.lastError().message().toStdString();
      return {-1, {}};
    }
    std::pair<int, QString> out{statement.row().value(0).toInt(), statement.row().value(1).toString().trimmed()};
    transaction.commit();
    return out;
  }

  TStation_Window_Handles handles_;
  TStation_Packet_Debug_Window debug_window_;
  bool installed_ = false;
  testkit::ScopedFakeDialogs dialogs_;
  std::unique_ptr<testkit::SimModuleUdp> module_;
  SimRoomController controller_{QHostAddress(QString::fromLatin1(Window_Address_101))};
  TRoom* room_ = nullptr;
};

TEST_F(RoomWindowLinkTest, TheDebugWindowShowsItsDevicesFramesMarksAChangeAndStopsTheService) {
  Show_Debug_Pkt(room_->AA);
  TForm_debug_pkt* form = Debug_Pkt_Form();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  EXPECT_EQ(Get_Debug_Pkt_Room_AA(), room_->AA);

  SimPacket packet = SimPacket::status();
  Report(packet);
  ASSERT_TRUE(processUntil([&] { return !form->Logic().View().Lines[0].isEmpty(); }, 5000))
      << "the frame never reached the window";
  EXPECT_FALSE(form->Logic().View().Lines[0].contains(QStringLiteral("<b>"))) << "the first line is unmarked";

  // D5 changed: that byte and the checksum W that follows it are marked, nothing else.
  packet.d[4] = 0x3C;
  Report(packet);
  ASSERT_TRUE(processUntil([&] { return !form->Logic().View().Lines[1].isEmpty(); }, 5000));
  const QString newest = form->Logic().View().Lines[0];
  const QString mark_3c = QStringLiteral("<b><font color=\"clBlue\">3C<font color=\"clBlack\"></b>");
  EXPECT_EQ(newest.count(QStringLiteral("<b>")), 2) << newest.toStdString();
  EXPECT_EQ(newest.indexOf(mark_3c), 6 * 4) << newest.toStdString();
  EXPECT_TRUE(newest.trimmed().endsWith(QStringLiteral("</b>"))) << newest.toStdString();
  EXPECT_FALSE(form->Logic().View().Lines[1].contains(QStringLiteral("<b>")));

  // Paused: the frames stop.
  form->Logic().Set_Paused(true);
  const auto before = form->Logic().View().Lines;
  packet.d[4] = 0x3D;
  Report(packet);
  QTest::qWait(100);
  EXPECT_EQ(form->Logic().View().Lines, before);
  form->Logic().Set_Paused(false);

  const int sent = controller_.receivedCount(testkit::Sim_Stop_Need_Service);
  form->Stop_Service_Btn->click();
  ASSERT_TRUE(controller_.waitForCommand(testkit::Sim_Stop_Need_Service, 5000, sent + 1));
  EXPECT_EQ(controller_.lastReceived(testkit::Sim_Stop_Need_Service)->y, 0);

  form->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Get_Debug_Pkt_Room_AA(), 0);
  EXPECT_EQ(handles_.Packet_Debug_Window(), No_Window);
}

TEST_F(RoomWindowLinkTest, ACheckOutIsSavedAndTheVacantRoomsControllerGetsTheDirtyCommand) {
  Report(SimPacket::status());
  room_->IS_RENTED = true;
  room_->CUSTOMER_NAME = QStringLiteral("Maria");
  ASSERT_GT(dm1->Save_Room(room_), 0);
  ASSERT_TRUE(processUntil([&] { return Rented_Row(room_->AA).first == 1; }, 5000));
  Settings.AFT_VACANT = true;
  DB_INIT = true;
  const int sent = controller_.receivedCount(testkit::Sim_Dirty);

  QTimer::singleShot(0, [] { Room_Window().GO_Btn->click(); });
  EXPECT_TRUE(Edit_Room(nullptr, QRect(), room_, false, 1));
  EXPECT_FALSE(room_->IS_RENTED);
  ASSERT_TRUE(controller_.waitForCommand(testkit::Sim_Dirty, 5000, sent + 1));
  EXPECT_EQ(controller_.lastReceived(testkit::Sim_Dirty)->y & 0x7F, 1) << "the room is to be cleaned";
  EXPECT_TRUE(processUntil([&] { return Rented_Row(room_->AA) == std::pair<int, QString>{0, QString()}; }, 5000))
      << Rented_Row(room_->AA).first << " " << Rented_Row(room_->AA).second.toStdString();
}

}  // namespace
}  // namespace zento::link_test
