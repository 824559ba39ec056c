#include "platform/socket_close.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace zento {

namespace {

// Bytes written to the system that the peer has not acknowledged; -1 when unknown.
int Unacknowledged_Bytes(int fd) {
  int bytes = 0;
  return ::ioctl(fd, SIOCOUTQ, &bytes) == 0 ? bytes : -1;
}

// Reads and drops what the system holds for the socket, without waiting.
void Drain_Input(int fd) {
  char buffer[4096];
  while (::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
  }
}

}  // namespace

bool Close_After_Sending(QTcpSocket& socket, int wait_ms) {
  if (socket.state() != QAbstractSocket::ConnectedState) {
    socket.abort();
    return false;
  }
  const QDeadlineTimer deadline(wait_ms);
  bool writing_shut = false;
  bool delivered = false;
  QEventLoop loop;
  QTimer poll;
  const auto step = [&] {
    const int fd = int(socket.socketDescriptor());
    if (socket.state() != QAbstractSocket::ConnectedState || fd < 0) {
      // The peer closed its side after reading; Qt has closed the socket.
      delivered = writing_shut || socket.bytesToWrite() == 0;
      loop.quit();
      return;
    }
    if (!writing_shut) {
      if (socket.bytesToWrite() > 0) socket.flush();
      if (socket.bytesToWrite() == 0) writing_shut = ::shutdown(fd, SHUT_WR) == 0;
    }
    if (writing_shut && Unacknowledged_Bytes(fd) == 0) {
      delivered = true;
      loop.quit();
      return;
    }
    if (deadline.hasExpired()) loop.quit();
  };
  // Unread bytes at the close would reset the connection.
  const QMetaObject::Connection drop =
      QObject::connect(&socket, &QIODevice::readyRead, &loop, [&socket] { socket.readAll(); });
  QObject::connect(&socket, &QAbstractSocket::disconnected, &loop, step);
  QObject::connect(&poll, &QTimer::timeout, &loop, step);
  step();
  if (!delivered && !deadline.hasExpired() && socket.state() == QAbstractSocket::ConnectedState) {
    poll.start(5);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    poll.stop();
  }
  QObject::disconnect(drop);
  if (const int fd = int(socket.socketDescriptor()); fd >= 0) Drain_Input(fd);
  socket.abort();
  return delivered;
}

}  // namespace zento
