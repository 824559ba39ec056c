/*
 * Closes a refused address at accept, then either passes a plain socket straight to the owner or
 * tracks it until its TLS handshake ends. Success, failure, a closed peer, timeout and
 * displacement all go through Take, which removes the entry, so a handshake has one outcome
 * however many signals follow. Since entries are appended with equal allowances, the first is due
 * first and a single timer serves the whole list.
 */
#include "wsserver/ws_listener.h"

#include <QSslPreSharedKeyAuthenticator>
#include <QSslSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace zento {

namespace {

// The peer's IPv4 address, first octet in the high byte; 0 for none.
uint32_t Peer_IPv4(qintptr descriptor) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getpeername(static_cast<int>(descriptor), reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  if (address.ss_family == AF_INET) return ntohl(reinterpret_cast<sockaddr_in*>(&address)->sin_addr.s_addr);
  if (address.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
    if (IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr)) {
      uint32_t ip = 0;
      // Bytes 12 to 15 of a mapped address hold the IPv4 address in network order: 1, 2, 3, 4 give
      // 0x01020304, the value the AF_INET branch gives, so both forms share one count.
      for (int i = 12; i < 16; ++i) ip = (ip << 8) | v6->sin6_addr.s6_addr[i];
      return ip;
    }
  }
  return 0;
}

}  // namespace

TWs_Listener::TWs_Listener(bool plain, const QSslConfiguration& config, THooks hooks, TWs_Handshake_Limits limits,
                           QObject* parent)
    : QTcpServer(parent), plain_(plain), config_(config), hooks_(std::move(hooks)), limits_(limits) {
  clock_.start();
  deadline_.setSingleShot(true);
  connect(&deadline_, &QTimer::timeout, this, &TWs_Listener::Check_Deadlines);
}

TWs_Listener::~TWs_Listener() {
  // The sockets under way go before this object's members do: none reports back.
  const QList<THandshake> handshakes = std::exchange(handshakes_, {});
  for (const THandshake& handshake : handshakes) {
    // Deleting an open socket can emit disconnected, which would call End on an object being
    // destroyed.
    handshake.socket->disconnect(this);
    delete handshake.socket;
  }
}

void TWs_Listener::incomingConnection(qintptr descriptor) {
  const uint32_t address = Peer_IPv4(descriptor);
  // Until setSocketDescriptor takes the descriptor it belongs to this function, so a refusal has
  // to close it by hand.
  if (hooks_.Refused(address)) {
    ::close(static_cast<int>(descriptor));
    return;
  }
  if (!plain_) {
    Start_Handshake(descriptor, address);
    return;
  }
  auto* socket = new QSslSocket(this);
  if (!socket->setSocketDescriptor(descriptor)) {
    delete socket;
    return;
  }
  // The socket is still a child of the listener and is deleted with it unless the hook gives it
  // another parent.
  hooks_.Accepted(socket);
}

void TWs_Listener::Start_Handshake(qintptr descriptor, uint32_t address) {
  if (per_address_.value(address) >= limits_.Per_Address) {
    ::close(static_cast<int>(descriptor));
    hooks_.Handshake_Ended(address, TRefusal::Address_Full,
                           QStringLiteral("%1 TLS handshakes of that address are under way").arg(limits_.Per_Address));
    return;
  }
  // With Total 64 and 64 under way, the oldest ends, 63 stay and the new one makes 64 again. The
  // empty test keeps first() valid when Total is 0.
  if (!handshakes_.isEmpty() && handshakes_.size() >= limits_.Total)
    End(handshakes_.first().socket, TRefusal::Displaced,
        QStringLiteral("%1 TLS handshakes were under way").arg(handshakes_.size()));

  auto* socket = new QSslSocket(this);
  if (!socket->setSocketDescriptor(descriptor)) {
    delete socket;
    return;
  }
  socket->setSslConfiguration(config_);
  connect(socket, &QSslSocket::preSharedKeyAuthenticationRequired, this,
          [this, socket](QSslPreSharedKeyAuthenticator* authenticator) {
            // This hook may be left unset; the others are called without a test.
            if (hooks_.Key_Asked) hooks_.Key_Asked(socket, authenticator);
          });
  connect(socket, &QSslSocket::encrypted, this, [this, socket] { Encrypted(socket); });
  connect(socket, &QSslSocket::errorOccurred, this,
          [this, socket](QAbstractSocket::SocketError) { End(socket, TRefusal::Failed, socket->errorString()); });
  connect(socket, &QSslSocket::disconnected, this,
          [this, socket] { End(socket, TRefusal::Failed, QStringLiteral("the peer closed the connection")); });

  // The entry must be in the list before encryption starts, or a signal from the socket would find
  // nothing in Take and be ignored.
  handshakes_.append(THandshake{socket, address, clock_.elapsed() + limits_.Deadline_Ms});
  ++per_address_[address];
  // A running timer already stands for an older entry, whose deadline is no later than this one.
  if (!deadline_.isActive()) Arm_Deadline();
  socket->startServerEncryption();
}

bool TWs_Listener::Take(QSslSocket* socket, THandshake& taken) {
  for (qsizetype i = 0; i < handshakes_.size(); ++i) {
    if (handshakes_[i].socket != socket) continue;
    taken = handshakes_.takeAt(i);
    auto count = per_address_.find(taken.address);
    // A count that reaches 0 is erased, so the hash holds only addresses with handshakes under
    // way.
    if (count != per_address_.end() && --count.value() <= 0) per_address_.erase(count);
    // From here the socket no longer reports to the listener: abort() in End cannot re-enter it,
    // and an accepted socket's later errors are for its new user.
    socket->disconnect(this);
    if (handshakes_.isEmpty()) deadline_.stop();
    return true;
  }
  return false;
}

void TWs_Listener::Encrypted(QSslSocket* socket) {
  THandshake taken;
  if (!Take(socket, taken)) return;
  hooks_.Accepted(socket);
}

void TWs_Listener::End(QSslSocket* socket, TRefusal refusal, const QString& why) {
  THandshake taken;
  if (!Take(socket, taken)) return;
  socket->abort();
  // End can run inside a signal of this very socket, so the deletion waits for the event loop.
  socket->deleteLater();
  hooks_.Handshake_Ended(taken.address, refusal, why);
}

void TWs_Listener::Check_Deadlines() {
  const int64_t now = clock_.elapsed();
  while (!handshakes_.isEmpty() && handshakes_.first().deadline_ms <= now)
    End(handshakes_.first().socket, TRefusal::Timed_Out,
        QStringLiteral("not done within %1 ms").arg(limits_.Deadline_Ms));
  // The timer may stand for an entry that has since gone. With deadlines 5000 and 5400 and the
  // first done at 100, it fires at 5000, ends nothing and is set again for 400 ms.
  Arm_Deadline();
}

void TWs_Listener::Arm_Deadline() {
  if (handshakes_.isEmpty()) return;
  const int64_t wait = handshakes_.first().deadline_ms - clock_.elapsed();
  // A deadline already past gives a negative wait, which becomes 0 so that the timer fires at the
  // next turn of the event loop.
  deadline_.start(static_cast<int>(wait > 0 ? wait : 0));
}

}  // namespace zento
