/*
 * Shuts down the room-controller server and waits a bounded time for its threads to end. The
 * waiting function sees only the TRoom_Server_Control interface, and TStation_Room_Server passes
 * those calls on to the station's sockets, treating null sockets as closed.
 */
#include "mainwindow/room_server_restart.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "devicelink/network/station_sockets.h"

namespace zento {

TPort_Setting TStation_Room_Server::Listening_Setting() const {
  if (!sockets_) {
    TPort_Setting closed;
    closed.Port = 0;
    return closed;
  }
  return sockets_->Server().Listening_Setting();
}

bool TStation_Room_Server::Socket_Closed() const {
  return !sockets_ || sockets_->Server().State() == TSocket_State::Closed;
}

bool TStation_Room_Server::Closed() const { return Socket_Closed() && (!sockets_ || sockets_->Server().Live_Threads() == 0); }

void TStation_Room_Server::Close_Socket() {
  if (sockets_) sockets_->Server().Close();
}

void TStation_Room_Server::Kill_All_Threads() {
  if (sockets_) sockets_->Server().Kill_All_Threads(0);
}

bool Close_Room_Server_Bounded(TRoom_Server_Control& server, int wait_ms) {
  if (server.Socket_Closed()) return true;
  server.Close_Socket();
  server.Kill_All_Threads();
  const QDeadlineTimer deadline(wait_ms);
  // Closed() is asked before the deadline, so a server that ends during the last pause still gives
  // true.
  while (!server.Closed()) {
    if (deadline.hasExpired()) return false;
    // Other handlers run inside this call, so a caller must expect program state to have changed
    // when the wait returns.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Nothing came: the threads are still finishing.
    QThread::msleep(1);
  }
  return true;
}

}  // namespace zento
