#pragma once
// The states of the station's own sockets (the room controller server and the two module
// sockets), in the nine-state numbering the state labels and logs show.

#include <QString>

namespace zento {

enum class TSocket_State : int {
  Invalid = 0,
  Opened = 1,
  Bound = 2,
  Connecting = 3,
  SocksConnected = 4,
  Connected = 5,  // a datagram socket with its default destination set
  Accepting = 6,
  Listening = 7,
  Closed = 8,
};

// "Invalid", "Opened", ... "Closed"; "Unknown" for a value outside the nine.
QString Socket_State_Name(TSocket_State state);

// A socket's state label: "<name>: <b>" and the state's name, blue while the socket is
// up (`up_state`), else red.
QString Socket_State_Label(const QString& name, TSocket_State state, TSocket_State up_state);

}  // namespace zento
