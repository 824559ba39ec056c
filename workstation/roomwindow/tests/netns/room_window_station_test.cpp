// The workstation's room window against the real ZENTO_CS program inside a network
// namespace of its own, on a copy of the template database: the window opens on what the
// station answers, Save of a changed room reaches the room's row, Save of an unchanged
// room leaves its rows as they were, and an output switched at the window reaches the
// room's simulated controller and its answer ends the window's wait.
#include "station/tests/netns/zento_cs_room_fixture.h"

#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTest>

#include <signal.h>

#include <memory>

#include "components/my_memo.h"
#include "components/rx_switch.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_ws_main_view.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "platform/message_ids.h"
#include "workstation/client_settings.h"
#include "workstation/main_requests_logic.h"
#include "workstation/roomwindow/form_a_room_cs.h"
#include "workstation/roomwindow/form_a_room_cs_outputs.h"
#include "workstation/server_link.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/link_key.h"

namespace zento::ws_room_window_station_test {
namespace {

using namespace zento::test;
using testkit::SimModuleUdp;
using testkit::SimRoomController;

constexpr quint16 Workstation_Port = 4468;
constexpr uint64_t Room_Mac = 0x0200000000D1;
const char Room_Address[] = "127.0.0.9";
constexpr int32_t Room_Number = 101;

class RoomWindowStationTest : public ZentoCsRoomFixture {
 public:
  // The window needs the widgets' application, made before the fixture's own.
  static void SetUpTestSuite() { testkit::Test_Application(); }

 protected:
  void SetUp() override {
    ZentoCsRoomFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ws_folder_ = folder("ws");
    ASSERT_TRUE(QDir().mkpath(ws_folder_));
    ws::Reset_Client_Settings(ws_folder_);
    ws::Server_Addr = QStringLiteral("127.0.0.1");
    ws::Server_Port = Workstation_Port;
    ws::Client_TLS = true;
    ws::Reset_Server_Options();
    ws::Model_Done(true);
    ws::Model_Init();
    ws::Window_Handles.fill(No_Window);
    ws::Window_Handles[static_cast<std::size_t>(ws::WIN_MAIN)] = main_.handle();
    ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC, OROFOS) values (?, 0, ?, 1) returning AA"),
                    {Room_Number, static_cast<qint64>(Room_Mac)}, &room_aa_));
  }
  void TearDown() override {
    form_.reset();
    if (link_) link_->Stop();
    link_.reset();
    ws::Window_Handles.fill(No_Window);
    ws::Model_Done(true);
    ZentoCsRoomFixture::TearDown();
  }

  QProcess* Start_Station() {
    QProcess* station = start(arguments_);
    EXPECT_TRUE(processUntil(
        [&] {
          if (station->state() != QProcess::Running) return true;
          return Link_Key().size() == Link_Key_Size;
        },
        Database_Start_Timeout_Ms))
        << station->readAllStandardError().toStdString();
    return station;
  }
  // The workstation's link in its record phase with the room in its model, and its room
  // window sending through the link.
  void Start_Workstation() {
    ASSERT_TRUE(Save_Link_Key(ws_folder_, Link_Key()));
    link_ = std::make_unique<ws::TServer_Link>(ws_folder_);
    link_->Computer_Name = QStringLiteral("WSROOM");
    link_->Dispatcher().Send_Request = [this](const TReq_Bytes& request) { return link_->Send_Request_Rec(request); };
    link_->Start();
    ASSERT_TRUE(processUntil([&] { return ws::Session_Ready && ws::Get_Room_By_AA(room_aa_) != nullptr; }, 30000))
        << log_.fake.lines().join(QLatin1Char('\n')).toStdString();
    ws::TRoom_CS_Link window_link;
    window_link.Send_Request = [this](const TReq_Bytes& request) {
      ++sent_;
      return link_->Send_Request_Rec(request);
    };
    window_link.Send_Room_Cmd = [](int32_t, uint8_t, uint8_t) {};
    window_link.Log_Debug = [this](const QString& line) { window_log_ << line; };
    form_ = std::make_unique<ws::TForm_a_room_CS>(window_link);
  }
  // What the main window's opener does: asks the station for the room and opens the
  // window on its answer.
  void Open_Room(int column) {
    const int answers = main_.count(ws::WM_SERVER_ANSWER);
    ws::Reset_Cur_Room_Data(column);
    ws::cur_room_data.Room_AA = room_aa_;
    ASSERT_TRUE(link_->Send_Request_Rec(ws::Open_Window_Request(room_aa_, ws::Query_Room_Window, ws::Purpose_Room_Window)));
    ASSERT_TRUE(processUntil([&] { return main_.count(ws::WM_SERVER_ANSWER) > answers && ws::cur_room_data.Has_Data; }, 15000))
        << log_.fake.lines().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(form_->Prepare(ws::Get_Room_By_AA(room_aa_), column, 0));
    form_->show();
  }
  void Click_Save() {
    QTest::mouseClick(form_->OkBtn, Qt::LeftButton);
    ASSERT_EQ(form_->result(), QDialog::Accepted);
    form_->Send_Save();
    form_->Finish();
  }
  // Every column of one row as "NAME=text", in the table's order (empty without the row).
  QStringList Row(const QString& sql, const FbParams& values) {
    FbAttachment attachment;
    if (!attachment.attach(params_)) {
      ADD_FAILURE() << attachment.lastError().message().toStdString();
      return {};
    }
    FbTransaction transaction(attachment, FbTransactionOptions::writeNoWait());
    FbStatement statement(attachment);
    if (!transaction.start() || !statement.prepare(transaction, sql) || !statement.execute(transaction, values)) {
      ADD_FAILURE() << statement.lastError().message().toStdString();
      return {};
    }
    QStringList row;
    if (statement.hasRow())
      for (int i = 0; i < statement.row().count(); ++i)
        row << statement.row().name(i) + QLatin1Char('=') + statement.row().value(i).toString();
    transaction.commit();
    return row;
  }
  // The room's row and its output rows.
  QStringList Room_Rows() {
    QStringList rows = Row(QStringLiteral("select * from ROOMS where AA = ?"), {room_aa_});
    for (int idx = 0; idx <= 9; ++idx)
      rows << Row(QStringLiteral("select * from IOS_SLAVE where ROOM_DB_AA = ? and IO_IDX = ?"), {room_aa_, idx});
    return rows;
  }

  QString ws_folder_;
  int room_aa_ = 0;
  int sent_ = 0;
  QStringList window_log_;
  testkit::ScopedFakeDebugLog log_;
  testkit::ScopedFakeWsMainView view_;
  testkit::ScopedFakeDialogs dialogs_;
  testkit::MessageRecorder main_;
  std::unique_ptr<ws::TServer_Link> link_;
  std::unique_ptr<ws::TForm_a_room_CS> form_;
};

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
