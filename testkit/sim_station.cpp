#include "testkit/sim_station.h"

#include <QSslCipher>
#include <QSslConfiguration>
#include <QSslPreSharedKeyAuthenticator>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <cstring>

namespace zento::testkit {

namespace {

constexpr int Server_Record_Size = 261;
constexpr int Request_Record_Size = 223;
constexpr char Start_Byte = char(0xEF);
constexpr char End_Byte = char(0xFE);

}  // namespace

SimServerRecord::SimServerRecord(uint8_t type) : bytes_(Server_Record_Size, '\0') { bytes_[0] = char(type); }

SimServerRecord& SimServerRecord::u8(int offset, int value) {
  bytes_[offset] = char(value & 0xFF);
  return *this;
}

SimServerRecord& SimServerRecord::i16(int offset, int value) {
  for (int i = 0; i < 2; ++i) bytes_[offset + i] = char((value >> (8 * i)) & 0xFF);
  return *this;
}

SimServerRecord& SimServerRecord::i32(int offset, int64_t value) {
  for (int i = 0; i < 4; ++i) bytes_[offset + i] = char((value >> (8 * i)) & 0xFF);
  return *this;
}

SimServerRecord& SimServerRecord::f64(int offset, double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) bytes_[offset + i] = char((bits >> (8 * i)) & 0xFF);
  return *this;
}

SimServerRecord& SimServerRecord::str(int offset, int width, const QByteArray& text) {
  const QByteArray cut = text.left(width);
  bytes_[offset] = char(cut.size());
  for (int i = 0; i < cut.size(); ++i) bytes_[offset + 1 + i] = cut[i];
  return *this;
}

QByteArray SimServerRecord::frame() const { return Start_Byte + bytes_ + End_Byte; }

SimServerRecord SimServerRecord::room(int sub_code, int32_t aa, int32_t number, int32_t twin_aa, int32_t parent_aa) {
  SimServerRecord rec(1);
  rec.u8(1, sub_code).i32(6, aa);
  if (sub_code == 4) return rec;
  rec.i32(10, twin_aa).i16(14, 0).i32(16, number).i16(33, 1).u8(66, 1);
  rec.i32(95, twin_aa != 0 ? 0x10 : 0);  // FAC1 flag 5: a twin
  rec.i32(140, -1).i32(144, -1);         // the IO image mask
  rec.i32(170, -1).i32(174, -1);
  rec.u8(187, 1).i32(188, parent_aa);
  return rec;
}

SimStation::SimStation(QByteArray link_key, QObject* parent) : QTcpServer(parent), key_(std::move(link_key)) {}

SimStation::~SimStation() { close(); }

bool SimStation::start() { return listen(QHostAddress::LocalHost, 0); }

void SimStation::incomingConnection(qintptr descriptor) {
  ++connections;
  if (key_.isEmpty()) {
    auto* socket = new QTcpSocket(this);
    socket->setSocketDescriptor(descriptor);
    take(socket);
    return;
  }
  auto* socket = new QSslSocket(this);
  QSslConfiguration config = QSslConfiguration::defaultConfiguration();
  config.setPeerVerifyMode(QSslSocket::VerifyNone);
  config.setProtocol(QSsl::TlsV1_2);
  config.setCiphers(QStringLiteral("ECDHE-PSK-CHACHA20-POLY1305"));
  socket->setSslConfiguration(config);
  connect(socket, &QSslSocket::preSharedKeyAuthenticationRequired, this,
          [this](QSslPreSharedKeyAuthenticator* authenticator) {
            identities << QString::fromUtf8(authenticator->identity());
            authenticator->setPreSharedKey(key_);
          });
  connect(socket, &QSslSocket::encrypted, this, [this, socket] { take(socket); });
  connect(socket, &QSslSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError) {
    if (!socket->isEncrypted()) ++handshake_failures;
  });
  socket->setSocketDescriptor(descriptor);
  socket->startServerEncryption();
}

void SimStation::take(QTcpSocket* socket) {
  if (client_) client_->abort();
  client_ = socket;
  pending_.clear();
  ready_ = false;
  connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
    if (client_ == socket) client_ = nullptr;
    socket->deleteLater();
  });
  connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
    if (socket != client_) return;
    pending_ += socket->readAll();
    for (;;) {
      if (!ready_) {
        const qsizetype end = pending_.indexOf("\r\n");
        if (end < 0) return;
        const QByteArray line = pending_.left(end);
        pending_.remove(0, end + 2);
        lines << line;
        if (line == "##READY") {
          ready_ = true;
          continue;
        }
        for (const QByteArray& piece : answers.value(line)) socket->write(piece);
        continue;
      }
      const qsizetype start = pending_.indexOf(Start_Byte);
      if (start < 0) {
        pending_.clear();
        return;
      }
      pending_.remove(0, start);
      if (pending_.size() < Request_Record_Size + 2) return;
      const QByteArray request = pending_.mid(1, Request_Record_Size);
      pending_.remove(0, Request_Record_Size + 2);
      requests << request;
      if (requests.size() == 1 || request[0] == 0) {
        if (!records_after_hello.isEmpty()) play(records_after_hello);
      } else if (on_request) {
        on_request(request);
      }
    }
  });
}

void SimStation::play(QByteArray stream) {
  if (!client_) return;
  if (piece_size <= 0) {
    client_->write(stream);
    return;
  }
  QTcpSocket* socket = client_;
  auto* timer = new QTimer(this);
  timer->setInterval(piece_delay_ms);
  connect(timer, &QTimer::timeout, this, [this, socket, timer, stream, at = qsizetype(0)]() mutable {
    if (socket != client_ || at >= stream.size()) {
      timer->deleteLater();
      timer->stop();
      return;
    }
    socket->write(stream.mid(at, piece_size));
    socket->flush();
    at += piece_size;
  });
  timer->start();
}

void SimStation::write(const QByteArray& bytes) {
  if (client_) client_->write(bytes);
}

void SimStation::dropClient() {
  if (client_) client_->abort();
}

}  // namespace zento::testkit
