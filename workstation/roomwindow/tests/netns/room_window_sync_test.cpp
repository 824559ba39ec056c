// The room window against the real ZENTO_CS when the station changes its room under it:
// a room saved from another desk is pushed to this desk, and the window of that room
// shows its closing panel and closes a second later, with the faults window, the copy-to
// picker and the twin picker open over it; another room's change leaves it open; the
// room deleted, or the link to the station closed during an output wait, closes it at
// once.
#include "workstation/roomwindow/tests/netns/room_window_station_fixture.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <signal.h>

#include <memory>

#include "components/rx_switch.h"
#include "workstation/roomwindow/form_a_room_cs.h"
#include "workstation/roomwindow/form_a_room_cs_outputs.h"
#include "workstation/roomwindow/form_blabi1_cs.h"
#include "workstation/roomwindow/form_copy_to_cs.h"
#include "wsserver/wire/request_decoders.h"

namespace zento::ws_room_window_station_test {
namespace {

using testkit::SimModuleUdp;
using testkit::SimRoomController;
using testkit::SimWorkstation;

class RoomWindowSyncTest : public RoomWindowStationTest {
 protected:
  void SetUp() override {
    RoomWindowStationTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC, OROFOS) values (102, 0, ?, 1) returning AA"),
                    {static_cast<qint64>(0x0200000000D2)}, &other_aa_));
  }
  // The window's room saved from the other desk with a new tenant (a change of its main
  // data, which the station pushes to every desk).
  void Save_From_Desk(SimWorkstation& desk, int32_t aa, const QString& customer) {
    const ws::TRoom* room = ws::Get_Room_By_AA(aa);
    ASSERT_NE(room, nullptr);
    ws::TRoom_CS_Values values = form_->Values();
    values.Number = room->ROOM_NAME;
    values.Customer = customer;
    Send_From(desk, Save_Of(*room, values));
  }
  bool Customer_Is(int32_t aa, const QString& customer) {
    const ws::TRoom* room = ws::Get_Room_By_AA(aa);
    return room != nullptr && room->CUSTOMER_NAME == customer;
  }

  int other_aa_ = 0;
};

TEST_F(RoomWindowSyncTest, ARoomSavedElsewhereClosesItsWindowASecondLaterWithThePickersOverIt) {
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  Start_Workstation();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(processUntil([&] { return ws::Get_Room_By_AA(other_aa_) != nullptr; }, 10000));
  SimWorkstation desk;
  ASSERT_NO_FATAL_FAILURE(Start_Desk(desk));
  Open_Room(0);
  if (HasFatalFailure()) return;

  // Another room's change reaches this desk and leaves the window as it was.
  Save_From_Desk(desk, other_aa_, QStringLiteral("OTHER"));
  ASSERT_TRUE(processUntil([&] { return Customer_Is(other_aa_, QStringLiteral("OTHER")); }, 10000))
      << station->readAllStandardError().right(3000).toStdString();
  processUntil([] { return false; }, 1500);
  EXPECT_TRUE(form_->isVisible());
  EXPECT_FALSE(form_->PROTEL_STOP_PANEL->isVisible());

  // The windows over it, as its buttons open them.
  ws::TRoom& room = *ws::Get_Room_By_AA(room_aa_);
  ws::TForm_Copy_To_CS copy_to(room, ws::TCopy_To_Values{}, [](const TReq_Bytes&) { return true; }, 0, form_.get());
  copy_to.show();
  ws::TForm_select_twin_room_CS twin(room, false, 0, 0, form_.get());
  twin.show();
  TRepair_Row fault;
  fault.ROOM_DB_AA = room_aa_;
  ws::TForm_Blabi1_CS faults(ws::TFaults_Store{}, fault, true, QStringLiteral("101"), 0, form_.get());
  faults.show();
  ASSERT_TRUE(copy_to.isVisible() && twin.isVisible() && faults.isVisible());

  // The window's own room: the panel at once, the window a second later.
  Save_From_Desk(desk, room_aa_, QStringLiteral("GUEST"));
  ASSERT_TRUE(processUntil([&] { return form_->PROTEL_STOP_PANEL->isVisible(); }, 10000));
  QElapsedTimer shown;
  shown.start();
  EXPECT_EQ(form_->PROTEL_STOP_PANEL->text(), QStringLiteral("CLOSING ROOM WINDOW\r\nSYNC IN PROGRESS ..."));
  EXPECT_TRUE(processUntil([&] { return !copy_to.isVisible() && !twin.isVisible() && !faults.isVisible(); }, 500))
      << "the windows over it close with the panel";
  EXPECT_TRUE(form_->isVisible());
  ASSERT_TRUE(processUntil([&] { return !form_->isVisible(); }, 3000));
  EXPECT_GE(shown.elapsed(), 800);
  EXPECT_EQ(form_->result(), QDialog::Rejected);
  EXPECT_EQ(dialogs_.fake.count(QStringLiteral("Message_Dialog")), 0)
      << dialogs_.fake.calls().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(ws::Window_Of(ws::WIN_ROOM), No_Window);
  form_->Finish();

  desk.disconnectFromStation();
  link_->Stop();
  expectCleanEndBy(station, SIGTERM);
}

TEST_F(RoomWindowSyncTest, ItsRoomDeletedAtTheStationClosesTheWindowAtOnce) {
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  Start_Workstation();
  if (HasFatalFailure()) return;
  SimWorkstation desk;
  ASSERT_NO_FATAL_FAILURE(Start_Desk(desk));
  Open_Room(0);
  if (HasFatalFailure()) return;

  Send_From(desk, {Encode_Delete_Room(TDelete_Room_Req{room_aa_, 0})});
  ASSERT_TRUE(processUntil([&] { return !form_->isVisible(); }, 10000))
      << station->readAllStandardError().right(3000).toStdString();
  EXPECT_EQ(ws::Get_Room_By_AA(room_aa_), nullptr);
  EXPECT_FALSE(form_->Timer2.isActive()) << "closed at once, not a second later";
  form_->Finish();
  EXPECT_EQ(Value(QStringLiteral("select count(*) from ROOMS where AA = ?"), {room_aa_}).toInt(), 0);

  desk.disconnectFromStation();
  link_->Stop();
  expectCleanEndBy(station, SIGTERM);
}

// The station's link closing ends the session: the model's rooms go, and the window of
// one of them closes at once, a running output wait with it.
TEST_F(RoomWindowSyncTest, TheLinkClosingDuringAnOutputWaitClosesTheWindowAtOnce) {
  const testkit::SimModuleOptions options = Room_Module_Options(Room_Address, Room_Mac);
  SimModuleUdp module(options);
  ASSERT_TRUE(Module_Opened(module));
  module.setIoAnswer(testkit::SimIoAnswer::Silent);
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  SimRoomController controller(options.address);
  controller.setReconnectInterval(300);
  controller.connectToStation(QHostAddress(QHostAddress::LocalHost), 1200);
  ASSERT_TRUE(processUntil([&] { return Controller_Taken(module, controller); }, Start_Timeout_Ms));
  Start_Workstation();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(processUntil([&] { return ws::Get_Room_By_AA(room_aa_)->Link == 2; }, 15000)) << "the room is on line";
  Open_Room(13);
  if (HasFatalFailure()) return;

  QTest::mouseClick(form_->IO_Pages[1]->Switch, Qt::LeftButton);
  ASSERT_TRUE(form_->Waiting_For_Outputs());
  link_->Stop();
  ASSERT_TRUE(processUntil([&] { return !form_->isVisible(); }, 300)) << "closed before the wait ran out";
  EXPECT_FALSE(form_->Waiting_For_Outputs());
  form_->Finish();
  EXPECT_EQ(form_->Room(), nullptr);

  expectCleanEndBy(station, SIGTERM);
}

}  // namespace
}  // namespace zento::ws_room_window_station_test
