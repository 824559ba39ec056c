#pragma once
// The workstation's one connection to the main station's workstation server: TLS with
// the installation's link key (or the plain link of [SERVER] TLS 0, logged as unsafe at
// every connect), a reconnect every 2 s while it is closed, the refusal of a connection
// to itself, the text phase, the hello, and the record phase through the dispatcher.
// Without a link key nothing is tried. Main thread only; everything runs on socket
// events and timers.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

#include "workstation/record_dispatcher.h"
#include "workstation/text_phase.h"
#include "wsserver/wire/wire_sizes.h"

class QAbstractSocket;
class QHostInfo;
class QSslPreSharedKeyAuthenticator;

namespace zento::ws {

class TServer_Link : public QObject {
  Q_OBJECT

 public:
  explicit TServer_Link(QString program_folder, QObject* parent = nullptr);
  ~TServer_Link() override;

  // Timings (tests shorten them).
  int Reconnect_Ms = 2000;
  int Text_Phase_Timeout_Ms = 30000;
  // The name this workstation gives itself (the hello, the TLS identity).
  QString Computer_Name;

  // Connect_Label's text.
  std::function<void(const QString& text)> Show_State;
  // The session is in its record phase (the hello was sent).
  std::function<void()> Session_Started;
  // The session closed (after a failed connect too).
  std::function<void()> Session_Closed;
  // A new program copy was saved: hand over to the upgrader.
  std::function<void(const QString& new_program)> Start_Upgrader;

  TRecord_Dispatcher& Dispatcher() { return dispatcher_; }

  // Starts the reconnect timer; the first try follows at once.
  void Start();
  // Closes the link for good (the window closes): no reconnect follows.
  void Stop();
  // One reconnect tick (Timer1), also for tests.
  void Try_Connect();

  bool Connected() const;
  bool In_Record_Phase() const { return phase_ && phase_->Phase() == TText_Phase::TPhase::Records; }
  bool Reconnect_Active() const { return timer1_.isActive(); }
  // Sends a request (0xEF, the 223 bytes, 0xFE) while the record phase runs.
  bool Send_Request_Rec(const TReq_Bytes& request);
  // Request 0: the description (or the computer name), the version, the computer name.
  bool Send_Hello(bool no_init);

 private:
  void Connect_To(const QString& host);
  void Dns_Done(const QHostInfo& info);
  void On_Connected();
  void On_Data();
  void On_Closed();
  void On_Error();
  void Close_Socket();
  void Start_Timer1();
  void Log(const QString& text) const;
  void State(const QString& text) const;

  QString program_folder_;
  QByteArray link_key_;
  QTimer timer1_;
  QTimer text_timeout_;
  QPointer<QAbstractSocket> socket_;
  std::unique_ptr<TText_Phase> phase_;
  TRecord_Dispatcher dispatcher_;
  bool stopped_ = false;
  bool session_open_ = false;
  int dns_lookup_ = -1;
};

// Whether ADDR may be tried: no dot, more than three, or a valid dotted IPv4 address.
bool Server_Addr_Can_Be_Tried(const QString& addr);

}  // namespace zento::ws
