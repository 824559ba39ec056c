// The workstation's room window against the real ZENTO_CS program inside a network
// namespace of its own, on a copy of the template database: the window opens on what the
// station answers, Save of a changed room reaches the room's row, Save of an unchanged
// room leaves its rows as they were, and an output switched at the window reaches the
// room's simulated controller and its answer ends the window's wait.
#include "workstation/roomwindow/tests/netns/room_window_station_fixture.h"

#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTest>

#include <signal.h>

#include "components/my_memo.h"
#include "components/rx_switch.h"
#include "workstation/roomwindow/form_a_room_cs.h"
#include "workstation/roomwindow/form_a_room_cs_outputs.h"
#include "workstation/ws_model.h"

namespace zento::ws_room_window_station_test {
namespace {

using namespace zento::test;
using testkit::SimModuleUdp;
using testkit::SimRoomController;

TEST_F(RoomWindowStationTest, SaveOfAChangedRoomReachesItsRowAndTheDesk) {
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  Start_Workstation();
  if (HasFatalFailure()) return;
  Open_Room(0);
  if (HasFatalFailure()) return;
  ASSERT_EQ(form_->Orofos_Edit->value(), 1);
  form_->Orofos_Edit->setValue(3);
  form_->In_Msg_Memo->SetText(QStringLiteral("Call the desk"));
  Click_Save();
  if (HasFatalFailure()) return;
  EXPECT_EQ(sent_, 11) << "the image's eleven parts";

  ASSERT_TRUE(processUntil([&] { return Value(QStringLiteral("select OROFOS from ROOMS where AA = ?"), {room_aa_}).toInt() == 3; },
                           10000));
  EXPECT_EQ(Value(QStringLiteral("select IN_MSG from ROOMS where AA = ?"), {room_aa_}).toString(),
            QStringLiteral("Call the desk"));
  // The station pushes the saved room to every desk, this one too.
  EXPECT_TRUE(processUntil([&] { return ws::Get_Room_By_AA(room_aa_)->OROFOS == 3; }, 10000));

  link_->Stop();
  expectCleanEndBy(station, SIGTERM);
}

TEST_F(RoomWindowStationTest, SaveOfAnUnchangedRoomLeavesItsRowsAsTheyWere) {
  // A rented room with a daily wake-up call and a message, whose outputs the station
  // stored; output 4 waits 90 s before its pre-run, which no whole minute gives.
  ASSERT_TRUE(Run(QStringLiteral("update ROOMS set IS_RENTED = 1, CUSTOMER_NAME = ?, "
                                 "HMERA_RENTED = dateadd(-2 day to cast(current_date as timestamp)), "
                                 "HMERA_TO_FREE = dateadd(5 day to cast(current_date as timestamp)), "
                                 "WAKE_DAILY = 1, WAKE_HMERA_ORA = dateadd(390 minute to cast(current_date as timestamp)), "
                                 "WAKE_MSG = ?, IN_MSG = ?, LAST_CLEANED = timestamp '1899-12-30 00:00:00', "
                                 "LAST_SERVICE = timestamp '1899-12-30 00:00:00', ATOMA = 2 where AA = ?"),
                  {QStringLiteral("SMITH"), QStringLiteral("WAKE UP"), QStringLiteral("Hello"), room_aa_}));
  for (int idx = 1; idx <= 9; ++idx)
    ASSERT_TRUE(Run(QStringLiteral("insert into IOS_SLAVE (ROOM_DB_AA, IO_IDX, IO_KIND, IO_PRE_WAIT, IO_PRE_EXEC) values (?, ?, ?, ?, ?)"),
                    {room_aa_, idx, idx == 4 ? 3 : 0, idx == 4 ? 90 : 360, idx == 4 ? 150 : 30}));
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  Start_Workstation();
  if (HasFatalFailure()) return;
  Open_Room(0);
  if (HasFatalFailure()) return;
  const QStringList before = Room_Rows();
  ASSERT_FALSE(before.isEmpty());

  Click_Save();
  if (HasFatalFailure()) return;
  EXPECT_EQ(sent_, 11);
  EXPECT_EQ(window_log_.filter(QStringLiteral("IO 9")).size(), 1) << window_log_.join(QLatin1Char('\n')).toStdString();
  // The station applied it: the next opening sees its answer again; then the rows.
  Open_Room(0);
  if (HasFatalFailure()) return;
  processUntil([] { return false; }, 1000);
  EXPECT_EQ(Room_Rows().join(QLatin1Char('\n')).toStdString(), before.join(QLatin1Char('\n')).toStdString());
  form_->Finish();

  link_->Stop();
  expectCleanEndBy(station, SIGTERM);
}

// The station switches outputs through the room's module (its I/O datagram); the
// module's answer comes back to this desk as the room's states.
TEST_F(RoomWindowStationTest, AnOutputSwitchedAtTheWindowReachesTheModuleAndItsAnswerEndsTheWait) {
  const testkit::SimModuleOptions options = Room_Module_Options(Room_Address, Room_Mac);
  SimModuleUdp module(options);
  ASSERT_TRUE(Module_Opened(module));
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

  // Answered: output 2 goes on at the module and the switch shows the answer.
  const int datagrams = module.receivedCount(testkit::SimModuleQuery::Io_State);
  ws::TOutput_Page_CS* output2 = form_->IO_Pages[1];
  ASSERT_TRUE(output2->Switch->isEnabled());
  QTest::mouseClick(output2->Switch, Qt::LeftButton);
  ASSERT_EQ(sent_, 1);
  ASSERT_TRUE(form_->Waiting_For_Outputs());
  EXPECT_FALSE(form_->OkBtn->isEnabled());
  ASSERT_TRUE(processUntil([&] { return !form_->Waiting_For_Outputs(); }, 5000));
  EXPECT_GT(module.receivedCount(testkit::SimModuleQuery::Io_State), datagrams);
  EXPECT_TRUE(module.outputStates() & 0x002) << module.outputStates();
  EXPECT_TRUE(output2->Switch->StateOn());
  EXPECT_EQ(dialogs_.fake.count(QStringLiteral("Message_Dialog")), 0)
      << dialogs_.fake.calls().join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(form_->OkBtn->isEnabled());

  // Silent: the wait runs out with its message and the switch shows the last states.
  module.setIoAnswer(testkit::SimIoAnswer::Silent);
  const bool was_on = form_->IO_Pages[2]->Switch->StateOn();
  QTest::mouseClick(form_->IO_Pages[2]->Switch, Qt::LeftButton);
  ASSERT_EQ(sent_, 2);
  ASSERT_TRUE(processUntil([&] { return !form_->Waiting_For_Outputs(); }, 5000));
  ASSERT_EQ(dialogs_.fake.count(QStringLiteral("Message_Dialog")), 1);
  EXPECT_TRUE(dialogs_.fake.calls().last().contains(QStringLiteral("Room device does not respond.")));
  EXPECT_EQ(form_->IO_Pages[2]->Switch->StateOn(), was_on);
  EXPECT_TRUE(form_->OkBtn->isEnabled());
  form_->Finish();

  link_->Stop();
  expectCleanEndBy(station, SIGTERM);
}

}  // namespace
}  // namespace zento::ws_room_window_station_test
