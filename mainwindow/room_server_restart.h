#pragma once
// The restart of the room-controller server after the settings changed its port or the
// port's address options: the listening socket closes, every connection thread is ended,
// and the main thread waits, processing its events meanwhile (the threads' ends arrive
// as events, the timers and sockets go on), until the server is closed or the wait's
// bound has passed. The caller then posts 1591, which opens the server on the setting,
// whatever the wait gave. Main thread.

#include <functional>

#include "core/settings.h"

namespace zento {

class TStation_Sockets;

// The wait's bound of the station.
constexpr int Room_Server_Close_Wait_Ms = 5000;

// What the restart needs of the room-controller server.
class TRoom_Server_Control {
 public:
  virtual ~TRoom_Server_Control() = default;
  // The setting the socket listens with; port 0 while closed.
  virtual TPort_Setting Listening_Setting() const = 0;
  virtual bool Socket_Closed() const = 0;
  // Closed and no connection thread left running.
  virtual bool Closed() const = 0;
  virtual void Close_Socket() = 0;
  // Every connection thread told to end; no wait.
  virtual void Kill_All_Threads() = 0;
};

// The station's server (sockets may be null: then it is closed and nothing is done).
class TStation_Room_Server final : public TRoom_Server_Control {
 public:
  explicit TStation_Room_Server(TStation_Sockets* sockets) : sockets_(sockets) {}
  TPort_Setting Listening_Setting() const override;
  bool Socket_Closed() const override;
  bool Closed() const override;
  void Close_Socket() override;
  void Kill_All_Threads() override;

 private:
  TStation_Sockets* sockets_;
};

// Closes the server, ends its threads and waits as said above, at most wait_ms; nothing
// when the socket is already closed. True when it closed in time. Exceptions go on to
// the caller.
bool Close_Room_Server_Bounded(TRoom_Server_Control& server, int wait_ms = Room_Server_Close_Wait_Ms);

}  // namespace zento
