#include "wsserver/ws_listener.h"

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
      for (int i = 12; i < 16; ++i) ip = (ip << 8) | v6->sin6_addr.s6_addr[i];
      return ip;
    }
  }
  return 0;
}

}  // namespace

TWs_Listener::TWs_Listener(bool plain, std::function<bool(uint32_t)> refused,
                           std::function<void(QSslSocket*)> accepted, QObject* parent)
    : QSslServer(parent), plain_(plain), refused_(std::move(refused)), accepted_(std::move(accepted)) {
  if (!plain_)
    connect(this, &QSslServer::pendingConnectionAvailable, this, [this] {
      while (hasPendingConnections())
        if (auto* socket = qobject_cast<QSslSocket*>(nextPendingConnection())) accepted_(socket);
    });
}

void TWs_Listener::incomingConnection(qintptr descriptor) {
  if (refused_(Peer_IPv4(descriptor))) {
    ::close(static_cast<int>(descriptor));
    return;
  }
  if (!plain_) {
    QSslServer::incomingConnection(descriptor);
    return;
  }
  auto* socket = new QSslSocket(this);
  if (!socket->setSocketDescriptor(descriptor)) {
    delete socket;
    return;
  }
  accepted_(socket);
}

}  // namespace zento
