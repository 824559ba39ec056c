#include "workstation/tests/support/ws_station_fixture.h"

#include <QDir>
#include <QFile>

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "platform/message_ids.h"
#include "testkit/sim_workstation.h"
#include "workstation/client_settings.h"
#include "workstation/cur_user.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/link_key.h"

namespace zento::test {

void WsStationFixture::SetUp() {
  ZentoCsRoomFixture::SetUp();
  // A skip or a fatal failure in the base only returns from the base's function, so it has to be
  // checked here before going on.
  if (IsSkipped() || HasFatalFailure()) return;
  ws_folder_ = folder("ws");
  ASSERT_TRUE(QDir().mkpath(ws_folder_));
  // Must come before the assignments below, which replace some of the defaults it sets.
  ws::Reset_Client_Settings(ws_folder_);
  ws::Server_Addr = QStringLiteral("127.0.0.1");
  ws::Server_Port = Ws_Station_Port;
  ws::Client_TLS = true;
  ws::Language_Flag = 0;
  ws::Reset_Server_Options();
  ws::Reset_Cur_User();
  // Drops a model that an earlier test may have left, so that the new one starts empty.
  ws::Model_Done(true);
  ws::Model_Init();
  ws::Window_Handles.fill(No_Window);
}

void WsStationFixture::TearDown() {
  // Cleared before the model goes, so that nothing done while it is taken down can find a window
  // through these slots.
  ws::Window_Handles.fill(No_Window);
  ws::Model_Done(true);
  ws::Reset_Cur_User();
  ZentoCsRoomFixture::TearDown();
}

QByteArray WsStationFixture::Station_Key() { return Parse_Link_Key_Text(Station_Key_Line()); }

QByteArray WsStationFixture::Station_Key_Line() {
  QFile file(folder("program") + QStringLiteral("/ws_link.key"));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QProcess* WsStationFixture::Start_Station() {
  QProcess* station = start(arguments_);
  // The key is written before the listener opens: a desk with the key getting through
  // says both are there.
  EXPECT_TRUE(processUntil(
      [&] {
        // A station that is not running ends the wait at once and counts as success here, so the
        // caller has to look at the state of the process returned.
        if (station->state() != QProcess::Running) return true;
        const QByteArray key = Station_Key();
        // A missing or half-written key file gives another size, and the next round tries again.
        if (key.size() != Link_Key_Size) return false;
        testkit::SimWorkstation probe;
        probe.connectTo(Ws_Station_Port, key);
        return probe.waitForConnected(500);
      },
      Database_Start_Timeout_Ms))
      << station->readAllStandardError().toStdString();
  return station;
}

bool WsStationFixture::Link_Up(ws::TServer_Link& link, const QString& computer_name,
                               const std::function<bool()>& ready, int timeout_ms) {
  // The key goes into the workstation's folder before the link starts. Without a station that has
  // written its key there is nothing usable to save.
  if (!Save_Link_Key(ws_folder_, Station_Key())) return false;
  link.Computer_Name = computer_name;
  link.Start();
  // The caller's condition is asked only once the session is ready, and an empty function counts
  // as met.
  return processUntil([&] { return ws::Session_Ready && (!ready || ready()); }, timeout_ms);
}

std::string WsStationFixture::Log_Text() const { return log_.fake.lines().join(QLatin1Char('\n')).toStdString(); }

QStringList WsStationFixture::Row(const QString& sql, const FbParams& values) {
  FbAttachment attachment;
  if (!attachment.attach(params_)) {
    // Marks the test as failed but does not stop it; the caller goes on with an empty list.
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
  // Only the row the statement stands on after execution is read; further rows are ignored.
  if (statement.hasRow())
    for (int i = 0; i < statement.row().count(); ++i)
      row << statement.row().name(i) + QLatin1Char('=') + statement.row().value(i).toString();
  transaction.commit();
  return row;
}

TLogin_Stand_In::TLogin_Stand_In(ws::TServer_Link& link, QString name, QStringList passwords)
    : MessageReceiver(this), name_(std::move(name)), passwords_(std::move(passwords)) {
  // The link is captured by reference and so must outlive this object.
  logic_.Send_Request = [&link](const TReq_Bytes& request) { return link.Send_Request_Rec(request); };
  ws::Window_Handles[ws::WIN_LOGIN] = handle();
}

TLogin_Stand_In::~TLogin_Stand_In() {
  // The slot is emptied only if it still holds this handle, so another window registered since
  // then is not removed.
  if (ws::Window_Handles[ws::WIN_LOGIN] == handle()) ws::Window_Handles[ws::WIN_LOGIN] = No_Window;
  releaseHandle();
}

bool TLogin_Stand_In::Run() {
  Next();
  // Processes messages for up to 20 seconds while the answers arrive. If the time runs out, the
  // result is false, as for a refusal.
  processUntil([&] { return closed_; }, 20000);
  return accepted_;
}

intptr_t TLogin_Stand_In::handleMessage(unsigned msg, uintptr_t wParam, intptr_t) {
  if (msg == ws::WM_LOGIN_ANSWER) {
    // The message carries a pointer whose ownership passes to the receiver; the unique_ptr frees
    // the block however the answer turns out.
    std::unique_ptr<ws::TLogin_Answer_Block> block(reinterpret_cast<ws::TLogin_Answer_Block*>(wParam));
    const auto effect = logic_.Answer(ws::Decode_Login_Answer(*block));
    // Recorded before acting on it, so a test sees the effects in the order of the answers, the
    // closing one included.
    Effects << static_cast<int>(effect);
    if (effect == ws::TLogin_Form_Logic::TAnswer_Effect::Close_Ok) Close(true);
    else Next();
  } else if (msg == ws::WM_CLOSE_NOW || msg == ws::WM_SYNC_CAME) {
    Close(false);
  }
  return 0;
}

void TLogin_Stand_In::Next() {
  if (passwords_.isEmpty()) return;  // the window stays; the link's end closes it
  // The password is used up whatever the result. Any result but Waiting means there is no answer
  // to wait for, so the login closes as refused.
  if (logic_.Ok(name_, passwords_.takeFirst()) != ws::TLogin_Form_Logic::TOk::Waiting) Close(false);
}

void TLogin_Stand_In::Close(bool accepted) {
  // Gives the slot back at once, so messages sent through it no longer reach a login that has
  // ended; closed_ then lets Run return.
  if (ws::Window_Handles[ws::WIN_LOGIN] == handle()) ws::Window_Handles[ws::WIN_LOGIN] = No_Window;
  closed_ = true;
  accepted_ = accepted;
}

}  // namespace zento::test
