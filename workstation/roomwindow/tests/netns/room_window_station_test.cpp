// The workstation's room window against the real ZENTO_CS program inside a network
// namespace of its own, on a copy of the template database: the window opens on what the
// station answers, Save of a changed room reaches the room's row, Save of an unchanged
// room leaves its rows as they were (a suite's pair too, and a change of beds leaves the
// pair standing), and an output switched at the window reaches the
// room's simulated controller and its answer ends the window's wait.
#include "workstation/roomwindow/tests/netns/room_window_station_fixture.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <QTest>

#include <signal.h>

#include <utility>

#include "components/my_memo.h"
#include "components/rx_switch.h"
#include "workstation/roomwindow/form_a_room_cs.h"
#include "workstation/roomwindow/form_a_room_cs_outputs.h"
#include "workstation/ws_model.h"
#include "wsserver/wire/request_decoders.h"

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

// A suite: room 101 and 102 name each other, flag 5 of their first slot's word set.
TEST_F(RoomWindowStationTest, ASuitesUnchangedSaveKeepsBothRowsAndThreeBedsKeepThePair) {
  int twin_aa = 0;
  ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC, OROFOS) values (102, 0, ?, 1) returning AA"),
                  {static_cast<qint64>(0x0200000000D2)}, &twin_aa));
  // Both rented to the same guest, as the station keeps a suite, with the rows a save writes.
  for (const auto& [aa, other] : {std::pair{room_aa_, twin_aa}, std::pair{twin_aa, room_aa_}}) {
    ASSERT_TRUE(Run(QStringLiteral("update ROOMS set IS_RENTED = 1, CUSTOMER_NAME = 'SMITH', "
                                   "HMERA_RENTED = dateadd(-1 day to cast(current_date as timestamp)), "
                                   "HMERA_TO_FREE = dateadd(3 day to cast(current_date as timestamp)), "
                                   "LAST_CLEANED = timestamp '1899-12-30 00:00:00', "
                                   "LAST_SERVICE = timestamp '1899-12-30 00:00:00', ATOMA = 1, "
                                   "FAC1 = 16, TWIN_AA = ? where AA = ?"),
                    {other, aa}));
    for (int idx = 1; idx <= 9; ++idx)
      ASSERT_TRUE(Run(QStringLiteral("insert into IOS_SLAVE (ROOM_DB_AA, IO_IDX) values (?, ?)"), {aa, idx}));
  }
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  Start_Workstation();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(processUntil([&] { return ws::Get_Room_By_AA(twin_aa) != nullptr; }, 10000));
  const auto twin_row = [&] { return Row(QStringLiteral("select * from ROOMS where AA = ?"), {twin_aa}); };
  Open_Room(0);
  if (HasFatalFailure()) return;
  const QStringList before = Room_Rows();
  const QStringList twin_before = twin_row();
  ASSERT_FALSE(before.isEmpty());
  ASSERT_FALSE(twin_before.isEmpty());

  Click_Save();
  if (HasFatalFailure()) return;
  ASSERT_EQ(requests_.size(), 11u);
  // Output 1's part names the room and its twin.
  EXPECT_EQ(Req_Int32(requests_[2], 79), room_aa_);
  EXPECT_EQ(Req_Int32(requests_[2], 83), twin_aa);
  Open_Room(0);
  if (HasFatalFailure()) return;
  processUntil([] { return false; }, 1000);
  EXPECT_EQ(Room_Rows().join(QLatin1Char('\n')).toStdString(), before.join(QLatin1Char('\n')).toStdString());
  EXPECT_EQ(twin_row().join(QLatin1Char('\n')).toStdString(), twin_before.join(QLatin1Char('\n')).toStdString());

  // Three beds: the station stores the key type of three beds and keeps the pair.
  form_->Capacity[2]->click();
  Click_Save();
  if (HasFatalFailure()) return;
  const auto fac1 = [&] { return Value(QStringLiteral("select FAC1 from ROOMS where AA = ?"), {room_aa_}).toInt(); };
  ASSERT_TRUE(processUntil([&] { return ((fac1() >> 8) & 3) == 2; }, 10000)) << fac1();
  EXPECT_NE(fac1() & 16, 0) << "the suite's flag";
  EXPECT_EQ(Value(QStringLiteral("select TWIN_AA from ROOMS where AA = ?"), {room_aa_}).toInt(), twin_aa);
  EXPECT_EQ(Value(QStringLiteral("select TWIN_AA from ROOMS where AA = ?"), {twin_aa}).toInt(), room_aa_);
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
