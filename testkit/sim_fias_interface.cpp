#include "testkit/sim_fias_interface.h"

#include <cstring>

#include "testkit/sim_wait.h"

namespace zento::testkit {
namespace {

constexpr char Ifc_Frame_Start = char(0xDD);
constexpr char Ifc_Frame_End = char(0xEE);
constexpr int Frame_Length = 149;

uint8_t Sum(const SimFiasInterface::Bytes& record) {
  uint8_t sum = 0;
  for (std::size_t i = 1; i < record.size(); ++i) sum = uint8_t(sum + record[i]);
  return sum;
}

void Put_Text(SimFiasInterface::Bytes& r, int offset, int width, const QString& text) {
  const QByteArray bytes = text.toLatin1().left(width);
  r[std::size_t(offset)] = uint8_t(bytes.size());
  for (int i = 0; i < bytes.size(); ++i) r[std::size_t(offset + 1 + i)] = uint8_t(bytes[i]);
}

}  // namespace

int32_t SimFiasInterface::Record::int32(int offset) const {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | bytes[std::size_t(offset + i)];
  return int32_t(v);
}

double SimFiasInterface::Record::real(int offset) const {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | bytes[std::size_t(offset + i)];
  double d = 0;
  std::memcpy(&d, &v, sizeof d);
  return d;
}

QString SimFiasInterface::Record::text(int offset, int width) const {
  const int n = std::min<int>(bytes[std::size_t(offset)], width);
  return QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()) + offset + 1, n);
}

SimFiasInterface::SimFiasInterface(QObject* parent) : QObject(parent) {
  connect(&server_, &QTcpServer::newConnection, this, &SimFiasInterface::onConnection);
}

SimFiasInterface::~SimFiasInterface() { stop(); }

bool SimFiasInterface::listen(quint16 port) { return server_.listen(QHostAddress::LocalHost, port); }

void SimFiasInterface::stop() {
  server_.close();
  closePeer();
}

void SimFiasInterface::closePeer() {
  // Aborting runs the disconnected handler, which forgets the peer.
  QTcpSocket* peer = peer_;
  peer_.clear();
  if (peer) {
    peer->disconnect(this);
    peer->abort();
    peer->deleteLater();
  }
  buffer_.clear();
}

bool SimFiasInterface::connected() const { return peer_ && peer_->state() == QAbstractSocket::ConnectedState; }

QList<SimFiasInterface::Record> SimFiasInterface::receivedOf(int kind) const {
  QList<Record> out;
  for (const Record& r : received_)
    if (r.kind() == kind) out << r;
  return out;
}

QByteArray SimFiasInterface::frame(Bytes record) {
  record[0] = Sum(record);
  QByteArray out;
  out += Ifc_Frame_Start;
  out += QByteArray(reinterpret_cast<const char*>(record.data()), int(record.size()));
  out += Ifc_Frame_End;
  return out;
}

SimFiasInterface::Bytes SimFiasInterface::lr(const std::array<bool, 69>& flags) {
  Bytes r{};
  r[1] = 5;
  for (std::size_t i = 0; i < flags.size(); ++i) r[27 + i] = flags[i] ? 1 : 0;
  return r;
}

SimFiasInterface::Bytes SimFiasInterface::la() {
  Bytes r{};
  r[1] = 4;
  r[27] = 1;
  return r;
}

SimFiasInterface::Bytes SimFiasInterface::dr() {
  Bytes r{};
  r[1] = 6;
  return r;
}

SimFiasInterface::Bytes SimFiasInterface::re(int32_t db_aa, const QString& rn, bool door, bool exec, bool resend,
                                             const QString& ws) {
  Bytes r{};
  r[1] = 7;
  Put_Text(r, 10, 16, ws);
  for (int i = 0; i < 4; ++i) r[std::size_t(27 + i)] = uint8_t(uint32_t(db_aa) >> (8 * i));
  Put_Text(r, 31, 8, rn);
  r[44] = door;
  r[45] = exec;
  r[46] = resend;
  return r;
}

void SimFiasInterface::send(const Bytes& record) { sendRaw(frame(record)); }

void SimFiasInterface::sendRaw(const QByteArray& bytes) {
  if (!peer_) return;
  peer_->write(bytes);
  peer_->flush();
}

bool SimFiasInterface::waitConnected(int timeout_ms) {
  return simWaitUntil([this] { return connected(); }, timeout_ms);
}

bool SimFiasInterface::waitReceived(int count, int timeout_ms) {
  return simWaitUntil([this, count] { return received_.size() >= count; }, timeout_ms);
}

void SimFiasInterface::onConnection() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    ++accepted_;
    if (peer_) {  // one station at a time
      socket->abort();
      socket->deleteLater();
      continue;
    }
    peer_ = socket;
    connect(socket, &QTcpSocket::readyRead, this, &SimFiasInterface::onData);
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      if (peer_ == socket) peer_.clear();
      socket->deleteLater();
    });
  }
}

void SimFiasInterface::onData() {
  if (!peer_) return;
  buffer_ += peer_->readAll();
  // The station sends whole frames; anything else is counted and skipped byte by byte.
  while (!buffer_.isEmpty()) {
    if (buffer_[0] != Ifc_Frame_Start) {
      ++bad_frames_;
      buffer_.remove(0, 1);
      continue;
    }
    if (buffer_.size() < Frame_Length) break;
    Record r;
    std::memcpy(r.bytes.data(), buffer_.constData() + 1, r.bytes.size());
    if (buffer_[Frame_Length - 1] != Ifc_Frame_End || r.bytes[0] != Sum(r.bytes)) {
      ++bad_frames_;
      buffer_.remove(0, 1);
      continue;
    }
    received_ << r;
    buffer_.remove(0, Frame_Length);
  }
}

}  // namespace zento::testkit
