/*
 * Carries datagrams between the attached session and one UDP socket that sends from and listens on
 * Port. Open closes the socket before binding it, so a second call changes the address. Reception
 * is driven by the Qt event loop: readyRead runs Read, which drains the queue into the session.
 * Open and the sends answer 0 or a socket error code, and a failure whose Qt error maps to 0 gets
 * a fixed code instead.
 */
#include "devicewindows/xport_setup_socket.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include "core/settings.h"
#include "platform/socket_errors.h"

namespace zento {

namespace {

// A datagram longer than this is no reply of a module (the read buffer of the setup port).
constexpr qsizetype Datagram_Limit = 8193;

// Reuse_Addr is tested last, so it wins when both options are set.
QAbstractSocket::BindMode Bind_Mode_Of(const TPort_Setting& setting) {
  QAbstractSocket::BindMode mode = QAbstractSocket::DefaultForPlatform;
  if (setting.Exclusive_Addr) mode = QAbstractSocket::DontShareAddress;
  if (setting.Reuse_Addr) mode = QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint;
  return mode;
}

}  // namespace

TXport_Setup_Socket::TXport_Setup_Socket(QObject* parent) : QObject(parent), socket_(new QUdpSocket(this)) {
  connect(socket_, &QUdpSocket::readyRead, this, &TXport_Setup_Socket::Read);
}

TXport_Setup_Socket::~TXport_Setup_Socket() = default;

int TXport_Setup_Socket::Open(const QString& local_address) {
  Close();
  const QHostAddress address(local_address);
  // Text that does not parse gives a null address. IPv6 is refused too, since Send and the session
  // work with 32-bit addresses.
  if (address.isNull() || address.protocol() != QAbstractSocket::IPv4Protocol) return socket_error::Address_Not_Available;
  // Bound to the one address: only datagrams sent to it arrive, and a limited broadcast
  // leaves through its interface alone.
  if (!socket_->bind(address, Port, Bind_Mode_Of(Settings.UDP_PORT))) {
    // Taken before close(), so that the code describes the failed bind.
    const int code = Socket_Error_From_Qt(socket_->error());
    socket_->close();
    return code != 0 ? code : socket_error::Address_Not_Available;
  }
  local_address_ = local_address;
  return 0;
}

void TXport_Setup_Socket::Close() {
  socket_->close();
  local_address_.clear();
}

bool TXport_Setup_Socket::Is_Open() const { return socket_->state() == QAbstractSocket::BoundState; }

QString TXport_Setup_Socket::Local_Address() const { return Is_Open() ? local_address_ : QStringLiteral("0.0.0.0"); }

int TXport_Setup_Socket::Send(uint32_t address, const QByteArray& bytes) {
  // Sending on an unbound socket does nothing and still answers 0.
  if (!Is_Open()) return 0;
  if (socket_->writeDatagram(bytes, QHostAddress(address), Port) == bytes.size()) return 0;
  const int code = Socket_Error_From_Qt(socket_->error());
  return code != 0 ? code : socket_error::Network_Unreachable;
}

int TXport_Setup_Socket::Send_To(uint32_t address, const QByteArray& bytes) { return Send(address, bytes); }

int TXport_Setup_Socket::Broadcast(const QByteArray& bytes) { return Send(0xFFFFFFFFu, bytes); }

void TXport_Setup_Socket::Read() {
  // Qt holds back further readyRead signals while a datagram waits unread, so the queue is emptied
  // here.
  while (socket_->hasPendingDatagrams()) {
    const QNetworkDatagram datagram = socket_->receiveDatagram(Datagram_Limit);
    if (!datagram.isValid()) {
      const int code = Socket_Error_From_Qt(socket_->error());
      if (session_ && code != 0 && code != socket_error::Would_Block) session_->Socket_Error(code);
      return;
    }
    bool ipv4 = false;
    const uint32_t sender = datagram.senderAddress().toIPv4Address(&ipv4);
    if (!ipv4) continue;
    bool known = false;
    uint32_t destination = datagram.destinationAddress().toIPv4Address(&known);
    // 0 tells the session that no IPv4 destination is known.
    if (!known) destination = 0;
    if (session_) session_->Datagram(datagram.data(), sender, destination);
  }
}

}  // namespace zento
