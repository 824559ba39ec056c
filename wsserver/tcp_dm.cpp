/*
 * Runs the station's end of the workstation link, from the listening socket to the end of each
 * connection. The listener's hooks pass finished handshakes to Accept, which wraps the socket in a
 * client object and ties the socket's signals to it. Handle_Data then feeds text lines to
 * Handle_Line until "##READY", and cuts request frames from everything after it. The broadcast
 * senders walk the same client list and skip sessions that are not ready. That list has no lock of
 * its own, while the shared terminal list is touched under its guard.
 */
#include "wsserver/tcp_dm.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QSslPreSharedKeyAuthenticator>
#include <QSslSocket>
#include <QStringList>

#include <exception>
#include <typeinfo>

#include "core/guests/terminals.h"
#include "core/rooms/global_lists.h"
#include "core/routines/file_version.h"
#include "core/routines/peer_text.h"
#include "core/settings.h"
#include "wsserver/people_records.h"
#include "wsserver/wire/link_tls.h"
#include "wsserver/ws_listener.h"
#include "wsserver/ws_station.h"
#include "wsserver/zento_port_settings.h"

namespace zento {

namespace {

// Also the end mark of a download: Send_Next_Block takes a read shorter than this as the last one.
constexpr qint64 Block_Size = 4096;
constexpr int Read_Piece = 255;
// A computer name has 16 characters; a little more shows what a peer sent instead.
constexpr int Identity_Log_Chars = 64;

QString Exception_Text(const std::exception& e) {
  return QString::fromLatin1(typeid(e).name()) + QStringLiteral(": ") + QString::fromLocal8Bit(e.what());
}

// "0" or the file's four version numbers as 4-digit upper-case hex groups.
QString File_Version_Text(const QString& path) {
  FileVersion v;
  if (path.isEmpty() || !Get_File_Version(path, v)) return QStringLiteral("0");
  auto hex = [](uint16_t n) { return QStringLiteral("%1").arg(n, 4, 16, QLatin1Char('0')).toUpper(); };
  return hex(v.major) + u':' + hex(v.minor) + u':' + hex(v.release) + u':' + hex(v.build);
}

}  // namespace

Ttcp_dm::Ttcp_dm(TWs_Station& station, QByteArray link_key, QObject* parent)
    : QObject(parent), station_(station), link_key_(std::move(link_key)) {
  // The address guard and the log throttles both count their time from this start, so the clock
  // has to run before the first connection comes in.
  clock_.start();
}

Ttcp_dm::~Ttcp_dm() {
  // Set first, because Close_Server ends connections and from here on Log must no longer call out
  // through log_.
  destroying_ = true;
  Close_Server();
}

// The first entry under a name stays and a later one is dropped. Files and parameters share one
// set of names, since Handle_Line looks an item up by its name alone.
void Ttcp_dm::Add_Download_File(const QString& path, const QString& version, const QString& name) {
  for (const Trecs_type& item : downloads_)
    if (item.name == name) return;
  downloads_.append(Trecs_type{path, version, name, 0});
}

void Ttcp_dm::Add_Download_Param(const QString& name, const QString& value) {
  for (const Trecs_type& item : downloads_)
    if (item.name == name) return;
  downloads_.append(Trecs_type{QString(), value, name, 1});
}

void Ttcp_dm::Log(const QString& text) const {
  if (!destroying_ && log_) log_(text, -1, Ws_Log_Category);
}

bool Ttcp_dm::Listening() const { return listener_ != nullptr && listener_->isListening(); }

int Ttcp_dm::Handshakes_Under_Way() const { return listener_ != nullptr ? listener_->Handshakes() : 0; }

int Ttcp_dm::Handshakes_Under_Way_From(uint32_t address) const {
  return listener_ != nullptr ? listener_->Handshakes_Of(address) : 0;
}

uint16_t Ttcp_dm::Server_Port() const { return Listening() ? listener_->serverPort() : 0; }

QString Ttcp_dm::Server_Address() const { return Listening() ? listener_->serverAddress().toString() : QString(); }

QString Ttcp_dm::State_Name() const { return Listening() ? QStringLiteral("Listening") : QStringLiteral("Closed"); }

// An open server answers true at once and keeps its present port, even when another is asked for.
// With TLS on, an empty link key stops the start; without TLS the key is not needed.
bool Ttcp_dm::Open_Server(uint16_t port) {
  if (Listening()) return true;
  const bool plain = !Settings.CLI_TLS;
  if (!plain && link_key_.isEmpty()) {
    Log(QStringLiteral("Workstation server not started: there is no link key"));
    return false;
  }
  if (plain) Log(QStringLiteral("UNSAFE: the workstation link runs without TLS (CLI_TLS 0); any host can talk to it"));
  TWs_Listener::THooks hooks;
  // Answers true for an address the guard has blocked. The log line is throttled, and refused then
  // carries how many refusals fell since the last line.
  hooks.Refused = [this](uint32_t address) {
    if (!guard_.Is_Blocked(address, clock_.elapsed())) return false;
    int64_t refused = 0;
    if (blocked_log_.Note(Now_Tick(), refused))
      Log(QStringLiteral("Connection from %1 refused: too many refusals (%2 refused since the last line)")
              .arg(QHostAddress(address).toString())
              .arg(refused));
    return true;
  };
  hooks.Accepted = [this](QSslSocket* socket) { Accept(socket); };
  hooks.Key_Asked = [this](QSslSocket* socket, QSslPreSharedKeyAuthenticator* authenticator) {
    Psk_Requested(socket, authenticator);
  };
  hooks.Handshake_Ended = [this](uint32_t address, TWs_Listener::TRefusal refusal, const QString& why) {
    Handshake_Ended(address, refusal, why);
  };
  listener_ = std::make_unique<TWs_Listener>(plain, Link_Configuration(), std::move(hooks), handshake_limits_);
  // ExclusiveAddr and ReuseAddr have no own switch here: a listening socket on Linux
  // never shares its port with another listener.
  const TZentoPortSettings& setting = CLI_PORT_Settings();
  // With no bind address set, the server listens on every IPv4 interface.
  const QHostAddress address(setting.Bind_Address().isEmpty() ? QStringLiteral("0.0.0.0") : setting.Bind_Address());
  if (!listener_->listen(address, port)) {
    Log(QStringLiteral("SocketServerBgException ") + listener_->errorString());
    // The failed listener is dropped, so that Listening() stays false and a later Open_Server
    // starts afresh.
    listener_.reset();
    return false;
  }
  Log(QStringLiteral("Server started"));
  if (On_Listening) On_Listening();
  return true;
}

// A failed handshake, a timeout and a full address each count against the peer in the guard and
// can lead to its block. A displaced handshake is only logged, because it was ended to make room
// for a newer one.
void Ttcp_dm::Handshake_Ended(uint32_t address, TWs_Listener::TRefusal refusal, const QString& why) {
  const QString peer = QHostAddress(address).toString();
  int64_t events = 0;
  switch (refusal) {
    case TWs_Listener::TRefusal::Failed:
      Log(QStringLiteral("TLS handshake with %1 failed: %2").arg(peer, why));
      Note_Failure(address);
      return;
    case TWs_Listener::TRefusal::Timed_Out:
      Log(QStringLiteral("TLS handshake with %1 timed out: %2").arg(peer, why));
      Note_Failure(address);
      return;
    case TWs_Listener::TRefusal::Address_Full:
      // One line a minute for a host that opens connections by the hundred.
      if (address_full_log_.Note(Now_Tick(), events))
        Log(QStringLiteral("Connection from %1 refused: %2 (%3 refused since the last line)").arg(peer, why).arg(events));
      Note_Failure(address);
      return;
    case TWs_Listener::TRefusal::Displaced:
      if (displaced_log_.Note(Now_Tick(), events))
        Log(QStringLiteral("TLS handshake with %1 ended for a newer one: %2 (%3 ended since the last line)")
                .arg(peer, why)
                .arg(events));
      return;
  }
}

// The cast keeps the low 32 bits of the milliseconds, so the tick starts again from 0 after about
// 49.7 days.
uint32_t Ttcp_dm::Now_Tick() const { return static_cast<uint32_t>(clock_.elapsed()); }

void Ttcp_dm::Psk_Requested(QSslSocket* socket, QSslPreSharedKeyAuthenticator* authenticator) {
  // Any identity: the key decides. The identity is the workstation's computer name, and
  // comes from a peer that has not shown the key yet.
  Log(QStringLiteral("Workstation %1 presents itself as \"%2\"")
          .arg(socket->peerAddress().toString(), Escape_Peer_Bytes(authenticator->identity(), Identity_Log_Chars)));
  authenticator->setPreSharedKey(link_key_);
}

void Ttcp_dm::Close_Server() {
  // The loop works on a copy and the member list is emptied before any abort. The disconnected
  // handler has the client as its context and can still fire during abort(); it then finds the
  // client gone from the list and returns, instead of posting a second deletion of an object
  // deleted here.
  const QList<Ttcp_dm_Client*> clients = clients_;
  clients_.clear();
  for (Ttcp_dm_Client* client : clients) {
    client->Socket()->disconnect(this);
    client->Socket()->abort();
    delete client;
  }
  if (listener_ != nullptr) {
    listener_->close();
    listener_.reset();
  }
}

void Ttcp_dm::Note_Failure(uint32_t address) {
  if (guard_.Note_Failure(address, clock_.elapsed()))
    Log(QStringLiteral("%1 refused for 10 minutes after 10 refusals").arg(QHostAddress(address).toString()));
}

// --- connections

void Ttcp_dm::Accept(QSslSocket* socket) {
  // The client becomes the socket's parent and the server the client's, so deleting the client
  // also deletes its socket.
  auto* client = new Ttcp_dm_Client(socket, log_, send_queue_limit_, this);
  clients_.append(client);
  // The live terminal of that address takes the port; its row waits for a ready session.
  {
    TMyThreadList<TTerminal_Rec>::ListGuard lock(Terminals_List);
    if (TTerminal_Rec* terminal = Find_Terminal(Make_Who_Ref(client->Who().IP, 0))) terminal->PORT = client->Who().PORT;
  }
  // The client is the context object of these connections: they end with it, so no handler runs on
  // a deleted client.
  connect(socket, &QTcpSocket::readyRead, client, [this, client] { Handle_Data(*client); });
  // A file goes out one block at a time: the next when the last has left, encrypted or
  // not, so that a slow workstation never has more than a block waiting.
  const auto block_left = [this, client] {
    if (!client->Download_Done && client->Queued_Bytes() == 0) Send_Next_Block(*client);
  };
  connect(socket, &QSslSocket::bytesWritten, client, block_left);
  connect(socket, &QSslSocket::encryptedBytesWritten, client, block_left);
  connect(socket, &QTcpSocket::disconnected, client, [this, client] { Disconnected(client); });
  connect(socket, &QTcpSocket::errorOccurred, client, [this, client](QAbstractSocket::SocketError error) {
    // A close by the workstation is an ordinary end, and Disconnected logs it.
    if (error != QAbstractSocket::RemoteHostClosedError)
      Log(QStringLiteral("SocketServerBgException ") + client->Socket()->errorString());
  });
  Log(QStringLiteral("Client Connected from ") + client->Peer_Address() + u':' + client->Peer_Port());
  if (On_Count_Changed) On_Count_Changed(Connected_Count());
  // Bytes that came with the handshake.
  if (socket->bytesAvailable() > 0) Handle_Data(*client);
}

void Ttcp_dm::Disconnected(Ttcp_dm_Client* client) {
  // Only the first call for a client gets past this line, so its port is cleared and its deletion
  // posted once.
  if (!clients_.removeOne(client)) return;
  {
    TMyThreadList<TTerminal_Rec>::ListGuard lock(Terminals_List);
    if (TTerminal_Rec* terminal = Find_Terminal(client->Who())) terminal->PORT = 0;
  }
  Log(QStringLiteral("Client ") + client->Peer_Address() + u':' + client->Peer_Port() + QStringLiteral(" disconnected"));
  if (On_Count_Changed) On_Count_Changed(Connected_Count());
  // Deleted later, not here: the signal comes from the client's own socket, and Handle_Data may
  // still be using the client further up the stack.
  client->deleteLater();
}

void Ttcp_dm::Close_Client(Ttcp_dm_Client& client) {
  client.Flush();  // what was sent before the close leaves first
  // Unlike abort(), this lets the socket send its waiting bytes before it closes.
  client.Socket()->disconnectFromHost();
}

int Ttcp_dm::Connected_Count() const {
  int n = 0;
  // A client dropped for a full send queue stays in the list until its posted abort has run, so
  // the list can be longer than this count.
  for (const Ttcp_dm_Client* client : clients_)
    if (client->Connected()) ++n;
  return n;
}

void Ttcp_dm::Log_Terminals() const {
  int ordinal = 0;
  for (const Ttcp_dm_Client* client : clients_) {
    if (!client->Connected()) continue;
    // The description, name and version are the workstation's own words.
    Log(QStringLiteral("Terminal (<b>") + Escape_Peer_Text(client->Description) + QStringLiteral("</b>, BIOS Name=<b>") +
        Escape_Peer_Text(client->Computer_Name()) + QStringLiteral("</b>) ") + QString::number(++ordinal) +
        QStringLiteral(") ") + client->Peer_Address() + QStringLiteral(": ") + client->Peer_Port() +
        QStringLiteral(" Ver: ") + Escape_Peer_Text(client->Program_Version));
  }
}

// --- receiving

void Ttcp_dm::Handle_Data(Ttcp_dm_Client& client) {
  // Both phases can meet in one piece. Take a piece with two text lines, the second "##READY", and
  // 10 more bytes: the first line is answered, the second sets Ready and stops the line loop, and
  // the 10 bytes go to the frame buffer. The connection is tested again before each request, since
  // handling one may have ended it.
  try {
    char piece[Read_Piece];
    qint64 n;
    while (client.Connected() && (n = client.Socket()->read(piece, Read_Piece)) > 0) {
      const auto* bytes = reinterpret_cast<const uint8_t*>(piece);
      if (client.Ready) {
        client.Frames.Append(bytes, static_cast<std::size_t>(n));
        TReq_Bytes rec;
        while (client.Connected() && client.Frames.Next_Request(rec)) Handle_Request(client, rec);
        continue;
      }
      client.Lines.Append(bytes, static_cast<std::size_t>(n));
      std::string line;
      TLine_Splitter::Result result = TLine_Splitter::Result::Need_More;
      // Ready is tested before the next line is cut; otherwise binary bytes after "##READY" would
      // be taken for text.
      while (!client.Ready && (result = client.Lines.Next_Line(line)) == TLine_Splitter::Result::Line)
        Handle_Line(client, QByteArray::fromStdString(line));
      if (client.Ready) {
        // The rest of this piece is the start of the binary phase.
        const std::string rest = client.Lines.Take_Rest();
        client.Frames.Append(reinterpret_cast<const uint8_t*>(rest.data()), rest.size());
        TReq_Bytes rec;
        while (client.Connected() && client.Frames.Next_Request(rec)) Handle_Request(client, rec);
      } else if (result == TLine_Splitter::Result::Overflow) {
        Log(QStringLiteral("Client line limit exceeded"));
        // abort() can run Disconnected at once, but the client is only marked for later deletion
        // there, so returning through this frame is still sound.
        client.Socket()->abort();
        return;
      }
    }
  } catch (const std::exception& e) {
    // An exception must not pass into Qt's event loop. It ends this round of reading, not the
    // connection.
    client.Log(Exception_Text(e));
  }
}

void Ttcp_dm::Handle_Line(Ttcp_dm_Client& client, QByteArray line) {
  // A new command ends a download still under way, so that no further file blocks follow its
  // answer.
  client.Abandon_Download();
  // Trailing blanks and control characters are no part of the command.
  while (!line.isEmpty() && static_cast<uint8_t>(line.back()) <= 0x20) line.chop(1);
  auto answer = [&client](const QString& text) { client.Write(text.toLatin1() + "\r\n"); };
  if (line == "GETFILELIST") {
    QStringList names;
    // The file is looked for at each request, so one that is absent now is left out of the list
    // though it stays registered.
    for (const Trecs_type& item : downloads_)
      if (item.kind == 0 && !item.path.isEmpty() && QFileInfo(item.path).isFile()) names << item.name;
    answer(QStringLiteral("LIST=") + names.join(u','));
    return;
  }
  if (line == "GETPARAMSLIST") {
    QStringList names;
    for (const Trecs_type& item : downloads_)
      if (item.kind == 1) names << item.name;
    answer(QStringLiteral("PARAMS=") + names.join(u','));
    return;
  }
  if (line == "##READY") {
    client.Log(QStringLiteral("Received ##READY from client ") + client.Peer_Address() + u':' + client.Peer_Port());
    // Handle_Data adds the bytes behind this line only after the return, so the binary phase
    // starts with those bytes alone.
    client.Frames.Clear();
    client.Ready = true;
    return;
  }
  // "setup.exe#VER" splits into the name "setup.exe" and the word "VER". A known name without '#'
  // ends in "-BAD_COMMAND", an unknown one in "-UNRECOGNIZED" whatever its word is.
  const int hash = line.indexOf('#');
  const QString name = QString::fromLatin1(hash < 0 ? line : line.left(hash));
  const QByteArray word = hash < 0 ? QByteArray() : line.mid(hash + 1);
  const Trecs_type* item = nullptr;
  for (const Trecs_type& candidate : downloads_)
    if (candidate.name == name) item = &candidate;
  if (item == nullptr) {
    answer(QStringLiteral("-UNRECOGNIZED"));
  } else if (hash >= 0 && word == "VER") {
    answer(QStringLiteral("VER=") + Version_Answer(*item));
  } else if (hash >= 0 && word == "GIVE" && item->kind == 1) {
    answer(item->name + u'=' + item->value);
  } else if (hash >= 0 && word == "GIVE" && !item->path.isEmpty()) {
    Start_Download(client, *item);
  } else {
    answer(QStringLiteral("-BAD_COMMAND"));
  }
}

QString Ttcp_dm::Version_Answer(const Trecs_type& item) const {
  // The fixed text comes before the file's own version. A parameter answers with its value; if
  // that is empty, its path is empty too and the answer is "0".
  if (!item.value.isEmpty()) return item.value;
  return File_Version_Text(item.path);
}

void Ttcp_dm::Start_Download(Ttcp_dm_Client& client, const Trecs_type& item) {
  auto file = std::make_unique<QFile>(item.path);
  if (!file->open(QIODevice::ReadOnly)) {
    Log(QStringLiteral("EFOpenError: ") + file->errorString());
    return;
  }
  client.Download_Path = item.path;
  client.Download_Done = false;
  // The public name, not the local path: the workstation takes only the name.
  if (!client.Write(item.name.toLatin1() + "\r\n" + QByteArray::number(file->size()) + "\r\n")) {
    client.Abandon_Download();
    return;
  }
  client.Download_Stream = std::move(file);
  // Sends the first block; the bytesWritten handlers set in Accept ask for the later ones.
  Send_Next_Block(client);
}

// A file of 10000 bytes goes out as 4096, 4096 and 1808, and the short block ends the download.
// One of 8192 bytes needs a third, empty read to end it. A read error or a refused write ends it
// as well.
void Ttcp_dm::Send_Next_Block(Ttcp_dm_Client& client) {
  if (client.Download_Stream == nullptr) {
    client.Abandon_Download();
    return;
  }
  const QByteArray block = client.Download_Stream->read(Block_Size);
  if (block.isEmpty() && client.Download_Stream->error() != QFileDevice::NoError)
    Log(QStringLiteral("EReadError: ") + client.Download_Stream->errorString());
  if ((!block.isEmpty() && !client.Write(block)) || block.size() < Block_Size) client.Abandon_Download();
}

// --- sending

bool Ttcp_dm::Is_Client_Ready(const Ttcp_dm_Client& client) {
  return client.Connected() && client.Ready && (!Settings.MULTI_USER || client.Logged_User != 0);
}

// The order matters: with MULTI_USER on, a session without an operator is refused before its
// administrator flag or its commands are looked at.
bool Ttcp_dm::Session_Allows(const Ttcp_dm_Client& client, int command_id) {
  if (!Settings.MULTI_USER) return true;
  if (client.Logged_User == 0) return false;
  return client.Logged_Admin || client.Allowed_Commands.count(command_id) > 0;
}

// Use the result at once: a later disconnect deletes the client, so the pointer must not be kept
// across turns of the event loop.
Ttcp_dm_Client* Ttcp_dm::Find_Client(const Who_Ref& who) const {
  for (Ttcp_dm_Client* client : clients_)
    if (Is_Client_Ready(*client) && client->Who() == who) return client;
  return nullptr;
}

// A client whose queue overflows here is aborted by a posted call, not inside Send_Rec, so that
// overflow does not change the list during the loop.
void Ttcp_dm::Send_Rec_To_All(const TSrv_Rec& rec) {
  for (Ttcp_dm_Client* client : clients_) {
    if (!Is_Client_Ready(*client)) continue;
    Log(QStringLiteral("Sending Mixed Rec type: ") + QString::number(rec.Type()));
    client->Send_Rec(rec);
  }
}

void Ttcp_dm::Send_Rec_To_Others(const TSrv_Rec& rec, const QString& address, const QString& port) {
  for (Ttcp_dm_Client* client : clients_) {
    // Address and port must both match for a session to be left out, so a second connection from
    // the same address still gets the record.
    if (!Is_Client_Ready(*client) || (client->Peer_Address() == address && client->Peer_Port() == port)) continue;
    Log(QStringLiteral("Sending Mixed Rec type: ") + QString::number(rec.Type()));
    client->Send_Rec(rec);
  }
}

bool Ttcp_dm::Send_Rec_To_Clients(const TSrv_Rec& rec, const Who_Ref& who, bool exclude) {
  bool sent = false;
  for (Ttcp_dm_Client* client : clients_) {
    if (!Is_Client_Ready(*client)) continue;
    const bool match = client->Who() == who;
    // With ready sessions A, B and C and who naming B, exclude sends to A and C, and without it B
    // alone gets the record. Address 0 switches this test off, so exclude then has no effect.
    if (who.IP != 0 && match == exclude) continue;
    client->Send_Rec(rec);
    sent = true;
    if (who.IP != 0 && !exclude) break;
  }
  return sent;
}

void Ttcp_dm::Send_Allowed_Commands(Ttcp_dm_Client& client, int32_t user_aa) {
  const std::vector<int32_t> ids = station_.Allowed_Commands(user_aa);
  // The set that Session_Allows checks is replaced before the records leave, and both come from
  // the same ids, so the server and the workstation work from one list.
  client.Allowed_Commands = std::set<int32_t>(ids.begin(), ids.end());
  for (const TSrv_Rec& rec : Encode_Allowed_Commands(user_aa, ids)) client.Send_Rec(rec);
}

void Ttcp_dm::Send_User_Energeies(int32_t user_aa) {
  for (Ttcp_dm_Client* client : clients_) {
    if (!Is_Client_Ready(*client) || client->Logged_User != user_aa) continue;
    Log(QStringLiteral("Sending USER_ENERGEIES for user No: ") + QString::number(user_aa));
    Send_Allowed_Commands(*client, user_aa);
    // Told after the session's new set is in place, so the station finds the new rights when it
    // asks Session_Allows.
    station_.Rights_Changed(client->Who());
  }
}

void Ttcp_dm::Refresh_User_Rights(int32_t user_aa) {
  for (Ttcp_dm_Client* client : clients_) {
    // Sessions that are not ready are refreshed too, unlike in Send_User_Energeies.
    if (client->Logged_User != user_aa) continue;
    const std::vector<int32_t> ids = station_.Allowed_Commands(user_aa);
    client->Allowed_Commands = std::set<int32_t>(ids.begin(), ids.end());
  }
}

void Ttcp_dm::Set_Handler(uint8_t code, THandler handler) {
  // A code beyond the table is ignored, and a second handler for the same code replaces the first.
  if (code < handlers_.size()) handlers_[code] = std::move(handler);
}

}  // namespace zento
