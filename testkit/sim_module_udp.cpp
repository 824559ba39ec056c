/*
 * Plays the module's UDP side. A datagram is classified by its port, length and leading bytes,
 * stored with its sender, and passed to handle(), which records it, emits queried and then answers
 * according to the configured behaviour. Pin setup writes and I/O datagrams change the state that
 * later replies report. Both discovery sockets feed the same path and answer through the socket
 * bound to the module's own address.
 */
#include "testkit/sim_module_udp.h"

#include "testkit/sim_wait.h"

#include <QNetworkDatagram>

namespace zento::testkit {
namespace {

constexpr int Pin_Record_Size = 126;
constexpr auto Shared = QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint;

// 00 00 00 <code>, the head of every discovery-port datagram.
bool hasHead(const QByteArray& bytes, uint8_t code) {
  return bytes.size() >= 4 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0 &&
         static_cast<uint8_t>(bytes[3]) == code;
}

// The length counts as much as the head: an F6 query with a fifth byte is Other, and so is a C7
// write that is not exactly 130 bytes long.
SimModuleQuery discoveryKind(const QByteArray& bytes) {
  if (bytes.size() == 4 && hasHead(bytes, 0xF6)) return SimModuleQuery::Mac_Query;
  if (bytes.size() == 4 && hasHead(bytes, 0xE7)) return SimModuleQuery::Pin_Setup_Request;
  if (bytes.size() == 4 + Pin_Record_Size && hasHead(bytes, 0xC7)) return SimModuleQuery::Pin_Setup_Write;
  return SimModuleQuery::Other;
}

}  // namespace

SimModuleUdp::SimModuleUdp(const SimModuleOptions& options, QObject* parent)
    : QObject(parent), options_(options), pin_record_(requiredPinRecord()) {
  connect(&discovery_, &QUdpSocket::readyRead, this, [this] { readDiscovery(&discovery_, false); });
  connect(&broadcast_, &QUdpSocket::readyRead, this, [this] { readDiscovery(&broadcast_, true); });
  connect(&gpio_, &QUdpSocket::readyRead, this, &SimModuleUdp::readGpio);
}

SimModuleUdp::~SimModuleUdp() { close(); }

bool SimModuleUdp::open(QString* error) {
  // Starting from closed sockets lets open() be called again. A failed bind closes those already
  // bound, so the module is either fully open or closed.
  close();
  const auto failed = [&](QUdpSocket& socket, const QString& what) {
    if (error != nullptr) *error = what + QStringLiteral(": ") + socket.errorString();
    close();
    return false;
  };
  if (!discovery_.bind(options_.address, options_.discovery_port, Shared))
    return failed(discovery_, QStringLiteral("discovery port"));
  if (!gpio_.bind(options_.address, options_.gpio_port, Shared)) return failed(gpio_, QStringLiteral("GPIO port"));
  if (options_.hear_broadcast && !broadcast_.bind(QHostAddress::Broadcast, options_.discovery_port, Shared))
    return failed(broadcast_, QStringLiteral("broadcast"));
  return true;
}

void SimModuleUdp::close() {
  discovery_.close();
  broadcast_.close();
  gpio_.close();
}

// The enum value is the index: silent_ has five places, one per SimModuleQuery, and must grow with
// the enum.
void SimModuleUdp::setSilent(SimModuleQuery kind, bool silent) { silent_[static_cast<size_t>(kind)] = silent; }

// Cuts or zero-fills to 126 bytes, so that the pin setup reply keeps its 130 bytes whatever the
// caller passes.
void SimModuleUdp::setPinRecord(const QByteArray& record) {
  pin_record_ = record.left(Pin_Record_Size);
  pin_record_.append(QByteArray(Pin_Record_Size - pin_record_.size(), '\0'));
}

QByteArray SimModuleUdp::requiredPinRecord() {
  QByteArray record(Pin_Record_Size, '\0');
  record[0] = 5;
  record[1] = 7;
  record[2] = 9;
  record[125] = 1;
  return record;
}

// --- Replies ---

QByteArray SimModuleUdp::discoveryReply() const {
  QByteArray bytes(30, '\0');
  bytes[0] = static_cast<char>(options_.module_type);
  bytes[3] = static_cast<char>(0xF7);
  bytes[6] = static_cast<char>(options_.firmware_low);
  bytes[7] = static_cast<char>(options_.firmware_high);
  // Most significant byte first: MAC 0x020000000001 fills bytes 24..29 with 02 00 00 00 00 01.
  for (int i = 0; i < 6; ++i) bytes[24 + i] = static_cast<char>((options_.mac >> (8 * (5 - i))) & 0xFF);
  return bytes;
}

QByteArray SimModuleUdp::pinSetupReply() const {
  QByteArray bytes(4, '\0');
  bytes[3] = static_cast<char>(0xD7);
  return bytes + pin_record_;
}

// Outputs 1..8 go into byte 1 and 9..14 into the low six bits of byte 2; bytes 3 and 4 stay zero.
QByteArray SimModuleUdp::ioAnswer() const {
  QByteArray bytes(5, '\0');
  bytes[0] = 0x1B;
  bytes[1] = static_cast<char>(outputs_ & 0xFF);
  bytes[2] = static_cast<char>((outputs_ >> 8) & 0x3F);
  return bytes;
}

// --- Receiving ---

void SimModuleUdp::readDiscovery(QUdpSocket* socket, bool broadcast) {
  // Reads until nothing is pending, because readyRead is not emitted again for datagrams left
  // unread.
  while (socket->hasPendingDatagrams()) {
    const QNetworkDatagram in = socket->receiveDatagram();
    Datagram d{discoveryKind(in.data()), in.data(), in.senderAddress(), static_cast<quint16>(in.senderPort()),
               broadcast, std::chrono::steady_clock::now()};
    handle(d, &discovery_);
  }
}

void SimModuleUdp::readGpio() {
  while (gpio_.hasPendingDatagrams()) {
    const QNetworkDatagram in = gpio_.receiveDatagram();
    const QByteArray bytes = in.data();
    // The exact length also guarantees that handle() can index bytes 1 to 6.
    const bool io_state = bytes.size() == 9 && bytes[0] == 0x1B;
    Datagram d{io_state ? SimModuleQuery::Io_State : SimModuleQuery::Other, bytes, in.senderAddress(),
               static_cast<quint16>(in.senderPort()), false, std::chrono::steady_clock::now()};
    handle(d, &gpio_);
  }
}

void SimModuleUdp::handle(const Datagram& d, QUdpSocket* reply_socket) {
  // Recorded before the silence check, so unanswered queries count in receivedCount and
  // waitForQueries too.
  received_.append(d);
  // A directly connected slot runs before the answer is chosen and can still change it for this
  // very query.
  emit queried(d.kind);
  if (silent_[static_cast<size_t>(d.kind)]) return;
  switch (d.kind) {
    case SimModuleQuery::Mac_Query:
      reply(reply_socket, discoveryReply(), d);
      break;
    case SimModuleQuery::Pin_Setup_Request:
      reply(reply_socket, pinSetupReply(), d);
      break;
    case SimModuleQuery::Pin_Setup_Write: {
      // discoveryKind has checked the length, so exactly 126 bytes remain after the head.
      pin_record_ = d.bytes.mid(4);
      ++restarts_;
      QByteArray ack(4, '\0');
      ack[3] = static_cast<char>(0xB7);
      reply(reply_socket, ack, d);
      break;
    }
    case SimModuleQuery::Io_State: {
      // Silent and Refuse both leave before the outputs are touched.
      if (io_answer_ == SimIoAnswer::Silent) break;
      if (io_answer_ == SimIoAnswer::Refuse) {
        reply(reply_socket, QByteArray(1, static_cast<char>(0xFF)), d);
        break;
      }
      // Outputs 1..8 in bytes 1 and 5, output 9 in bit 0 of bytes 2 and 6.
      const auto byte = [&](int i) { return static_cast<uint16_t>(static_cast<uint8_t>(d.bytes[i])); };
      // One bit per existing output: 3 outputs give 0x07, 9 give 0x1FF. Mask bits for outputs the
      // module lacks are dropped.
      const uint16_t present = static_cast<uint16_t>((1u << outputCount()) - 1);
      const uint16_t mask = static_cast<uint16_t>((byte(1) | ((byte(2) & 1) << 8)) & present);
      const uint16_t states = static_cast<uint16_t>(byte(5) | ((byte(6) & 1) << 8));
      // Only masked outputs change. With 3 outputs, old states 0x06, mask 0x0D and new states
      // 0x09, the mask becomes 0x05 and the result 0x03: output 1 goes on, 3 goes off, and 2 is
      // kept.
      outputs_ = static_cast<uint16_t>((outputs_ & ~mask) | (states & mask));
      reply(reply_socket, ioAnswer(), d);
      break;
    }
    case SimModuleQuery::Other:
      break;
  }
}

void SimModuleUdp::reply(QUdpSocket* socket, const QByteArray& bytes, const Datagram& to) {
  // Counts a reply only when the socket took the whole datagram.
  if (socket->writeDatagram(bytes, to.sender, to.sender_port) == bytes.size()) ++replies_sent_;
}

int SimModuleUdp::receivedCount(SimModuleQuery kind) const {
  int n = 0;
  for (const Datagram& d : received_)
    if (d.kind == kind) ++n;
  return n;
}

// Queries already recorded count as well, so n is the total since the last clearReceived().
bool SimModuleUdp::waitForQueries(SimModuleQuery kind, int n, int timeout_ms) {
  return simWaitUntil([this, kind, n] { return receivedCount(kind) >= n; }, timeout_ms);
}

}  // namespace zento::testkit
