#pragma once
// The text of a socket error for logs and message boxes: a first line with the code and
// the system's own description, and for the common codes an English explanation.

#include <QString>

namespace zento {

// "Unknown error: <code> (<CODE IN HEX>) <description>", followed for the known codes
// by "\r" and the explanation. The code is in the numbering of platform/socket_errors.h
// (Socket_Error_From_Errno, Socket_Error_From_Qt); the description is
// Socket_Error_Description(code).
QString WinSock_Error_Text(int code);
// The same with a description the caller already has (QAbstractSocket::errorString).
QString WinSock_Error_Text(int code, const QString& description);

}  // namespace zento
