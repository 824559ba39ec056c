#pragma once
// The room window's tests against the real ZENTO_CS (inside scripts/netns): room 101 in
// the station's database, the workstation linked with the window sending through its
// link, and the opening as the main window's opener does it.

#include "workstation/tests/support/ws_station_fixture.h"

#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

#include "components/my_memo.h"
#include "components/rx_switch.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_ws_main_view.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/sim_workstation.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "platform/message_ids.h"
#include "workstation/client_settings.h"
#include "workstation/main_requests_logic.h"
#include "platform/date_time.h"
#include "workstation/roomwindow/form_a_room_cs.h"
#include "workstation/roomwindow/form_a_room_cs_logic.h"
#include "workstation/roomwindow/form_a_room_cs_outputs.h"
#include "workstation/server_link.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/link_key.h"

namespace zento::ws_room_window_station_test {

using namespace zento::test;

constexpr uint64_t Room_Mac = 0x0200000000D1;
const char Room_Address[] = "127.0.0.9";
constexpr int32_t Room_Number = 101;

class RoomWindowStationTest : public WsStationFixture {
 public:
  // The window needs the widgets' application, made before the fixture's own.
  static void SetUpTestSuite() { testkit::Test_Application(); }

 protected:
  void SetUp() override {
    WsStationFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ws::Window_Handles[static_cast<std::size_t>(ws::WIN_MAIN)] = main_.handle();
    ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC, OROFOS) values (?, 0, ?, 1) returning AA"),
                    {Room_Number, static_cast<qint64>(Room_Mac)}, &room_aa_));
  }
  void TearDown() override {
    form_.reset();
    if (link_) link_->Stop();
    link_.reset();
    WsStationFixture::TearDown();
  }

  // The workstation's link in its record phase with the room in its model, and its room
  // window sending through the link. With operators in use the operator `user` logs in
  // first (the rooms follow the login).
  void Start_Workstation(const QString& user = QString(), const QString& password = QString()) {
    link_ = std::make_unique<ws::TServer_Link>(ws_folder_);
    link_->Dispatcher().Send_Request = [this](const TReq_Bytes& request) { return link_->Send_Request_Rec(request); };
    const auto room_arrived = [&] { return ws::Get_Room_By_AA(room_aa_) != nullptr; };
    if (user.isEmpty()) {
      ASSERT_TRUE(Link_Up(*link_, QStringLiteral("WSROOM"), room_arrived, 30000)) << Log_Text();
    } else {
      ASSERT_TRUE(Link_Up(*link_, QStringLiteral("WSROOM"), {}, 30000)) << Log_Text();
      TLogin_Stand_In login(*link_, user, {password});
      ASSERT_TRUE(login.Run()) << Log_Text();
      ASSERT_TRUE(processUntil(room_arrived, 30000)) << Log_Text();
    }
    ws::TRoom_CS_Link window_link;
    window_link.Send_Request = [this](const TReq_Bytes& request) {
      ++sent_;
      requests_.push_back(request);
      return link_->Send_Request_Rec(request);
    };
    window_link.Is_Action_Allowed = rights_;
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
  // Another desk in the record phase (no operator logged in on it).
  void Start_Desk(testkit::SimWorkstation& desk, const QString& name = QStringLiteral("DESK")) {
    desk.connectTo(Ws_Station_Port, Station_Key(), name);
    ASSERT_TRUE(desk.waitForConnected());
    desk.sendReady();
    desk.sendHello(name, QStringLiteral("1.0"), false, QString(), name, false, name);
    processUntil([] { return false; }, 500);
  }
  // Requests from another desk, framed as every desk frames them.
  static void Send_From(testkit::SimWorkstation& desk, const std::vector<TReq_Bytes>& requests) {
    for (const TReq_Bytes& request : requests) {
      QByteArray frame(1, char(0xEF));
      frame.append(reinterpret_cast<const char*>(request.data()), static_cast<qsizetype>(request.size()));
      frame.append(char(0xFE));
      desk.sendRaw(frame);
    }
  }
  // The whole save of `room` as the window would send it with `values`.
  static std::vector<TReq_Bytes> Save_Of(const ws::TRoom& room, const ws::TRoom_CS_Values& values) {
    return ws::Room_CS_Save_Requests(ws::Room_CS_Image_Of(room, values, false, Date()), {});
  }
  // The room's row and its output rows.
  QStringList Room_Rows() {
    QStringList rows = Row(QStringLiteral("select * from ROOMS where AA = ?"), {room_aa_});
    for (int idx = 0; idx <= 9; ++idx)
      rows << Row(QStringLiteral("select * from IOS_SLAVE where ROOM_DB_AA = ? and IO_IDX = ?"), {room_aa_, idx});
    return rows;
  }

  int room_aa_ = 0;
  int sent_ = 0;
  std::vector<TReq_Bytes> requests_;  // what the window sent
  std::function<bool(int)> rights_;   // the operator's rights at the window (none: all)
  QStringList window_log_;
  testkit::ScopedFakeWsMainView view_;
  testkit::ScopedFakeDialogs dialogs_;
  testkit::MessageRecorder main_;
  std::unique_ptr<ws::TServer_Link> link_;
  std::unique_ptr<ws::TForm_a_room_CS> form_;
};

}  // namespace zento::ws_room_window_station_test
