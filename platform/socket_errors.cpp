#include "platform/socket_errors.h"

#include <netdb.h>

#include <cerrno>

namespace zento {

namespace {

struct ErrnoCode {
  int errno_value;
  int code;
};

// Where two errno values share a code, the first row is the one the reverse look-up takes.
constexpr ErrnoCode Errno_Codes[] = {
    {EINTR, socket_error::Interrupted},
    {EBADF, socket_error::Bad_Descriptor},
    {EACCES, socket_error::Access_Denied},
    {EPERM, socket_error::Access_Denied},
    {EFAULT, socket_error::Bad_Address},
    {EINVAL, socket_error::Invalid_Argument},
    {EMFILE, socket_error::Too_Many_Open},
    {ENFILE, socket_error::Too_Many_Open},
    {EWOULDBLOCK, socket_error::Would_Block},
    {EINPROGRESS, socket_error::In_Progress},
    {EALREADY, socket_error::Already},
    {ENOTSOCK, socket_error::Not_Socket},
    {EDESTADDRREQ, socket_error::Destination_Required},
    {EMSGSIZE, socket_error::Message_Size},
    {EPROTOTYPE, socket_error::Protocol_Type},
    {ENOPROTOOPT, socket_error::No_Protocol_Option},
    {EPROTONOSUPPORT, socket_error::Protocol_Not_Supported},
    {ESOCKTNOSUPPORT, socket_error::Socket_Type_Not_Supported},
    {EOPNOTSUPP, socket_error::Operation_Not_Supported},
    {EPFNOSUPPORT, socket_error::Protocol_Family_Not_Supported},
    {EAFNOSUPPORT, socket_error::Address_Family_Not_Supported},
    {EADDRINUSE, socket_error::Address_In_Use},
    {EADDRNOTAVAIL, socket_error::Address_Not_Available},
    {ENETDOWN, socket_error::Network_Down},
    {ENETUNREACH, socket_error::Network_Unreachable},
    {ENETRESET, socket_error::Network_Reset},
    {ECONNABORTED, socket_error::Connection_Aborted},
    {ECONNRESET, socket_error::Connection_Reset},
    {ENOBUFS, socket_error::No_Buffers},
    {ENOMEM, socket_error::No_Buffers},
    {EISCONN, socket_error::Is_Connected},
    {ENOTCONN, socket_error::Not_Connected},
    {ESHUTDOWN, socket_error::Shut_Down},
    // Writing after the local end was shut down.
    {EPIPE, socket_error::Shut_Down},
    {ETOOMANYREFS, socket_error::Too_Many_References},
    {ETIMEDOUT, socket_error::Timed_Out},
    {ECONNREFUSED, socket_error::Connection_Refused},
    {ELOOP, socket_error::Loop},
    {ENAMETOOLONG, socket_error::Name_Too_Long},
    {EHOSTDOWN, socket_error::Host_Down},
    {EHOSTUNREACH, socket_error::Host_Unreachable},
    {ENOTEMPTY, socket_error::Not_Empty},
    {EUSERS, socket_error::Too_Many_Users},
    {EDQUOT, socket_error::Quota_Exceeded},
    {ESTALE, socket_error::Stale_Handle},
    {EREMOTE, socket_error::Remote},
};

}  // namespace

int Socket_Error_From_Errno(int errno_value) {
  for (const ErrnoCode& row : Errno_Codes) {
    if (row.errno_value == errno_value) return row.code;
  }
  return errno_value;
}

int Errno_Of_Socket_Error(int code) {
  for (const ErrnoCode& row : Errno_Codes) {
    if (row.code == code) return row.errno_value;
  }
  return 0;
}

int Socket_Error_From_Qt(QAbstractSocket::SocketError error) {
  using E = QAbstractSocket::SocketError;
  switch (error) {
    case E::ConnectionRefusedError: return socket_error::Connection_Refused;
    // Qt reports a reset by the peer as the remote host closing.
    case E::RemoteHostClosedError: return socket_error::Connection_Reset;
    case E::HostNotFoundError: return socket_error::Host_Not_Found;
    case E::SocketAccessError: return socket_error::Access_Denied;
    case E::SocketResourceError: return socket_error::No_Buffers;
    case E::SocketTimeoutError: return socket_error::Timed_Out;
    case E::DatagramTooLargeError: return socket_error::Message_Size;
    case E::NetworkError: return socket_error::Network_Down;
    case E::AddressInUseError: return socket_error::Address_In_Use;
    case E::SocketAddressNotAvailableError: return socket_error::Address_Not_Available;
    case E::UnsupportedSocketOperationError: return socket_error::Operation_Not_Supported;
    case E::UnfinishedSocketOperationError: return socket_error::In_Progress;
    case E::TemporaryError: return socket_error::Would_Block;
    case E::OperationError: return socket_error::Invalid_Argument;
    default: return 0;
  }
}

QString Socket_Error_Description(int code) {
  switch (code) {
    case socket_error::Host_Not_Found: return QString::fromLocal8Bit(gai_strerror(EAI_NONAME));
    case socket_error::Try_Again: return QString::fromLocal8Bit(gai_strerror(EAI_AGAIN));
    case socket_error::No_Recovery: return QString::fromLocal8Bit(gai_strerror(EAI_FAIL));
    case socket_error::No_Data: return QString::fromLocal8Bit(gai_strerror(EAI_NODATA));
    default: break;
  }
  const int errno_value = Errno_Of_Socket_Error(code);
  return qt_error_string(errno_value != 0 ? errno_value : code);
}

}  // namespace zento
