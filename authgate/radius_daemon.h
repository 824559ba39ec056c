#pragma once
// TTcpDaemon, the working core of authgate: the RADIUS server that the hotel's gateway
// asks whether a guest may go online (authentication port, 1812) and to which it reports
// the traffic of each session (accounting port, 1813).
//
// Internet modes: 0 none (every Access-Request rejected, accounting unanswered), 1 free
// (every Access-Request accepted, accounting answered and not recorded), 2 and 3 charged
// by volume or time (user name and password checked against the accounts of AUTH_NET held
// in memory; accounting recorded through the accounting worker and answered only once
// stored). Accepts carry Session-Timeout and Idle-Timeout when they are not 0.
//
// Control datagrams (code 251) from programs on this computer arrive on the
// authentication port: they are obeyed only from 127.0.0.1 and only when their
// authenticator field holds the configured control key. They add or remove a cached
// account, set the mode and time-outs, or lend the database to a maintenance tool
// (release) and take it back; while released every Access-Request outside mode 0 is
// accepted and accounting is answered unrecorded.
//
// Without a database at start the daemon still answers what needs none (modes 0 and 1,
// released) and tries the load again every 5000 ms; a datagram that needs the database
// tries a load too. Datagrams that fail a check are dropped, counted by reason, and never
// answered.
//
// Log lines: the start, the database's state, the settings it corrects, refusals and
// errors. A line for every datagram and answer (the packet dumps) is a debug line, made
// only when asked for ([RADIUS] VERBOSE=1 in radius.ini, or Options::verbose): at a
// gateway's rate it would flood the journal and slow the service. Refused datagrams are
// logged by reason: the first at once, then at most one line per interval that counts the
// ones in between (every one while verbose).
//
// Everything runs on the thread that made the daemon (its event loop owns the sockets and
// the retry timer), except the accounting worker, which is a thread of its own.

#include "authgate/control_command.h"
#include "authgate/radius_ini.h"
#include "authgate/radius_log.h"
#include "authgate/radius_packet.h"
#include "authgate/user_cache.h"
#include "database/fb/fb_connect_params.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QTimer;
class QUdpSocket;

namespace zento::radius {

class TAccountingWorker;
struct AcctRecord;

// Why the daemon dropped a datagram without answering.
enum class DropKind {
  Too_Short,                  // fewer than 20 bytes
  Malformed,                  // length field or attribute lengths wrong
  Bad_Authenticator,          // Accounting-Request authenticator does not match the secret
  Bad_Message_Authenticator,  // Message-Authenticator wrong
  Wrong_Code,                 // a code this port does not serve
  Unknown_Gateway,            // gateway addresses are configured and the sender is none of them
  Control_Not_Local,          // control datagram from another address than 127.0.0.1
  Control_Bad_Key,            // control datagram without the configured key
  Control_No_Value,           // settings control datagram without its command value
  Count_
};
constexpr int Drop_Kind_Count = static_cast<int>(DropKind::Count_);

class TTcpDaemon : public QObject {
  Q_OBJECT

 public:
  using Log_Hook = std::function<void(LogLevel level, const QString& text)>;
  // (16 when not loaded, else 0) + mode.
  using Status_Hook = std::function<void(int status)>;

  struct Options {
    QString programFolder;  // with a trailing separator: "radius.ini" and the default database
    bool embedded = true;   // open a plain database path in this process (else via the server)
    // Port overrides (tests, benchmarks); 0 picks a free port. Unset: radius.ini's.
    std::optional<uint16_t> authPort;
    std::optional<uint16_t> acctPort;
    std::optional<QString> bindAddress;
    int retryIntervalMs = 5000;
    // The longest wait of Stop for records that are still being stored.
    int stopDrainMs = 10000;
    // Makes the accounting worker (tests shorten its waits); empty: the worker as it is.
    std::function<std::unique_ptr<TAccountingWorker>(const FbConnectParams&, bool paused)> makeWorker;
    // Where the log lines go from construction on (the reading of "radius.ini" logs too);
    // none: nowhere.
    Log_Hook logHook;
    // Debug lines (every datagram and answer) whatever radius.ini says.
    bool verbose = false;
    // The shortest time between two lines of one refusal reason (every refusal is logged
    // while debug lines are on).
    int refusalLogIntervalMs = 60000;
  };

  // Reads "radius.ini" and makes both sockets; opens nothing.
  explicit TTcpDaemon(Options options, QObject* parent = nullptr);
  // Stops first when started.
  ~TTcpDaemon() override;

  void setLogHook(Log_Hook hook) { log_hook_ = std::move(hook); }
  void setStatusHook(Status_Hook hook) { status_hook_ = std::move(hook); }

  // Rebuilds the account cache, loads, opens both sockets and, when the load failed,
  // starts the retry timer. False (nothing left open) when a socket cannot be opened or
  // no shared secret is configured; `error` says why.
  bool Start(QString* error = nullptr);
  // Stops the retry timer and takes no more datagrams, waits (at most stopDrainMs) for
  // the accounting records in hand to be stored and answered, closes both sockets and ends
  // the worker. Not loaded afterwards; the released state stays.
  void Stop();
  // Reads accounts and settings from the database when not loaded yet.
  bool Load_DB();

  bool isStarted() const { return started_; }
  bool isLoaded() const { return loaded_; }
  bool isReleased() const { return released_; }
  int32_t mode() const { return settings_.mode; }
  uint16_t sessionTimeout() const { return settings_.sessionTimeout; }
  uint16_t idleTimeout() const { return settings_.idleTimeout; }
  const RadiusSettings& settings() const { return settings_; }
  const UserCache& users() const { return users_; }
  TAccountingWorker* worker() const { return worker_.get(); }
  // The ports the sockets are bound to (0 while closed).
  uint16_t authPort() const;
  uint16_t acctPort() const;
  uint64_t dropCount(DropKind kind) const { return drops_[static_cast<int>(kind)]; }
  uint64_t droppedTotal() const;
  // Accounting-Requests waiting for their record to be stored.
  int pendingAccounting() const { return static_cast<int>(pending_.size()); }

  // The status value the status hook receives.
  int statusValue() const { return (loaded_ ? 0 : 16) + settings_.mode; }
  // Debug lines are made and logged (Options::verbose or VERBOSE in radius.ini).
  bool debugLines() const { return options_.verbose || settings_.verbose; }

 private:
  struct Sender {
    QHostAddress address;
    uint16_t port = 0;
  };
  struct PendingAnswer {
    Sender sender;
    QByteArray reply;
  };
  // The lines of one refusal reason.
  struct RefusalLine {
    bool logged = false;
    qint64 lastLineMs = 0;
    uint64_t notLogged = 0;  // refusals since that line
  };

  void Read_Ini();
  void Write_Ini();
  void Report_Status();
  void Log(LogLevel level, const QString& text) const;
  void Retry_Load();
  void Thread_Terminated();

  void Auth_Data_Available();
  void Acct_Data_Available();
  // Takes the next datagram of the socket and makes the checks both ports make: false when
  // none waits; else `packet` is the packet when it may be handled, none when it was dropped.
  bool receive(QUdpSocket& socket, int port_number, Sender& sender, std::optional<TradiusAttr>& packet);
  bool gatewayAllowed(const QHostAddress& address) const;
  // Counts a dropped datagram and logs it by the rule of refusals; `line` is made only
  // when it is logged.
  void refuse(DropKind kind, LogLevel level, const std::function<QString()>& line);
  // `note` (UTF-8) goes to the debug log with the answer.
  void answer(QUdpSocket& socket, const Sender& sender, const Bytes& reply, const char* note);

  void handleAccessRequest(const TradiusAttr& packet, const Sender& sender);
  void handleControl(const TControl_Command& command);
  void controlSettings(const TControl_Command& command);
  void controlAccount(const TControl_Command& command);
  void handleAccountingRequest(const TradiusAttr& packet, const Sender& sender);
  void accountingStored(const QByteArray& pending_key, bool stored);
  Bytes timeoutAttributes() const;
  bool checkPassword(const TradiusAttr& packet, const QString& stored) const;

  void makeWorker();
  // Runs the worker in the charged modes while the database is not lent out, else holds it.
  void adjustWorker();
  void endWorker();
  FbConnectParams connectParams() const;

  QString prefix(int port_number, const Sender& sender) const;
  void logDump(int port_number, const Sender& sender, const TradiusAttr& packet) const;

  Options options_;
  RadiusIni ini_;
  RadiusSettings settings_;
  std::unique_ptr<QUdpSocket> auth_socket_;
  std::unique_ptr<QUdpSocket> acct_socket_;
  std::unique_ptr<TAccountingWorker> worker_;
  std::unique_ptr<QTimer> retry_timer_;
  Log_Hook log_hook_;
  Status_Hook status_hook_;
  UserCache users_;
  QList<QHostAddress> gateways_;
  bool started_ = false;
  bool loaded_ = false;
  bool released_ = false;
  bool stopping_ = false;
  // Why the last load failed: the same reason is logged once, not at every retry.
  QString last_load_failure_;
  std::array<uint64_t, Drop_Kind_Count> drops_{};
  std::array<RefusalLine, Drop_Kind_Count> refusal_lines_{};
  // The shared secret as the packets use it (UTF-8), and the buffer every datagram is read
  // into: what one read takes; longer datagrams are cut (and then fail the length check).
  std::string secret_;
  std::array<char, 4296> receive_buffer_{};
  QElapsedTimer clock_;
  // Accounting-Requests handed to the worker, by sender, identifier and authenticator, so
  // that a repeat of one still in hand is not queued twice.
  QHash<QByteArray, PendingAnswer> pending_;
};

}  // namespace zento::radius
