/*
 * Serves one station connection at a time: onData gathers bytes in pending_, cuts records out
 * between STX and ETX, and passes each decoded text to onRecord. That method follows the greeting
 * from LD through the LRs to LA, and greeting_lr_ and ls_repeats_ decide whether the closing LA
 * brings another LS or the PMS's own LA. Breaches of the order are noted in problems_ and the
 * dialogue goes on regardless. Replies leave through sendRecord, which drops them when no client
 * is attached.
 */
#include "testkit/sim_pms.h"

#include <QDateTime>
#include <QTimer>

#include <sys/socket.h>

#include "platform/cp1253.h"
#include "testkit/sim_wait.h"

namespace zento::testkit {
namespace {

constexpr char Start_Of_Text = '\x02';
constexpr char End_Of_Text = '\x03';

QString Stamp_Fields() {
  const QDateTime now = QDateTime::currentDateTime();
  return QStringLiteral("DA") + now.toString(QStringLiteral("yyMMdd")) + QStringLiteral("|TI") +
         now.toString(QStringLiteral("HHmmss")) + QLatin1Char('|');
}

}  // namespace

SimPms::SimPms(QObject* parent) : QObject(parent) {
  connect(&server_, &QTcpServer::newConnection, this, &SimPms::onConnection);
}

SimPms::~SimPms() {
  if (client_) client_->abort();
}

bool SimPms::listen(const QHostAddress& address, quint16 port) { return server_.listen(address, port); }

// Call it after listen(): before that there is no socket to set and the result is false.
bool SimPms::setReceiveBufferSize(int bytes) {
  if (!server_.isListening()) return false;
  return ::setsockopt(int(server_.socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) == 0;
}

void SimPms::pauseReading(bool paused) {
  reading_paused_ = paused;
  if (!client_) return;
  // Qt's own buffer would read on behind the pause: one byte keeps it from doing so.
  client_->setReadBufferSize(paused ? 1 : 0);
  // The readyRead for bytes that came during the pause has already passed, so without this call
  // they would lie unread until more arrived. The sender is no socket here, so onData lets the
  // call through.
  if (!paused) QTimer::singleShot(0, this, [this] { onData(); });
}

QByteArray SimPms::frame(const QString& text) { return Start_Of_Text + Cp1253_Encode(text) + End_Of_Text; }

QString SimPms::field(const QString& text, const QString& tag) {
  const QStringList tokens = text.split(QLatin1Char('|'));
  // Token 0 is the record id, so the search starts at 1: in "GI|RN101|" the tag RN gives "101".
  // The first match wins.
  for (qsizetype i = 1; i < tokens.size(); ++i)
    if (tokens[i].startsWith(tag)) return tokens[i].mid(tag.size());
  return QString();
}

QStringList SimPms::receivedIds() const {
  QStringList ids;
  for (const QString& text : received_) {
    const QString id = text.section(QLatin1Char('|'), 0, 0);
    ids << (id == QLatin1String("LR") ? id + QLatin1Char(' ') + field(text, QStringLiteral("RI")) : id);
  }
  return ids;
}

void SimPms::sendRecord(const QString& text) { sendRaw(frame(text)); }

void SimPms::sendRaw(const QByteArray& bytes) {
  if (!client_) return;
  client_->write(bytes);
  client_->flush();
}

void SimPms::closeClient() {
  if (client_) client_->close();
}

bool SimPms::waitFor(const std::function<bool()>& done, int timeout_ms) { return simWaitUntil(done, timeout_ms); }

void SimPms::onConnection() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    // The newest connection wins; received_ and problems_ carry on across connections, while the
    // buffer and the greeting state start afresh.
    if (client_) client_->abort();
    client_ = socket;
    ++connections_;
    pending_.clear();
    in_greeting_ = false;
    ls_repeats_ = 0;
    if (reading_paused_) socket->setReadBufferSize(1);
    connect(socket, &QTcpSocket::readyRead, this, &SimPms::onData);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    if (script.send_ls_on_accept) sendRecord(QStringLiteral("LS|") + Stamp_Fields());
  }
}

void SimPms::onData() {
  // A connection replaced meanwhile is not heard any more.
  if (auto* from = qobject_cast<QTcpSocket*>(sender()); from && from != client_) return;
  QTcpSocket* socket = client_;
  if (!socket || reading_paused_) return;
  pending_ += socket->readAll();
  while (true) {
    const qsizetype start = pending_.indexOf(Start_Of_Text);
    if (start < 0) {
      pending_.clear();
      return;
    }
    const qsizetype end = pending_.indexOf(End_Of_Text, start + 1);
    if (end < 0) {
      // An unfinished record stays from its STX on and is completed by a later read; whatever
      // stood before the STX is dropped.
      pending_.remove(0, start);
      return;
    }
    const QString text = Cp1253_Decode(pending_.mid(start + 1, end - start - 1));
    pending_.remove(0, end + 1);
    received_ << text;
    onRecord(text);
  }
}

void SimPms::onRecord(const QString& text) {
  const QString id = text.section(QLatin1Char('|'), 0, 0);
  if (!text.endsWith(QLatin1Char('|'))) problems_ << QStringLiteral("no closing bar: ") + text;
  if (id == QLatin1String("LS")) {
    if (in_greeting_) problems_ << QStringLiteral("LS inside a greeting");
    if (script.answer_ls) sendRecord(QStringLiteral("LS|") + Stamp_Fields());
  } else if (id == QLatin1String("LD")) {
    if (in_greeting_) problems_ << QStringLiteral("LD inside a greeting");
    in_greeting_ = true;
    greeting_lr_.clear();
  } else if (id == QLatin1String("LR")) {
    if (!in_greeting_) problems_ << QStringLiteral("LR outside a greeting: ") + text;
    const QString ri = field(text, QStringLiteral("RI"));
    greeting_lr_ << ri;
    if (expected_fl.contains(ri) && field(text, QStringLiteral("FL")) != expected_fl.value(ri))
      problems_ << QStringLiteral("LR %1 has FL %2, expected %3").arg(ri, field(text, QStringLiteral("FL")), expected_fl.value(ri));
  } else if (id == QLatin1String("LA")) {
    // An LA counts as the end of a greeting only after an LD; otherwise it is a keep-alive.
    if (!in_greeting_) {
      if (script.answer_keep_alive_la) sendRecord(QStringLiteral("LA|") + Stamp_Fields());
      return;
    }
    in_greeting_ = false;
    bool complete = true;
    for (const QString& ri : script.wanted_lr) complete = complete && greeting_lr_.contains(ri);
    // ls_repeats_ is reset per connection, not per greeting. With a maximum of 3, three incomplete
    // greetings are each met with LS, and a fourth goes on to the LA below.
    if (!complete && ls_repeats_ < script.max_ls_repeats) {
      ++ls_repeats_;
      sendRecord(QStringLiteral("LS|") + Stamp_Fields());
      return;
    }
    if (script.la_delay_ms < 0) return;
    QTimer::singleShot(script.la_delay_ms, this, [this] { sendRecord(QStringLiteral("LA|") + Stamp_Fields()); });
  } else if (in_greeting_) {
    problems_ << QStringLiteral("%1 inside a greeting").arg(id);
  }
}

}  // namespace zento::testkit
