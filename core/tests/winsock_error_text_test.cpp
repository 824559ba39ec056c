#include <gtest/gtest.h>

#include "core/routines/winsock_error_text.h"
#include "platform/socket_errors.h"

#include <cerrno>
#include <cstring>

namespace zento {
namespace {

TEST(WinSockErrorText, CodeWithoutExplanationIsOneLine) {
  const QString description = QString::fromLocal8Bit(std::strerror(ECONNREFUSED));
  EXPECT_EQ(WinSock_Error_Text(10061), "Unknown error: 10061 (274D) " + description);
  EXPECT_EQ(WinSock_Error_Text(Socket_Error_From_Errno(ECONNREFUSED)), WinSock_Error_Text(10061));
}

TEST(WinSockErrorText, KnownCodeGetsItsExplanation) {
  EXPECT_EQ(WinSock_Error_Text(10054, "Connection reset by peer"),
            "Unknown error: 10054 (2746) Connection reset by peer\r"
            "The virtual circuit was reset by the remote side executing a \"hard\" or \"abortive\" close. "
            "For UPD sockets, the remote host was unable to deliver a previously sent UDP datagram and "
            "responded with a \"Port Unreachable\" ICMP packet. The application should close the socket "
            "as it is no longer usable.");
  const QString no_buffers = WinSock_Error_Text(10055);
  EXPECT_TRUE(no_buffers.endsWith("\rNo buffer space is available.")) << no_buffers.toStdString();
  EXPECT_TRUE(WinSock_Error_Text(10093).endsWith("\rA successful WSAStartup must occur before using this function."));
}

TEST(WinSockErrorText, OddCodesAndDescriptions) {
  // A description with placeholders stays as it is; negative codes show their 32-bit word.
  EXPECT_EQ(WinSock_Error_Text(-1, "%1 %2"), "Unknown error: -1 (FFFFFFFF) %1 %2");
  EXPECT_EQ(WinSock_Error_Text(10048, "in use"), "Unknown error: 10048 (2740) in use");
}

}  // namespace
}  // namespace zento
