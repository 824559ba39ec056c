#include <gtest/gtest.h>

#include "platform/socket_errors.h"

#include <cerrno>
#include <cstring>

namespace zento {
namespace {

TEST(SocketErrors, ErrnoMapsOntoSocketCodes) {
  const struct {
    int errno_value;
    int code;
  } cases[] = {
      {ECONNRESET, 10054}, {ECONNREFUSED, 10061}, {ETIMEDOUT, 10060},  {ENETUNREACH, 10051},
      {EHOSTUNREACH, 10065}, {EADDRNOTAVAIL, 10049}, {EADDRINUSE, 10048}, {EWOULDBLOCK, 10035},
      {EINPROGRESS, 10036}, {ENOTSOCK, 10038},     {EMSGSIZE, 10040},   {ENOTCONN, 10057},
      {EPIPE, 10058},       {ENOBUFS, 10055},      {EACCES, 10013},     {EPERM, 10013},
      {EINTR, 10004},       {ENETDOWN, 10050},     {ECONNABORTED, 10053}, {EAFNOSUPPORT, 10047},
      {0, 0},
      {EIO, EIO},  // no socket counterpart: passed through
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Socket_Error_From_Errno(c.errno_value), c.code) << std::strerror(c.errno_value);
  }
  // The reverse takes the first errno of a shared code.
  EXPECT_EQ(Errno_Of_Socket_Error(10013), EACCES);
  EXPECT_EQ(Errno_Of_Socket_Error(10054), ECONNRESET);
  EXPECT_EQ(Errno_Of_Socket_Error(10093), 0);
}

TEST(SocketErrors, QtErrorsMapOntoSocketCodes) {
  using E = QAbstractSocket::SocketError;
  EXPECT_EQ(Socket_Error_From_Qt(E::ConnectionRefusedError), 10061);
  EXPECT_EQ(Socket_Error_From_Qt(E::RemoteHostClosedError), 10054);
  EXPECT_EQ(Socket_Error_From_Qt(E::SocketTimeoutError), 10060);
  EXPECT_EQ(Socket_Error_From_Qt(E::AddressInUseError), 10048);
  EXPECT_EQ(Socket_Error_From_Qt(E::SocketAddressNotAvailableError), 10049);
  EXPECT_EQ(Socket_Error_From_Qt(E::HostNotFoundError), 11001);
  EXPECT_EQ(Socket_Error_From_Qt(E::UnknownSocketError), 0);
}

TEST(SocketErrors, DescriptionIsTheSystemText) {
  EXPECT_EQ(Socket_Error_Description(10061), QString::fromLocal8Bit(std::strerror(ECONNREFUSED)));
  EXPECT_FALSE(Socket_Error_Description(11001).isEmpty());
  EXPECT_FALSE(Socket_Error_Description(10093).isEmpty());
}

}  // namespace
}  // namespace zento
