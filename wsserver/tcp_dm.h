#pragma once
// Ttcp_dm: the workstation server of the main station. It listens on the workstation
// port (inside TLS with the installation's link key unless CLI_TLS is 0), answers the
// text phase and hands out the offered files, cuts the request frames and dispatches
// them, guards the session (the link key, the PIN, the operator's login and rights) and
// sends the server records to one, some or all ready workstations. What one peer may hold
// of the station is bounded: its TLS handshake (ws_listener.h) and the bytes waiting to
// be sent to it (tcp_dm_client.h).
//
// Everything runs on the thread that owns it (the main thread).

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>

#include "core/rooms/who_ref.h"
#include "core/routines/log_throttle.h"
#include "wsserver/address_guard.h"
#include "wsserver/wire/request_decoders.h"
#include "wsserver/wire/srv_rec.h"
#include "wsserver/tcp_dm_client.h"
#include "wsserver/wire/wire_scan.h"
#include "wsserver/ws_listener.h"

class QSslPreSharedKeyAuthenticator;
class QSslSocket;

namespace zento {

class TWs_Station;

// One offered item of the text phase.
struct Trecs_type {
  QString path;   // the local file (empty for a parameter)
  QString value;  // a file's fixed version text (empty: read from the file); a parameter's value
  QString name;   // the public name
  int kind = 0;   // 0 file, 1 parameter
};

class Ttcp_dm : public QObject {
  Q_OBJECT

 public:
  // link_key: the pre-shared key of the TLS link (unused with CLI_TLS 0). station: what the
  // server asks of the station; it outlives the server.
  Ttcp_dm(TWs_Station& station, QByteArray link_key, QObject* parent = nullptr);
  ~Ttcp_dm() override;

  void Set_Log(TWs_Log log) { log_ = std::move(log); }
  void Set_Link_Key(const QByteArray& key) { link_key_ = key; }
  // The bounds of the TLS handshakes under way (taken at the next Open_Server) and of the
  // bytes waiting to be sent to one workstation (taken by the connections made after).
  void Set_Handshake_Limits(const TWs_Handshake_Limits& limits) { handshake_limits_ = limits; }
  void Set_Send_Queue_Limit(qint64 bytes) { send_queue_limit_ = bytes; }

  void Add_Download_File(const QString& path, const QString& version, const QString& name);
  void Add_Download_Param(const QString& name, const QString& value);
  const QList<Trecs_type>& Downloads() const { return downloads_; }

  // Listens on the CLI_PORT bind address with the given port, unless already listening.
  bool Open_Server(uint16_t port);
  // Closes every workstation connection, then the listening socket.
  void Close_Server();
  bool Listening() const;
  // The TLS handshakes under way, in all or from one address.
  int Handshakes_Under_Way() const;
  int Handshakes_Under_Way_From(uint32_t address) const;
  uint16_t Server_Port() const;
  QString Server_Address() const;
  // The state name the server label shows ("Listening", "Closed", ...).
  QString State_Name() const;

  void Log(const QString& text) const;

  // --- sending
  void Send_Rec_To_All(const TSrv_Rec& rec);
  void Send_Rec_To_Others(const TSrv_Rec& rec, const QString& address, const QString& port);
  // Address 0: every ready workstation; otherwise the matching one (first match only), or
  // with exclude every ready one but it. True when the record reached one.
  bool Send_Rec_To_Clients(const TSrv_Rec& rec, const Who_Ref& who, bool exclude);
  // The allowed commands (records 18) to every ready workstation of that operator.
  void Send_User_Energeies(int32_t user_aa);
  // The allowed commands of every session of that operator read again, nothing sent.
  void Refresh_User_Rights(int32_t user_aa);
  // Records 18 of the operator's allowed commands to one connection.
  void Send_Allowed_Commands(Ttcp_dm_Client& client, int32_t user_aa);

  int Connected_Count() const;
  void Log_Terminals() const;
  const QList<Ttcp_dm_Client*>& Clients() const { return clients_; }
  // Connected through the link key, "##READY" received and, with MULTI_USER, logged in.
  static bool Is_Client_Ready(const Ttcp_dm_Client& client);
  // The ready connection of that address and port, or none.
  Ttcp_dm_Client* Find_Client(const Who_Ref& who) const;
  // The session's right to a command: every right while MULTI_USER is off and for an
  // administrator, else the operator's allowed commands.
  static bool Session_Allows(const Ttcp_dm_Client& client, int command_id);

  // A request the session may not make: nothing is done, the refusal is logged with its
  // reason, and the workstation is answered "Access denied." (a key write: record 6
  // with result 0, so that a waiting key writer ends).
  void Deny_Request(Ttcp_dm_Client& client, const TReq_Bytes& rec, const QString& why);

  // The last part of the INIT data that the station sends after a hello went to that
  // workstation: a hello that came meanwhile asks for it once more.
  void INIT_Finished(const Who_Ref& who);

  // The handler of a request code (0..27) that this server does not answer itself.
  using THandler = std::function<void(Ttcp_dm_Client&, const TReq_Bytes&)>;
  void Set_Handler(uint8_t code, THandler handler);

  // Called with the number of connections after every accept and disconnect.
  std::function<void(int)> On_Count_Changed;
  // Called when the server starts listening.
  std::function<void()> On_Listening;

 private:
  void Accept(QSslSocket* socket);
  void Disconnected(Ttcp_dm_Client* client);
  void Handle_Data(Ttcp_dm_Client& client);
  void Handle_Line(Ttcp_dm_Client& client, QByteArray line);
  void Handle_Request(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Send_Next_Block(Ttcp_dm_Client& client);
  void Start_Download(Ttcp_dm_Client& client, const Trecs_type& item);
  QString Version_Answer(const Trecs_type& item) const;

  bool Gate_Allows(const Ttcp_dm_Client& client, const TReq_Bytes& rec) const;
  void Refuse_Request(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Hello(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Login(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Operators(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Session_Became_Ready(Ttcp_dm_Client& client);
  void Request_INIT(Ttcp_dm_Client& client);
  void Close_Client(Ttcp_dm_Client& client);
  void Note_Failure(uint32_t address);
  void Psk_Requested(QSslSocket* socket, QSslPreSharedKeyAuthenticator* authenticator);
  void Handshake_Ended(uint32_t address, TWs_Listener::TRefusal refusal, const QString& why);
  // The server's clock as the 32-bit tick of the log throttles.
  uint32_t Now_Tick() const;

  TWs_Station& station_;
  QByteArray link_key_;
  TWs_Log log_;
  bool destroying_ = false;
  QList<Trecs_type> downloads_;
  std::unique_ptr<TWs_Listener> listener_;
  QList<Ttcp_dm_Client*> clients_;
  std::array<THandler, REQ_HANDLER_COUNT> handlers_;
  TAddress_Guard guard_;
  QElapsedTimer clock_;
  TWs_Handshake_Limits handshake_limits_;
  qint64 send_queue_limit_ = Ws_Send_Queue_Limit;
  // Refusals a peer can repeat at will are logged once a minute.
  TLog_Throttle blocked_log_;
  TLog_Throttle address_full_log_;
  TLog_Throttle displaced_log_;
};

}  // namespace zento
