/*
 * Keeps one link to the station going: a repeating timer drives Try_Connect, which checks the
 * settings, looks the name up if asked and opens a TLS or plain socket. Received bytes go to the
 * text phase first and to the record dispatcher afterwards, while requests go out only in the
 * record phase. Once a socket exists, failures, timeouts and hang-ups all end in On_Closed, which
 * takes the session down and starts the timer again unless the link was stopped. A set socket_ or
 * a dns_lookup_ of 0 or more marks an attempt under way.
 */
#include "workstation/server_link.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QSslPreSharedKeyAuthenticator>
#include <QSslSocket>
#include <QTcpSocket>

#include "core/routines/file_version.h"
#include "core/services/debug_log.h"
#include "platform/cp1253.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "workstation/client_settings.h"
#include "workstation/services/ws_key_writer.h"
#include "workstation/services/ws_main_view.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/link_key.h"
#include "wsserver/wire/link_tls.h"
#include "wsserver/wire/request_decoders.h"

namespace zento::ws {

bool Server_Addr_Can_Be_Tried(const QString& addr) {
  const int dots = static_cast<int>(addr.count(QLatin1Char('.')));
  if (dots == 0 || dots > 3) return true;
  const QStringList parts = addr.split(QLatin1Char('.'));
  if (parts.size() != 4) return false;
  for (const QString& part : parts) {
    bool ok = false;
    const int n = part.toInt(&ok);
    if (!ok || part.isEmpty() || n < 0 || n > 255) return false;
  }
  return true;
}

TServer_Link::TServer_Link(QString program_folder, QObject* parent)
    : QObject(parent), program_folder_(std::move(program_folder)) {
  timer1_.setInterval(Reconnect_Ms);
  connect(&timer1_, &QTimer::timeout, this, &TServer_Link::Try_Connect);
  text_timeout_.setSingleShot(true);
  connect(&text_timeout_, &QTimer::timeout, this, [this] {
    Log(QStringLiteral("<font color=\"clRed\">No answer in the text phase: closing</font>"));
    Close_Socket();
  });
}

TServer_Link::~TServer_Link() {
  stopped_ = true;
  if (dns_lookup_ >= 0) QHostInfo::abortHostLookup(dns_lookup_);
  if (socket_) {
    // Disconnected first, because abort can emit disconnected and On_Closed would then run its
    // callbacks and window messages during destruction.
    socket_->disconnect(this);
    socket_->abort();
    delete socket_.data();
  }
}

void TServer_Link::Log(const QString& text) const { Debug_Line(text); }
void TServer_Link::State(const QString& text) const {
  if (Show_State) Show_State(text);
}

void TServer_Link::Start() {
  stopped_ = false;
  // The timer goes first: Try_Connect stops it once an attempt really begins, but leaves it
  // running when it returns early over a setting, so the settings are read again on the next tick.
  Start_Timer1();
  Try_Connect();
}

void TServer_Link::Stop() {
  // Must be set before Close_Socket, since On_Closed ends in Start_Timer1, which would otherwise
  // begin reconnecting.
  stopped_ = true;
  timer1_.stop();
  Close_Socket();
}

void TServer_Link::Start_Timer1() {
  if (stopped_) return;
  timer1_.setInterval(Reconnect_Ms);
  if (!timer1_.isActive()) timer1_.start();
}

bool TServer_Link::Connected() const { return socket_ && socket_->state() == QAbstractSocket::ConnectedState; }

void TServer_Link::Try_Connect() {
  if (socket_ || dns_lookup_ >= 0) return;  // a connect is under way
  if (!Server_Addr_Can_Be_Tried(Server_Addr)) {
    State(QStringLiteral("Please set Server IP Address"));
    return;
  }
  State(QStringLiteral("Trying to connect to\r") + Server_Addr);
  if (Server_Addr == QLatin1String(Unset_Server_Addr)) return;
  if (Client_TLS) {
    QString error;
    // Loaded on each attempt, so a key put in place later is picked up without a restart.
    link_key_ = Load_Link_Key(program_folder_, &error);
    if (link_key_.isEmpty()) {
      if (!error.isEmpty()) Log(QStringLiteral("<font color=\"clRed\">Link key: ") + error + QStringLiteral("</font>"));
      State(QStringLiteral("Please set the link key"));
      return;
    }
  }
  timer1_.stop();
  if (Resolve_DNS) {
    dns_lookup_ = QHostInfo::lookupHost(Server_Addr, this, &TServer_Link::Dns_Done);
    return;
  }
  Connect_To(Server_Addr);
}

void TServer_Link::Dns_Done(const QHostInfo& info) {
  // Cleared on success and failure alike; left set, it would make every later Try_Connect return
  // at once.
  dns_lookup_ = -1;
  if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
    Ws_Main_View().Show_OSD_Text(QStringLiteral("DnsLookup Error"), 4000, TOSD_Colour::Red);
    Log(QStringLiteral("<b>W_TCP <font color=\"clRed\">") + info.errorString());
    // Try_Connect stopped the timer before the lookup, so a failed lookup has to start it again.
    Start_Timer1();
    return;
  }
  QString address;
  // The first IPv4 address wins; the first address of the list is used only when there is no IPv4
  // one.
  for (const QHostAddress& a : info.addresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol) {
      address = a.toString();
      break;
    }
  if (address.isEmpty()) address = info.addresses().front().toString();
  Log(QStringLiteral("<b>Dns ok: SERVER_IP_STR=") + address);
  Connect_To(address);
}

void TServer_Link::Connect_To(const QString& host) {
  dispatcher_.Clear();
  TText_Phase_Host phase_host;
  phase_host.Send = [this](const QByteArray& line) {
    if (socket_) socket_->write(line);
  };
  phase_host.Log = [this](const QString& text) { Log(text); };
  phase_host.Show_State = [this](const QString& text) { State(text); };
  phase_host.Database_Path = [](const QString& path) {
    DB_Path = path;
    Save_Client_Settings();
  };
  // The text timeout is stopped here so that a silent station does not get the link closed while
  // the upgrader is being started.
  phase_host.Start_Upgrader = [this](const QString& file) {
    text_timeout_.stop();
    if (Start_Upgrader) Start_Upgrader(file);
  };
  phase_host.Ready = [this] {
    text_timeout_.stop();
    if (socket_) socket_->flush();
    // The hello goes out before Session_Started, so requests made by that callback follow it.
    Send_Hello(false);
    if (Session_Started) Session_Started();
  };
  // Closing leaves phase_ alone, so the phase that calls this is not destroyed under its own feet;
  // the next Connect_To replaces it.
  phase_host.Fail = [this](const QString& why) {
    Log(QStringLiteral("<font color=\"clRed\">Text phase: ") + why + QStringLiteral("</font>"));
    Close_Socket();
  };
  phase_ = std::make_unique<TText_Phase>(phase_host, program_folder_, Client_TLS);
  phase_->Database_Path_Now = DB_Path;

  QAbstractSocket* socket = nullptr;
  if (Client_TLS) {
    auto* ssl = new QSslSocket(this);
    ssl->setSslConfiguration(Link_Configuration());
    connect(ssl, &QSslSocket::preSharedKeyAuthenticationRequired, this,
            [this](QSslPreSharedKeyAuthenticator* authenticator) {
              authenticator->setIdentity(Link_Identity(Computer_Name));
              authenticator->setPreSharedKey(link_key_);
            });
    // Waits for encrypted rather than connected, so no text line is sent before the TLS handshake
    // is done.
    connect(ssl, &QSslSocket::encrypted, this, &TServer_Link::On_Connected);
    socket = ssl;
  } else {
    socket = new QTcpSocket(this);
    connect(socket, &QAbstractSocket::connected, this, &TServer_Link::On_Connected);
    Log(QStringLiteral("<font color=\"clRed\">[SERVER] TLS=0: the link to the station is not encrypted (unsafe)</font>"));
  }
  // Set before the connect call, because the handlers below return at once while socket_ is null
  // and an early error would be lost.
  socket_ = socket;
  connect(socket, &QAbstractSocket::readyRead, this, &TServer_Link::On_Data);
  connect(socket, &QAbstractSocket::disconnected, this, &TServer_Link::On_Closed);
  connect(socket, &QAbstractSocket::errorOccurred, this, &TServer_Link::On_Error);
  if (auto* ssl = qobject_cast<QSslSocket*>(socket)) ssl->connectToHostEncrypted(host, Server_Port);
  else socket->connectToHost(host, Server_Port);
}

void TServer_Link::On_Connected() {
  if (!socket_) return;
  // A socket connected to itself (the station's port reached from the same port).
  if (socket_->localPort() == socket_->peerPort() && socket_->localAddress() == socket_->peerAddress()) {
    Log(QStringLiteral(" <font color=\"clRed\">Closing (suspecting connected to my self)"));
    Close_Socket();
    return;
  }
  timer1_.stop();
  // Set only after the self-connection check, so closing such a socket skips the session teardown
  // in On_Closed.
  session_open_ = true;
  Ws_Main_View().Show_OSD_Text(QStringLiteral("Connected\rPlease wait!"), 4000, TOSD_Colour::Green);
  Log(QStringLiteral(" <font color=\"clBlue\"><b>YOUXOU: I am connected"));
  State(QStringLiteral("Connected !!!"));
  Model_Done(false);
  Save_Client_Settings();
  // Started before the phase, so that a Ready or Fail raised inside Start still stops it.
  text_timeout_.start(Text_Phase_Timeout_Ms);
  phase_->Start();
}

void TServer_Link::On_Data() {
  if (!socket_ || !phase_) return;
  const QByteArray bytes = socket_->readAll();
  if (bytes.isEmpty()) return;
  if (phase_->In_Text_Phase()) {
    // Each chunk restarts the timeout, so it limits the silence between chunks and not the length
    // of the whole text phase.
    text_timeout_.start(Text_Phase_Timeout_Ms);
    phase_->Feed(bytes);
    // One read can hold the last text lines and the first records together; the phase hands over
    // what it did not use as text.
    if (In_Record_Phase()) dispatcher_.Dispatch_Bytes(phase_->Take_Record_Bytes());
    return;
  }
  if (In_Record_Phase()) dispatcher_.Dispatch_Bytes(bytes);
}

void TServer_Link::On_Error() {
  if (!socket_) return;
  Log(QStringLiteral("<b>W_TCP <font color=\"clRed\">") + socket_->errorString());
  // A connect that failed never reaches "disconnected".
  if (socket_->state() != QAbstractSocket::ConnectedState) On_Closed();
}

void TServer_Link::Close_Socket() {
  if (!socket_) return;
  socket_->abort();
  // Aborting a connected socket already runs On_Closed through disconnected, and this second call
  // then finds socket_ null and returns. A socket still connecting emits no such signal and needs
  // the call.
  On_Closed();
}

void TServer_Link::On_Closed() {
  if (!socket_) return;
  QAbstractSocket* socket = socket_.data();
  // Cleared before anything else, so a nested call returns at once and requests made during the
  // teardown are refused by Connected.
  socket_ = nullptr;
  socket->disconnect(this);
  // Deleted later because this often runs inside one of the socket's own signals.
  socket->deleteLater();
  text_timeout_.stop();
  const bool was_open = session_open_;
  session_open_ = false;
  // An attempt that never got through has no windows or lists to clear, but still reaches
  // Session_Closed and the timer below.
  if (was_open) {
    Session_Ready = false;
    for (TWindow_Slot slot : {WIN_REPAIRS, WIN_COPY_TO, WIN_TWIN_SELECT, WIN_GROUPS, WIN_USERS, WIN_STAFF_LIST,
                              WIN_PRINTOUT, WIN_LOGIN, WIN_KEY_WRITE, WIN_KEY_READ})
      PostMessage(Window_Of(slot), WM_CLOSE_NOW, 0, 0);
    Ws_Key_Writer().Session_Closed();
    // Sent, not posted: the rooms go below, and the window must let go of its room first.
    SendMessage(Window_Of(WIN_ROOM), WM_SYNC_CAME, 0, 1);
    PostMessage(Window_Of(WIN_ROOM), WM_CLOSE_NOW, 0, 0);
    // The PMS customers of a room close as their close box does (their 1620 needs a room).
    PostMessage(Window_Of(WIN_ROOM_PMS_CUSTS), WM_CLOSE, 0, 0);
    Clear_Rooms_Lists();
    Clear_Staff_List();
    // The grids are refreshed after the lists are cleared, so they redraw without the old rooms.
    Ws_Main_View().Refresh_Room_Grid();
    Ws_Main_View().Refresh_Special_Grid();
    Ws_Main_View().Operators_In_Use(false);
    dispatcher_.Alive_Connected = 0;
    dispatcher_.Alive_Rooms = 0;
    Log(QStringLiteral("W_TCP closed"));
  }
  if (Session_Closed) Session_Closed();
  Start_Timer1();
}

// Wraps the request between a start and an end byte. True means that the socket took the whole
// frame into its buffer, not that the station received it. Outside the record phase it refuses, as
// a frame would land among the text lines.
bool TServer_Link::Send_Request_Rec(const TReq_Bytes& request) {
  if (!Connected() || !In_Record_Phase()) return false;
  QByteArray frame;
  frame.reserve(static_cast<qsizetype>(Req_Frame_Size));
  frame.append(static_cast<char>(Frame_Start));
  frame.append(reinterpret_cast<const char*>(request.data()), static_cast<qsizetype>(request.size()));
  frame.append(static_cast<char>(Frame_End));
  return socket_->write(frame) == frame.size();
}

bool TServer_Link::Send_Hello(bool no_init) {
  THello_Req hello;
  // Cut to 30 characters before encoding; cp1253 is a single-byte code page, so the field stays
  // within 30 bytes. The computer name stands in when no description is set.
  const QString description = Client_Desc.isEmpty() ? Computer_Name.left(30) : Client_Desc.left(30);
  hello.Description = Cp1253_Encode(description).toStdString();
  hello.Version = Version_Str_Short().left(30).toStdString();
  hello.No_INIT = no_init;
  hello.Computer_Name = Cp1253_Encode(Computer_Name.left(16)).toStdString();
  const bool sent = Send_Request_Rec(Encode_Hello(hello));
  if (socket_) socket_->flush();
  return sent;
}

}  // namespace zento::ws
