/*
 * Serves RADIUS on two UDP sockets, one for access requests and control datagrams and one for
 * accounting, using cached accounts and the settings from radius.ini and the database. A datagram
 * is read and parsed by receive, then sorted by code and sender; access requests are decided at
 * once, while accounting in the charged modes goes to a worker and is answered when its record is
 * stored. The mode, loaded_ and released_ together choose the path. Start binds the sockets before
 * the first load, and Stop waits for records in hand before it closes the sockets and ends the
 * worker.
 */
#include "authgate/radius_daemon.h"

#include "authgate/accounting_worker.h"
#include "authgate/radius_database.h"
#include "core/notices/radius_control.h"
#include "platform/cp1253.h"
#include "platform/thread_handover.h"

#include <QEventLoop>
#include <QStringDecoder>
#include <QTimer>
#include <QUdpSocket>

namespace zento::radius {

namespace {

// The number also tells logDump which list of attribute types to show.
constexpr int Auth_Port_Number = 1;  // "(UDP1)" in the log
constexpr int Acct_Port_Number = 2;  // "(UDP2)"

// These notes are UTF-8 and go through QString::fromUtf8 in answer. They serve the debug log only
// and are not part of the reply.
const char* const Note_Reject_All = "Απορρίπτονται όλοι - Reject";
const char* const Note_Accept_All = "Επιτρέπονται όλοι - Accept";
const char* const Note_Password_Accept = "Μετά από έλεγχο password - Accept";
const char* const Note_Password_Reject = "Μετά από έλεγχο password - Reject";

// Texts from the gateway: UTF-8 as RFC 2865 recommends, else the system's 8-bit code page.
QString fromGateway(const std::string& bytes) {
  // Stateless makes a sequence cut off at the end an error; otherwise the decoder would wait for
  // the rest in a further call.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  // The decoding happens when its result is turned into the QString above, so the error flag can
  // be asked only after that.
  if (!utf8.hasError()) return text;
  return Cp1253_Decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// Texts of control datagrams: our own senders write Windows-1253.
QString fromControl(const std::string& bytes) {
  return Cp1253_Decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// The size is passed along, so zero bytes inside the data do not end the string early.
std::string toBytes(const QByteArray& bytes) { return std::string(bytes.constData(), bytes.size()); }

DropKind dropKindOf(DropReason reason) {
  switch (reason) {
    case DropReason::Too_Short:
      return DropKind::Too_Short;
    case DropReason::Unexpected_Code:
      return DropKind::Wrong_Code;
    case DropReason::Bad_Authenticator:
      return DropKind::Bad_Authenticator;
    case DropReason::Bad_Message_Authenticator:
      return DropKind::Bad_Message_Authenticator;
    // Reasons without a case of their own, including ones added later, are counted as Malformed.
    default:
      return DropKind::Malformed;
  }
}

// "#,##0": thousands separated by commas.
QString withThousands(uint64_t value) {
  QString digits = QString::number(value);
  // Works from the right, so an insertion does not move the places still to come: 1234567 gets a
  // comma at 4, then at 1, and becomes 1,234,567. Up to three digits stay as they are.
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
  return digits;
}

bool hasAttribute(const TradiusAttr& packet, uint8_t type) {
  for (const Attribute& attribute : packet.attributes())
    if (attribute.type == type) return true;
  return false;
}

QByteArray addressBytes(const IPv4Bytes& address) {
  return QByteArray(reinterpret_cast<const char*>(address.data()), static_cast<qsizetype>(address.size()));
}

// Turns an IPv4-mapped IPv6 address (::ffff:a.b.c.d) into the plain IPv4 one. Senders and
// configured gateways both pass through here, because QHostAddress would otherwise find the two
// forms unequal.
QHostAddress plainAddress(const QHostAddress& address) {
  bool ipv4 = false;
  const quint32 value = address.toIPv4Address(&ipv4);
  return ipv4 ? QHostAddress(value) : address;
}

}  // namespace

// ini_ and log_hook_ are built from options_, not from the parameter, which has been moved from.
// The class must therefore declare options_ before them, since members are initialised in the
// order of declaration.
TTcpDaemon::TTcpDaemon(Options options, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      ini_(options_.programFolder + QStringLiteral("radius.ini")),
      log_hook_(options_.logHook) {
  clock_.start();
  // The log hook is already set here, so complaints about the file are logged even before Start.
  Read_Ini();
  auth_socket_ = std::make_unique<QUdpSocket>();
  acct_socket_ = std::make_unique<QUdpSocket>();
  connect(auth_socket_.get(), &QUdpSocket::readyRead, this, &TTcpDaemon::Auth_Data_Available);
  connect(acct_socket_.get(), &QUdpSocket::readyRead, this, &TTcpDaemon::Acct_Data_Available);
}

// Stop may have run before; a second call then finds no pending records and no worker, and closing
// a closed socket does nothing.
TTcpDaemon::~TTcpDaemon() { Stop(); }

// ----- settings, status, log

void TTcpDaemon::Read_Ini() {
  ini_.Read_Ini(settings_, options_.programFolder);
  // The secret is used as its UTF-8 bytes, prepared once here because receive needs it for parsing
  // each datagram.
  const QByteArray secret = settings_.secret.toUtf8();
  secret_.assign(secret.constData(), static_cast<size_t>(secret.size()));
  if (!ini_.lastError().isEmpty()) Log(LogLevel::Error, ini_.lastError());
  for (const QString& warning : ini_.warnings()) Log(LogLevel::Warning, warning);
  gateways_.clear();
  for (const QString& text : settings_.gatewayAddresses) {
    // A text that is no address gives a null QHostAddress; it is left out with a warning and the
    // other entries still count.
    const QHostAddress address(text);
    if (address.isNull())
      Log(LogLevel::Warning, QStringLiteral("radius.ini: not an address in GATEWAY, ignored: ") + text);
    else
      gateways_.append(plainAddress(address));
  }
}

// A failed write is only logged; the settings in memory stay in use.
void TTcpDaemon::Write_Ini() {
  ini_.Write_Ini(settings_);
  if (!ini_.lastError().isEmpty()) Log(LogLevel::Error, ini_.lastError());
}

void TTcpDaemon::Report_Status() {
  if (status_hook_) status_hook_(statusValue());
}

void TTcpDaemon::Log(LogLevel level, const QString& text) const {
  // The text has been built by the time it arrives here, so callers with costly debug texts, such
  // as logDump, ask debugLines() themselves first.
  if (!log_hook_ || (level == LogLevel::Debug && !debugLines())) return;
  log_hook_(level, text);
}

uint16_t TTcpDaemon::authPort() const {
  // Gives the port really bound, which differs from the configured one when that is 0 and the
  // system picks; 0 while the socket is not bound.
  return auth_socket_->state() == QAbstractSocket::BoundState ? auth_socket_->localPort() : 0;
}

uint16_t TTcpDaemon::acctPort() const {
  return acct_socket_->state() == QAbstractSocket::BoundState ? acct_socket_->localPort() : 0;
}

// Includes the drops whose log line was held back, since refuse counts before it decides about the
// line.
uint64_t TTcpDaemon::droppedTotal() const {
  uint64_t total = 0;
  for (uint64_t count : drops_) total += count;
  return total;
}

FbConnectParams TTcpDaemon::connectParams() const {
  return Radius_Connect_Params(settings_.databasePath, options_.embedded, settings_.databaseUser,
                               settings_.databasePassword);
}

// ----- start, stop, load

bool TTcpDaemon::Start(QString* error) {
  if (started_) return true;
  // Closes both sockets, because a failure at the second bind would leave the first port held and
  // the next Start could not bind it.
  auto failWith = [&](const QString& why) {
    auth_socket_->close();
    acct_socket_->close();
    if (error) *error = why;
    Log(LogLevel::Error, why);
    return false;
  };
  if (settings_.secret.isEmpty())
    return failWith(QStringLiteral("no RADIUS shared secret in %1 ([RADIUS] SECRET)").arg(ini_.filePath()));

  users_.clear();
  // Load_DB returns at once while loaded_ is set, so it has to be false for the accounts to be
  // read afresh.
  loaded_ = false;

  // An address or port given in the options wins over the one from the file.
  const QHostAddress bind_address(options_.bindAddress.value_or(settings_.bindAddress));
  if (bind_address.isNull())
    return failWith(QStringLiteral("not a local address to listen on: ") +
                    options_.bindAddress.value_or(settings_.bindAddress));
  const uint16_t auth_port = options_.authPort.value_or(settings_.authPort);
  const uint16_t acct_port = options_.acctPort.value_or(settings_.acctPort);
  // Not shared: a port that another program holds makes the start fail.
  if (!auth_socket_->bind(bind_address, auth_port, QAbstractSocket::DontShareAddress))
    return failWith(QStringLiteral("UDP port %1 cannot be opened: %2").arg(auth_port).arg(auth_socket_->errorString()));
  if (!acct_socket_->bind(bind_address, acct_port, QAbstractSocket::DontShareAddress))
    return failWith(QStringLiteral("UDP port %1 cannot be opened: %2").arg(acct_port).arg(acct_socket_->errorString()));

  started_ = true;
  stopping_ = false;
  // A failed load does not fail the start. The ports stay open, modes that need no accounts are
  // answered, and the retry timer tries again.
  Load_DB();
  Log(LogLevel::Info, QStringLiteral("Waiting for clients..."));
  if (debugLines()) Log(LogLevel::Info, QStringLiteral("every datagram and answer is logged (debug lines on)"));
  if (!loaded_) Log(LogLevel::Warning, QStringLiteral("Could not open DB..."));
  if (Radius_Control_Key_Field(settings_.controlKey).isEmpty())
    Log(LogLevel::Warning, QStringLiteral("the control key is not 16 characters long: control datagrams are refused"));
  Report_Status();
  if (!loaded_) {
    // The timer is made once and used again by later starts; connecting it each time would call
    // Retry_Load several times per timeout.
    if (!retry_timer_) {
      retry_timer_ = std::make_unique<QTimer>();
      retry_timer_->setSingleShot(true);
      connect(retry_timer_.get(), &QTimer::timeout, this, &TTcpDaemon::Retry_Load);
    }
    retry_timer_->start(options_.retryIntervalMs);
  }
  return true;
}

void TTcpDaemon::Retry_Load() {
  retry_timer_->stop();
  // A request may have loaded the database since the timer was set, or the daemon may have been
  // stopped.
  if (loaded_ || !started_) return;
  Load_DB();
  // The timer is single-shot and set again only after a try has ended, so a slow connection
  // attempt cannot overlap with the next. While the database is lent out, Load_DB refuses and the
  // timer simply goes on.
  if (!loaded_) retry_timer_->start(options_.retryIntervalMs);
}

void TTcpDaemon::Stop() {
  // The event loop below can deliver a second stop request while the first still waits; that call
  // must not close the sockets early.
  if (stopping_) return;
  stopping_ = true;
  if (retry_timer_) retry_timer_->stop();

  // Records in hand are stored and answered before the sockets close, unless the
  // database stays away (or is lent out) for longer than the wait.
  if (!pending_.isEmpty() && worker_ && !worker_->isPaused()) {
    // accountingStored empties pending_ while this loop runs. The loop ends when nothing is
    // pending or after stopDrainMs, whichever comes first.
    QEventLoop wait;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &wait, &QEventLoop::quit);
    QTimer poll;
    connect(&poll, &QTimer::timeout, &wait, [&] {
      if (pending_.isEmpty()) wait.quit();
    });
    deadline.start(options_.stopDrainMs);
    // The emptied list is noticed by polling, so the wait may last up to about 20 ms longer than
    // needed.
    poll.start(20);
    wait.exec();
    if (!pending_.isEmpty())
      Log(LogLevel::Warning, QStringLiteral("%1 accounting records not stored at stop; the gateway repeats them").arg(pending_.size()));
  }

  // Not earlier, because accountingStored sends its answers through the accounting socket during
  // the wait.
  auth_socket_->close();
  acct_socket_->close();
  endWorker();
  // An outcome that arrives after this finds no entry for its key and is ignored.
  pending_.clear();
  loaded_ = false;
  started_ = false;
  // Cleared last, so that the daemon can be started again. released_ is left alone: a start after
  // this still does not touch a database that is lent out.
  stopping_ = false;
}

bool TTcpDaemon::Load_DB() {
  if (loaded_) return true;
  // A database lent to a maintenance tool is not touched until it is taken back.
  if (released_) return false;
  // Filled apart from the members, so a failed load leaves the cached accounts and the settings as
  // they were.
  RadiusDatabaseContent content;
  QString why;
  if (!Load_Radius_Content(connectParams(), content, &why)) {
    // The retry timer tries again every few seconds: a failure is told when its reason
    // changes, not at every try.
    if (why != last_load_failure_) {
      last_load_failure_ = why;
      Log(LogLevel::Error, QString::fromUtf8("Δεν έγινε σύνδεση στη ΒΔ: ") + settings_.databasePath);
      Log(LogLevel::Error, why);
    }
    return false;
  }
  // Forgotten after a good load, so that the same failure is told again if it returns later.
  last_load_failure_.clear();
  users_ = std::move(content.users);
  // The main station's settings win over the file; what is out of range is told.
  if (content.mode) {
    // A mode missing from the database keeps the one from the file; a stored 7 would give
    // Default_Mode and a warning.
    if (*content.mode >= 0 && *content.mode <= 3) {
      settings_.mode = static_cast<int32_t>(*content.mode);
    } else {
      settings_.mode = Default_Mode;
      Log(LogLevel::Warning, QStringLiteral("INT_VARS INTER_TYPE=%1 is not an Internet mode (0 to 3): %2 (free "
                                            "Internet) is used")
                                 .arg(*content.mode)
                                 .arg(Default_Mode));
    }
  }
  // The last parameter is a reference into settings_, so a call changes the setting itself. A
  // value missing from the database leaves the file's setting, and a warning is given only when
  // clamping changed the number.
  auto timeout = [this](const std::optional<int64_t>& value, const char* name, uint16_t limit, uint16_t& kept) {
    if (!value) return;
    kept = Clamp_Timeout(*value, limit);
    if (kept != *value)
      Log(LogLevel::Warning, QStringLiteral("INT_VARS %1=%2 is outside 0 to %3 seconds: %4 is used")
                                 .arg(QLatin1String(name))
                                 .arg(*value)
                                 .arg(limit)
                                 .arg(kept));
  };
  timeout(content.sessionTimeout, "INTER_SESS", Max_Session_Timeout, settings_.sessionTimeout);
  timeout(content.idleTimeout, "INTER_IDLE", Max_Idle_Timeout, settings_.idleTimeout);
  Log(LogLevel::Info, QString::fromUtf8("Η βάση δεδομένων βρέθηκε και έγινε σύνδεση: ") + settings_.databasePath);
  loaded_ = true;
  // The load may have come from a request or a control datagram while the timer was still running.
  if (retry_timer_) retry_timer_->stop();
  Write_Ini();  // also brings a mode from the database outside 0..3 back to 1
  // Comes after the settings are final, because the mode decides whether the worker starts paused.
  makeWorker();
  Report_Status();
  return true;
}

// ----- the accounting worker

void TTcpDaemon::makeWorker() {
  // One worker serves from the first good load until Stop; it is not made anew in between.
  if (worker_) return;
  // Modes 2 and 3 are the charged ones that record accounting. In the others the worker exists but
  // waits, so a later change of mode only has to wake it.
  const bool paused = settings_.mode < 2 || released_;
  // The options may supply a worker of their own, which gets the same connection data and the same
  // paused state.
  worker_ = options_.makeWorker ? options_.makeWorker(connectParams(), paused)
                                : std::make_unique<TAccountingWorker>(connectParams(), paused);
  worker_->setMode(settings_.mode);
  // The worker reports from its own thread; the line is written on this one.
  connect(
      worker_.get(), &TAccountingWorker::report, this,
      [this](LogLevel level, const QString& text) { Queue_Call(this, [this, level, text] { Log(level, text); }); },
      Qt::DirectConnection);
  Log(LogLevel::Info, QStringLiteral("Thread created"));
  if (paused) Log(LogLevel::Info, QStringLiteral("Thread paused"));
}

void TTcpDaemon::adjustWorker() {
  if (!worker_) return;
  // The mode is passed on even when the worker stays paused, so it is right when work resumes.
  worker_->setMode(settings_.mode);
  // Accounting is recorded only in the charged modes, and never while the database is
  // lent out: a settings notice during a release leaves the worker paused.
  const bool run = settings_.mode >= 2 && !released_;
  // Pause and unpause are called only when the state really has to change, so repeated notices of
  // the same mode do nothing here.
  if (run && worker_->isPaused()) {
    worker_->Unpause_Acct();
  } else if (!run && !worker_->isPaused()) {
    if (!worker_->Pause_Acct()) Log(LogLevel::Warning, QStringLiteral("the accounting worker is still busy; it lets go when done"));
  }
}

void TTcpDaemon::endWorker() {
  if (!worker_) return;
  worker_.reset();  // ends the thread, paused or not, and waits for it
  Thread_Terminated();
}

void TTcpDaemon::Thread_Terminated() { Log(LogLevel::Info, QStringLiteral("Thread terminated")); }

// ----- receiving

QString TTcpDaemon::prefix(int port_number, const Sender& sender) const {
  return QStringLiteral("(UDP%1): %2:%3").arg(port_number).arg(sender.address.toString()).arg(sender.port);
}

// The text comes as a function, so it is built only when a line is really written. Intervals and
// counts are kept separately for each kind of drop, so a flood of one kind does not hide the first
// line of another.
void TTcpDaemon::refuse(DropKind kind, LogLevel level, const std::function<QString()>& line) {
  ++drops_[static_cast<int>(kind)];
  if (!log_hook_) return;
  // A gateway with a wrong secret, or anyone sending rubbish, may do so at full rate: the
  // journal gets the reason, not every datagram.
  RefusalLine& lines = refusal_lines_[static_cast<int>(kind)];
  const qint64 now = clock_.elapsed();
  // With an interval of 10000 ms and drops at 0, 4000 and 12000, the first is written, the second
  // only counted, and the third written with "and 1 more dropped". The logged flag lets the first
  // line through even when the clock has run for less than the interval.
  if (!debugLines() && lines.logged && now - lines.lastLineMs < options_.refusalLogIntervalMs) {
    ++lines.notLogged;
    return;
  }
  QString text = line();
  if (lines.notLogged > 0)
    text += QStringLiteral("\r    and %1 more dropped for this reason since the last such line").arg(lines.notLogged);
  lines.logged = true;
  lines.lastLineMs = now;
  lines.notLogged = 0;
  Log(level, text);
}

// An empty list sets no limit: requests are then taken from all senders.
bool TTcpDaemon::gatewayAllowed(const QHostAddress& address) const {
  return gateways_.isEmpty() || gateways_.contains(address);
}

// False means the socket has nothing more to read. True with an empty packet means a datagram was
// read but refused, and the caller goes on to the next.
bool TTcpDaemon::receive(QUdpSocket& socket, int port_number, Sender& sender, std::optional<TradiusAttr>& packet) {
  packet.reset();
  // Read until the socket has no more: asking first whether one waits would cost the
  // system a second call for every datagram.
  QHostAddress address;
  quint16 port = 0;
  const qint64 size = socket.readDatagram(receive_buffer_.data(), static_cast<qint64>(receive_buffer_.size()), &address, &port);
  if (size < 0) return false;
  // Set before the checks, so that the refusal lines can name the sender.
  sender.address = plainAddress(address);
  sender.port = port;
  // An empty datagram has size 0 and ends here too; it is not taken for the end of the queue.
  if (size < static_cast<qint64>(Header_Size)) {
    refuse(DropKind::Too_Short, LogLevel::Notice,
           [&] { return prefix(port_number, sender) + QStringLiteral(" [%1]").arg(size); });
    return true;
  }
  TradiusAttr parsed = TradiusAttr::parse(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(receive_buffer_.data()), static_cast<size_t>(size)),
      secret_);
  if (!parsed.Is_Valid()) {
    refuse(dropKindOf(parsed.dropReason()), LogLevel::Notice, [&] {
      return prefix(port_number, sender) + QStringLiteral("\r    not valid (%1) ").arg(parsed.code) +
             QString::fromStdString(std::string(dropReasonName(parsed.dropReason())));
    });
    return true;
  }
  packet = std::move(parsed);
  return true;
}

// The note is for the debug log alone; a null note writes no line.
void TTcpDaemon::answer(QUdpSocket& socket, const Sender& sender, const Bytes& reply, const char* note) {
  if (reply.empty()) return;
  socket.writeDatagram(reinterpret_cast<const char*>(reply.data()), static_cast<qint64>(reply.size()),
                       sender.address, sender.port);
  if (note && debugLines()) Log(LogLevel::Debug, QStringLiteral("Answer -> ") + QString::fromUtf8(note));
}

void TTcpDaemon::Auth_Data_Available() {
  Sender sender;
  std::optional<TradiusAttr> packet;
  // The socket has to be read until it is empty, because QUdpSocket does not signal readyRead
  // again while a datagram is left unread.
  while (!stopping_ && receive(*auth_socket_, Auth_Port_Number, sender, packet)) {  // stopping: the sockets close in a moment
    if (!packet) continue;
    if (packet->code != Code_Access_Request && packet->code != Code_Control) {
      refuse(DropKind::Wrong_Code, LogLevel::Notice, [&] {
        return prefix(Auth_Port_Number, sender) + QStringLiteral("\r    not valid (%1)").arg(packet->code);
      });
      continue;
    }
    // Control datagrams are judged by local origin and control key, before the gateway check, so
    // this computer need not be listed in GATEWAY.
    if (packet->code == Code_Control) {
      // The comparison with LocalHost relies on receive having turned mapped addresses into plain
      // IPv4.
      const TControl_Command command = Decode_Control(
          *packet, sender.address == QHostAddress(QHostAddress::LocalHost), toBytes(settings_.controlKey.toLatin1()));
      if (command.refusal == ControlRefusal::Not_Local) {
        refuse(DropKind::Control_Not_Local, LogLevel::Warning, [&] {
          return prefix(Auth_Port_Number, sender) + QStringLiteral("\r    not valid (251) not from this computer");
        });
        continue;
      }
      if (command.refusal == ControlRefusal::Bad_Key) {
        refuse(DropKind::Control_Bad_Key, LogLevel::Warning, [&] {
          return prefix(Auth_Port_Number, sender) + QStringLiteral("\r    not valid (251) wrong control key");
        });
        continue;
      }
      // Stands after the checks of origin and key, so the attributes of datagrams refused for
      // those reasons are not written to the log.
      logDump(Auth_Port_Number, sender, *packet);
      if (command.refusal == ControlRefusal::No_Value) {
        refuse(DropKind::Control_No_Value, LogLevel::Warning,
               [] { return QStringLiteral("control datagram without its command value, ignored"); });
        continue;
      }
      handleControl(command);
      continue;
    }
    // Checked before the dump and before the request is handled, so an unknown sender gets no
    // answer, not even a reject.
    if (!gatewayAllowed(sender.address)) {
      refuse(DropKind::Unknown_Gateway, LogLevel::Warning, [&] {
        return prefix(Auth_Port_Number, sender) + QStringLiteral("\r    not a configured gateway");
      });
      continue;
    }
    logDump(Auth_Port_Number, sender, *packet);
    handleAccessRequest(*packet, sender);
  }
}

void TTcpDaemon::Acct_Data_Available() {
  Sender sender;
  std::optional<TradiusAttr> packet;
  while (!stopping_ && receive(*acct_socket_, Acct_Port_Number, sender, packet)) {
    if (!packet) continue;
    // This port takes accounting requests only; a control datagram sent here is refused as a wrong
    // code.
    if (packet->code != Code_Accounting_Request) {
      refuse(DropKind::Wrong_Code, LogLevel::Notice, [&] {
        return prefix(Acct_Port_Number, sender) + QStringLiteral("\r    not valid (%1)").arg(packet->code);
      });
      continue;
    }
    if (!gatewayAllowed(sender.address)) {
      refuse(DropKind::Unknown_Gateway, LogLevel::Warning, [&] {
        return prefix(Acct_Port_Number, sender) + QStringLiteral("\r    not a configured gateway");
      });
      continue;
    }
    logDump(Acct_Port_Number, sender, *packet);
    handleAccountingRequest(*packet, sender);
  }
}

// ----- authentication

Bytes TTcpDaemon::timeoutAttributes() const {
  Bytes attributes;
  // A time-out of 0 sends no attribute at all, so the gateway is told no limit instead of a limit
  // of zero seconds.
  if (settings_.sessionTimeout != 0) appendIntAttribute(attributes, Type_Session_Timeout, settings_.sessionTimeout);
  if (settings_.idleTimeout != 0) appendIntAttribute(attributes, Type_Idle_Timeout, settings_.idleTimeout);
  return attributes;
}

bool TTcpDaemon::checkPassword(const TradiusAttr& packet, const QString& stored) const {
  // Tries the password as Windows-1253 first, the encoding of our own control senders.
  const QByteArray cp1253 = Cp1253_Encode(stored);
  if (packet.Check_Password(toBytes(cp1253))) return true;
  // A gateway may send what the guest typed as UTF-8.
  const QByteArray utf8 = stored.toUtf8();
  // For a plain ASCII password both encodings give the same bytes, and the second check is
  // skipped.
  return utf8 != cp1253 && packet.Check_Password(toBytes(utf8));
}

void TTcpDaemon::handleAccessRequest(const TradiusAttr& packet, const Sender& sender) {
  // Tested before released_, so mode 0 goes on rejecting while the database is lent out.
  if (settings_.mode == 0) {
    answer(*auth_socket_, sender, packet.Build_Reject(), Note_Reject_All);
    return;
  }
  // With the database lent out, guests are let in without a password check, as in mode 1, whatever
  // charged mode is set.
  if (settings_.mode == 1 || released_) {
    answer(*auth_socket_, sender, packet.Build_Accept(timeoutAttributes()), Note_Accept_All);
    return;
  }
  // Charged modes: no answer at all while the accounts cannot be read, so that the gateway
  // asks again or gives up.
  if (!loaded_ && !Load_DB()) return;
  // An unknown user and a wrong password lead to the same reject. The lookup uses the cache and
  // asks the database nothing.
  const std::optional<Tcache_data_type> account = users_.find(fromGateway(packet.userName));
  if (account && checkPassword(packet, account->password))
    answer(*auth_socket_, sender, packet.Build_Accept(timeoutAttributes()), Note_Password_Accept);
  else
    answer(*auth_socket_, sender, packet.Build_Reject(), Note_Password_Reject);
}

// ----- control datagrams

void TTcpDaemon::handleControl(const TControl_Command& command) {
  // Settings commands are carried out even when no accounts are loaded.
  if (!command.needsAccounts()) {
    controlSettings(command);
    return;
  }
  // Account notices change the cache; without it loaded they need the database, and
  // while the database is lent out the next load reads AUTH_NET anyway.
  if (!loaded_ && !Load_DB()) return;
  controlAccount(command);
}

void TTcpDaemon::controlSettings(const TControl_Command& command) {
  // Taken back: the database is ours again before the load below. A release never opens
  // the database it is about to lend out.
  if (command.action == ControlAction::Take_Back) released_ = false;
  // Has to come before the command is applied: Load_DB overwrites the mode and the time-outs with
  // the database's values and would undo a Set_Mode done earlier. If the load fails, the command
  // takes effect all the same.
  if (!loaded_ && command.value != static_cast<uint32_t>(settings_.mode) && command.action != ControlAction::Release)
    Load_DB();
  if (command.action == ControlAction::Set_Mode) {
    settings_.mode = command.mode;
    settings_.sessionTimeout = command.sessionTimeout;
    settings_.idleTimeout = command.idleTimeout;
    Report_Status();
    Write_Ini();
  } else if (command.action == ControlAction::Release) {
    // loaded_ and the cached accounts stay, so account notices can still change the cache during
    // the release.
    released_ = true;
    Log(LogLevel::Notice, QStringLiteral("database released"));
  } else if (command.action == ControlAction::Take_Back) {
    Log(LogLevel::Notice, QStringLiteral("database taken back"));
  }
  // Comes last because it reads the mode and released_ as set above: a release pauses the worker,
  // a take-back in a charged mode wakes it.
  adjustWorker();
}

void TTcpDaemon::controlAccount(const TControl_Command& command) {
  // The sender's bytes are Windows-1253, while a gateway may send UTF-8. Both become QString
  // before they reach the cache, so the names can be compared.
  const QString user_name = fromControl(command.userName);
  if (command.action == ControlAction::Add_Account) {
    // The line is written only when the cache reports that the call had an effect; the same holds
    // for a removal.
    if (users_.add(user_name, command.roomAa, fromControl(command.password)))
      Log(LogLevel::Info, QStringLiteral("account added: ") + user_name);
  } else if (command.action == ControlAction::Remove_Account) {
    if (users_.remove(user_name)) Log(LogLevel::Info, QStringLiteral("account removed: ") + user_name);
  }
}

// ----- accounting

void TTcpDaemon::handleAccountingRequest(const TradiusAttr& packet, const Sender& sender) {
  // A request without a session id is neither stored nor answered.
  if (packet.acctSessionId.empty()) return;
  // Acknowledged without being recorded, so the gateway does not go on repeating it.
  if (released_ || settings_.mode == 1) {
    answer(*acct_socket_, sender, packet.Build_Acct_Response(), nullptr);
    return;
  }
  // Mode 0 ends here without an answer; only modes 2 and 3 go on to store a record.
  if (settings_.mode < 2 || settings_.mode > 3) return;
  if (!loaded_ && !Load_DB()) return;
  if (!worker_) return;

  // A repeat of a request still being stored is answered with it.
  QByteArray key = sender.address.toString().toLatin1() + ':' + QByteArray::number(sender.port) + ':' +
                   QByteArray::number(packet.identifier) + ':';
  // The identifier is a single byte and soon comes round again. The authenticator tells a new
  // request with the same number from a repeat of the old one.
  key.append(reinterpret_cast<const char*>(packet.authenticator.data()),
             static_cast<qsizetype>(packet.authenticator.size()));
  // No second record and no second reply: the answer to the first request serves the repeat as
  // well.
  if (pending_.contains(key)) return;

  AcctRecord record;
  record.sessionId = QByteArray(packet.acctSessionId.data(), static_cast<qsizetype>(packet.acctSessionId.size()));
  record.userName = fromGateway(packet.userName);
  // A user not in the cache does not stop the record; it is stored with roomAa left at its
  // default.
  if (const std::optional<Tcache_data_type> account = users_.find(record.userName)) record.roomAa = account->AA;
  record.statusType = packet.acctStatusType;
  record.inputOctets = packet.inputBytes();
  record.outputOctets = packet.outputBytes();
  record.inputPackets = packet.acctInputPackets;
  record.outputPackets = packet.acctOutputPackets;
  record.sessionTime = packet.acctSessionTime;
  // The address is set only when the attribute really came, so a missing one is not recorded as if
  // it had been sent.
  if (hasAttribute(packet, Type_NAS_IP_Address)) record.nasAddress = addressBytes(packet.nasIpAddress);
  if (hasAttribute(packet, Type_Framed_IP_Address)) record.framedAddress = addressBytes(packet.framedIpAddress);

  // Built now, because the packet is gone by the time the worker reports its outcome.
  const Bytes reply = packet.Build_Acct_Response();
  // Entered before the record is queued, so that the outcome finds its entry however soon it
  // comes.
  pending_.insert(key, PendingAnswer{sender, QByteArray(reinterpret_cast<const char*>(reply.data()),
                                                        static_cast<qsizetype>(reply.size()))});
  worker_->Queue_Acct(std::move(record), this,
                      [this, key](AcctOutcome outcome) { accountingStored(key, outcome == AcctOutcome::Stored); });
}

void TTcpDaemon::accountingStored(const QByteArray& pending_key, bool stored) {
  const auto it = pending_.constFind(pending_key);
  // The entry is missing when Stop has already cleared the list.
  if (it == pending_.constEnd()) return;
  // Copied first, since erasing invalidates the iterator and the reply is still needed below.
  const PendingAnswer pending = *it;
  pending_.erase(it);
  // Silence makes the gateway repeat the request. The entry is already gone, so that repeat is
  // queued as a new record.
  if (!stored) {
    Log(LogLevel::Error, QStringLiteral("accounting record refused by the database: not answered"));
    return;
  }
  // An outcome may arrive when the socket is closed; the record is stored then, but there is
  // nothing to answer through.
  if (acct_socket_->state() == QAbstractSocket::BoundState)
    acct_socket_->writeDatagram(pending.reply, pending.sender.address, pending.sender.port);
}

// ----- log dump

void TTcpDaemon::logDump(int port_number, const Sender& sender, const TradiusAttr& packet) const {
  // Asked first because building the text is costly and this runs for each accepted datagram.
  if (!log_hook_ || !debugLines()) return;
  // Only listed types are shown. A type added to the switch below stays invisible until it is
  // entered here too.
  static const QList<uint8_t> auth_types = {1, 4, 5, 6, 8, 27, 28, 30, 31, 32, 61, 224};
  static const QList<uint8_t> acct_types = {1,  4,  5,  6,  8,  30, 31, 32, 40, 41, 42,
                                            43, 44, 45, 46, 47, 48, 49, 52, 53, 61};
  const QList<uint8_t>& shown = port_number == Auth_Port_Number ? auth_types : acct_types;
  QString text = prefix(port_number, sender) + QLatin1Char('\r') + QString::fromStdString(packet.Code_Name()) +
                 QStringLiteral("\rrad_attr: Code=%1, Id=%2").arg(packet.code).arg(packet.identifier);
  for (const Attribute& attribute : packet.attributes()) {
    if (!shown.contains(attribute.type)) continue;  // never the User-Password
    const std::span<const uint8_t> bytes = packet.value(attribute);
    const std::string raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::optional<uint32_t> number = packet.Attr_Int(attribute);
    // The value -1 lies outside the range of a 32-bit attribute, so the name functions can tell a
    // missing number from a real 0.
    const int64_t value = number ? int64_t{*number} : -1;
    QString shown_value;
    switch (attribute.type) {
      case Type_User_Name:
      case Type_Called_Station_Id:
      case Type_Calling_Station_Id:
      case Type_NAS_Identifier:
      case Type_Acct_Session_Id:
        shown_value = QLatin1Char('"') + fromGateway(raw) + QLatin1Char('"');
        break;
      case Type_NAS_IP_Address:
      case Type_Framed_IP_Address:
        // An address of another length is shown with an empty value, because the four bytes are
        // read without a further check.
        if (bytes.size() == 4)
          shown_value = QString::fromStdString(IP_To_Dotted(IPv4Bytes{bytes[0], bytes[1], bytes[2], bytes[3]}));
        break;
      case Type_Service_Type:
        shown_value = QString::fromStdString(TradiusAttr::Service_Type_Name(value));
        break;
      case Type_NAS_Port_Type:
        shown_value = QString::fromStdString(TradiusAttr::NAS_Port_Type_Name(value));
        break;
      case Type_Acct_Status_Type:
        shown_value = QString::fromStdString(TradiusAttr::Acct_Status_Name(value));
        break;
      case Type_Acct_Authentic:
        shown_value = QString::fromStdString(TradiusAttr::Acct_Authentic_Name(value));
        break;
      case Type_Acct_Terminate_Cause:
        shown_value = QString::fromStdString(TradiusAttr::Terminate_Cause_Name(value));
        break;
      case Type_Acct_Input_Octets:
      case Type_Acct_Output_Octets:
      case Type_Acct_Input_Packets:
      case Type_Acct_Output_Packets:
      case Type_Acct_Input_Gigawords:
      case Type_Acct_Output_Gigawords:
        if (number) shown_value = withThousands(*number);
        break;
      case Type_Acct_Session_Time:
        if (number) shown_value = QString::number(*number) + QStringLiteral("(sec) ");
        break;
      default:
        // When there is no number the value stays empty, but the attribute's name is still listed.
        if (number) shown_value = QString::number(*number);
        break;
    }
    // A '\r' parts the lines inside one log entry, so the whole dump goes to the hook in a single
    // call.
    text += QStringLiteral("\r    ") + QString::fromStdString(TradiusAttr::Attr_Name(attribute.type)) +
            QStringLiteral(": ") + shown_value;
  }
  Log(LogLevel::Debug, text);
}

}  // namespace zento::radius
