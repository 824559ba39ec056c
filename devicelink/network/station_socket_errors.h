#pragma once
// The message-box texts of errors on the station's own ports (the room controller
// server, the module discovery and output sockets, the RADIUS notices): an address in
// use names the port and asks for another one in the settings; any other error shows the
// socket library's text. The caption is the active language's error word with the
// socket's name behind it.

#include <QString>

namespace zento {

// Code in the numbering of platform/socket_errors.h; description as the socket gave it
// (empty: the system's own text for the code).
QString Station_Socket_Error_Text(int code, int port, const QString& description = QString());
// Suffix such as " (TCP/IP)", " (W_UDP)", " (W_GPIO)".
QString Station_Socket_Error_Caption(const QString& suffix);

}  // namespace zento
