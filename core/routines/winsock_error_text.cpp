#include "core/routines/winsock_error_text.h"

#include "platform/socket_errors.h"

#include <cstdint>

namespace zento {

namespace {

const char* explanationOf(int code) {
  switch (code) {
    case 10004: return "The (blocking) call was canceled through WSACancelBlockingCall.";
    case 10013: return "The requested address is a broadcast address, but the appropriate flag was not set.";
    case 10014:
      return "The buf or to parameters are not part of the user address space, or the tolen argument is too small.";
    case 10022:
      return "An unknown flag was specified, or MSG_OOB was specified for a socket with SO_OOBINLINE enabled.";
    case 10035: return "The socket is marked as nonblocking and the requested operation would block.";
    case 10036:
      return "A blocking Windows Sockets 1.1 call is in progress, or the service provider is still processing a "
             "callback function.";
    case 10038: return "The descriptor is not a socket.";
    case 10039: return "A destination address is required.";
    case 10040:
      return "The socket is message oriented, and the message is larger than the maximum supported by the "
             "underlying transport.";
    case 10045:
      return "MSG_OOB was specified, but the socket is not stream style such as type SOCK_STREAM, "
             "out-of-band data is not supported in the communication domain associated with this socket, "
             "or the socket is unidirectional and supports only receive operations.";
    case 10047: return "Addresses in the specified family cannot be used with this socket.";
    case 10049: return "The specified address is not available from the local machine.";
    case 10050: return "The network subsystem has failed.";
    case 10051: return "The network cannot be reached from this host at this time.";
    case 10052: return "The connection has been broken due to the remote host resetting.";
    case 10053:
      return "The virtual circuit was terminated due to a time-out or other failure. The application should "
             "close the socket as it is no longer usable.";
    case 10054:
      return "The virtual circuit was reset by the remote side executing a \"hard\" or \"abortive\" close. "
             "For UPD sockets, the remote host was unable to deliver a previously sent UDP datagram and "
             "responded with a \"Port Unreachable\" ICMP packet. The application should close the socket "
             "as it is no longer usable.";
    case 10055: return "No buffer space is available.";
    case 10057: return "The socket is not connected (connection-oriented sockets only)";
    case 10058:
      return "The socket has been shut down; it is not possible to sendto on a socket after shutdown has been "
             "invoked with how set to SD_SEND or SD_BOTH.";
    case 10060:
      return "The connection has been dropped, because of a network failure or because the system on the "
             "other end went down without notice.";
    case 10065: return "The remote host cannot be reached from this host at this time.";
    case 10093: return "A successful WSAStartup must occur before using this function.";
    default: return nullptr;
  }
}

}  // namespace

QString WinSock_Error_Text(int code) { return WinSock_Error_Text(code, Socket_Error_Description(code)); }

QString WinSock_Error_Text(int code, const QString& description) {
  // The hexadecimal form is of the 32-bit word, as negative codes were always shown.
  QString text = QStringLiteral("Unknown error: %1 (%2) %3")
                     .arg(QString::number(code), QString::number(static_cast<uint32_t>(code), 16).toUpper(),
                          description);
  if (const char* explanation = explanationOf(code)) {
    text += QLatin1Char('\r');
    text += QLatin1String(explanation);
  }
  return text;
}

}  // namespace zento
