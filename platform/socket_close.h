#pragma once
// Closing a TCP connection so that what was written reaches the peer. Closing a socket
// while bytes the peer sent are still unread makes the system reset the connection: the
// bytes still on their way out are thrown away and the peer may lose what it had not read
// yet (a PMS that reads slowly loses the station's last record). Here the writing side is
// shut down once everything is handed to the system, and the connection waits, bounded,
// for the peer to take the bytes or to close its side, while what the peer still sends is
// read and dropped.

class QTcpSocket;

namespace zento {

// Shuts the writing side down when all is written and waits at most wait_ms, running the
// thread's events (user input excepted), until the peer has acknowledged every byte or
// closed its side; then empties the receive buffer and closes the socket. A socket that is
// not connected is closed at once. Whatever is connected to the socket's signals still
// runs during the wait: callers disconnect their handlers first. True when every byte
// reached the peer (or the peer closed after taking them).
bool Close_After_Sending(QTcpSocket& socket, int wait_ms);

}  // namespace zento
