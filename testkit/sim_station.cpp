/*
 * Plays the server end of a link for one client at a time, over plain TCP or, when a key is given,
 * over TLS with that pre-shared key. take reads CR LF text lines and replies from answers until
 * ##READY, then cuts fixed-size binary requests out of the same buffer. An opening request replays
 * records_after_hello; others go to on_request and, when enabled, answerKeyRoad. Replies are built
 * with SimServerRecord and framed by its frame().
 */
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

// Offset 0 holds the type and the rest starts as zero. Offsets in the setters count from this
// byte, not from the start byte that frame() puts before it.
SimServerRecord::SimServerRecord(uint8_t type) : bytes_(Server_Record_Size, '\0') { bytes_[0] = char(type); }

SimServerRecord& SimServerRecord::u8(int offset, int value) {
  bytes_[offset] = char(value & 0xFF);
  return *this;
}

// Low byte first: 0x0123 becomes 23 01. Negative values go out in two's complement, so -1 fills
// the field with FF.
SimServerRecord& SimServerRecord::i16(int offset, int value) {
  for (int i = 0; i < 2; ++i) bytes_[offset + i] = char((value >> (8 * i)) & 0xFF);
  return *this;
}

SimServerRecord& SimServerRecord::i32(int offset, int64_t value) {
  for (int i = 0; i < 4; ++i) bytes_[offset + i] = char((value >> (8 * i)) & 0xFF);
  return *this;
}

SimServerRecord& SimServerRecord::f64(int offset, double value) {
  // The bits are copied into an integer so that the byte order comes from the shifts and not from
  // the host: 1.0 ends in F0 3F.
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) bytes_[offset + i] = char((bits >> (8 * i)) & 0xFF);
  return *this;
}

// A length byte followed by at most width bytes, so the field spans width + 1: offset 6 with width
// 16 covers 6 to 22. Behind a shorter text the old bytes stay.
SimServerRecord& SimServerRecord::str(int offset, int width, const QByteArray& text) {
  const QByteArray cut = text.left(width);
  bytes_[offset] = char(cut.size());
  for (int i = 0; i < cut.size(); ++i) bytes_[offset + 1 + i] = cut[i];
  return *this;
}

SimServerRecord& SimServerRecord::raw(int offset, const QByteArray& bytes) {
  for (int i = 0; i < bytes.size() && offset + i < bytes_.size(); ++i) bytes_[offset + i] = bytes[i];
  return *this;
}

QByteArray SimServerRecord::frame() const { return Start_Byte + bytes_ + End_Byte; }

SimServerRecord SimServerRecord::room(int sub_code, int32_t aa, int32_t number, int32_t twin_aa, int32_t parent_aa) {
  SimServerRecord rec(1);
  rec.u8(1, sub_code).i32(6, aa);
  // With sub code 4 only the type, the sub code and aa are filled in.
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
  // This suite belongs to TLS 1.2, hence the fixed protocol above; it authenticates by the shared
  // key, so no certificate is needed.
  config.setCiphers(QStringLiteral("ECDHE-PSK-CHACHA20-POLY1305"));
  socket->setSslConfiguration(config);
  connect(socket, &QSslSocket::preSharedKeyAuthenticationRequired, this,
          [this](QSslPreSharedKeyAuthenticator* authenticator) {
            // The identity is recorded but not compared: a client is turned away only if its key
            // differs.
            identities << QString::fromUtf8(authenticator->identity());
            authenticator->setPreSharedKey(key_);
          });
  // The socket becomes the client only after the handshake, so a failed attempt does not push out
  // the current one.
  connect(socket, &QSslSocket::encrypted, this, [this, socket] { take(socket); });
  connect(socket, &QSslSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError) {
    // Errors also come when an established link closes; only those before encryption count as
    // handshake failures.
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
    // The check keeps a late disconnect of a replaced socket from clearing its successor.
    if (client_ == socket) client_ = nullptr;
    socket->deleteLater();
  });
  connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
    if (socket != client_) return;
    pending_ += socket->readAll();
    // One read may hold several lines, or ##READY with binary requests right behind it, so the
    // loop runs until the buffer lacks a complete item.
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
      // A whole request is 225 bytes: start byte, 223 of record, end byte. Its end is found by
      // count, so marker values inside the record do not matter.
      if (pending_.size() < Request_Record_Size + 2) return;
      const QByteArray request = pending_.mid(1, Request_Record_Size);
      pending_.remove(0, Request_Record_Size + 2);
      requests << request;
      // The first request opens the exchange whatever its code. take does not empty requests, so a
      // new connection alone does not make its opening request the first again; code 0 does
      // trigger the replay.
      if (requests.size() == 1 || request[0] == 0) {
        if (!records_after_hello.isEmpty()) play(records_after_hello);
      } else {
        if (on_request) on_request(request);
        if (key_road.enabled) answerKeyRoad(request);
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
  // With 600 bytes and piece_size 256 the ticks send 256, 256 and 88, and the fourth ends the
  // timer. The socket is compared with client_ before use, so a stream for a replaced client
  // stops.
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

QList<QByteArray> SimStation::requestsOf(int code) const {
  QList<QByteArray> out;
  for (const QByteArray& request : requests)
    if (uint8_t(request[0]) == code) out << request;
  return out;
}

void SimStation::later(const QByteArray& record) {
  if (key_road.delay_ms <= 0) {
    write(record);
    return;
  }
  // The record goes to whichever client is attached when the delay ends.
  QTimer::singleShot(key_road.delay_ms, this, [this, record] { write(record); });
}

// Record 29 at raw offsets: the job's byte n is the record's byte n + 1.
SimServerRecord SimStation::keyJob(int phase, int index) const {
  SimServerRecord rec(29);
  // Byte 33 carries the full count only at index 1: in a job of 3, index 1 has 3 there and index 2
  // has 1, while byte 34 is 3 in both.
  rec.u8(1, phase).str(6, 16, job_tag_).u8(32, index).u8(33, index == 1 ? job_count_ : 1).u8(34, job_count_);
  rec.i32(57, 0x0123).u8(61, 1).i32(62, -1);
  return rec;
}

void SimStation::sendKeyJob(const QByteArray& tag, int count, int error_code) {
  // Tag and count are kept because answerKeyRoad builds the job's later records from them; a new
  // call replaces the running job.
  job_tag_ = tag;
  job_count_ = count;
  SimServerRecord rec = keyJob(1, 1);
  if (error_code != 0) rec.i32(68, error_code);
  write(rec.frame());
}

void SimStation::answerKeyRoad(const QByteArray& request) {
  // Reads low byte first by starting at the highest: 23 01 00 00 gives 0x0123. The cast to uint8_t
  // prevents sign extension from char.
  const auto i32 = [&request](int at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(request[at + i]);
    return int32_t(v);
  };
  switch (uint8_t(request[0])) {
    case 21: {
      const int sub = uint8_t(request[1]);
      if (sub == 3 && key_road.online >= 0) {
        SimServerRecord rec(29);
        // The request's bytes 1 to 222 are echoed at the same offsets first, and the setters then
        // overwrite single fields; the other order would lose them.
        rec.raw(1, request.mid(1, 222)).u8(1, 4).u8(66, key_road.online).i32(48, key_road.twin_aa);
        later(rec.frame());
      } else if (sub == 2 && key_road.online >= 0) {
        SimServerRecord rec(29);
        rec.raw(1, request.mid(1, 222)).u8(1, 4).u8(66, key_road.online);
        rec.i32(39, key_road.job_room_number).i32(44, key_road.job_room_aa).i32(48, key_road.twin_aa);
        rec.i32(62, key_road.job_key_type).i32(68, 0);
        later(rec.frame());
      } else if (sub == 6 || sub == 7) {
        key_road.job_answers.append({sub, i32(68)});
        const int index = uint8_t(request[32]);
        // Sub code 7 moves the job on: with a count of 3, index 1 brings record 2, and index 3
        // brings nothing more. Sub code 6 is noted in job_answers but sends no further record.
        if (sub == 7 && index < job_count_) later(keyJob(1, index + 1).u8(82, 'D').frame());
      }
      return;
    }
    case 4:
      // Each request takes the next number, 100 then 101; a value of 0 means no answer.
      if (key_road.next_serial != 0) later(SimServerRecord(4).i32(1, key_road.next_serial++).frame());
      return;
    case 2: {
      if (key_road.room_answer < 0) return;
      const int32_t room = i32(1);
      later(SimServerRecord(6).i32(1, room).u8(5, key_road.room_answer).frame());
      // The twin gets a record of its own with the same result, sent after the one for the
      // requested room.
      if (key_road.twin_aa != 0 && key_road.twin_answers)
        later(SimServerRecord(6).i32(1, key_road.twin_aa).u8(5, key_road.room_answer).frame());
      return;
    }
    case 5:
      if (key_road.key_data_answer >= 0)
        later(SimServerRecord(6).i32(1, i32(1)).u8(5, key_road.key_data_answer).frame());
      return;
    case 20:
      if (key_road.staff_result >= 0) later(SimServerRecord(28).u8(1, key_road.staff_result).i32(2, i32(5)).frame());
      return;
    default: return;
  }
}

void SimStation::write(const QByteArray& bytes) {
  if (client_) client_->write(bytes);
}

void SimStation::dropClient() {
  if (client_) client_->abort();
}

}  // namespace zento::testkit
