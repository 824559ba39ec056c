#include "platform/socket_waiter.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace zento {
namespace {

class SocketWaiterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends_), 0); }
  void TearDown() override {
    close(ends_[0]);
    close(ends_[1]);
  }
  int ends_[2] = {-1, -1};
};

// What ends a wait, on a thread of its own that attached the waiter: a wake-up from
// another thread during the wait or before it, data, the peer's close, the time.
TEST_F(SocketWaiterTest, EachWayAWaitEnds) {
  struct Case {
    const char* what;
    bool wake_before;
    bool wake_during;
    bool data;
    bool peer_closes;
    int timeout_ms;
    SocketWaiter::Result expected;
  };
  const Case cases[] = {
      {"a wake-up during the wait", false, true, false, false, -1, SocketWaiter::Result::Woken},
      {"a wake-up before the wait is kept", true, false, false, false, -1, SocketWaiter::Result::Woken},
      {"data", false, false, true, false, -1, SocketWaiter::Result::Ready},
      {"the peer closes", false, false, false, true, -1, SocketWaiter::Result::Ready},
      {"nothing within the time", false, false, false, false, 20, SocketWaiter::Result::TimedOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    SocketWaiter waiter;
    std::atomic<bool> attached{false};
    SocketWaiter::Result result = SocketWaiter::Result::Failed;
    short revents = 0;
    std::thread waiting([&] {
      waiter.attach();
      attached = true;
      if (c.wake_before) {
        while (attached) std::this_thread::yield();  // until the wake-up was sent
      }
      result = waiter.wait(ends[0], POLLIN, c.timeout_ms, revents);
      waiter.detach();
    });
    while (!attached) std::this_thread::yield();
    if (c.wake_before) {
      waiter.wake();
      attached = false;
    }
    if (c.wake_during) waiter.wake();
    if (c.data) {
      ASSERT_EQ(write(ends[1], "x", 1), 1);
    }
    if (c.peer_closes) {
      close(ends[1]);
      ends[1] = -1;
    }
    waiting.join();
    EXPECT_EQ(result, c.expected);
    if (c.data) {
      EXPECT_TRUE(revents & POLLIN);
    }
    close(ends[0]);
    if (ends[1] >= 0) close(ends[1]);
  }
}

// A wake-up after the thread let the waiter go reaches no thread, and the next wait
// still sees it; one wake-up ends one wait only.
TEST_F(SocketWaiterTest, AWakeUpAfterDetachIsKeptForTheNextWaitOnly) {
  SocketWaiter waiter;
  std::thread([&] {
    waiter.attach();
    waiter.detach();
  }).join();
  waiter.wake();
  short revents = 0;
  EXPECT_EQ(waiter.wait(ends_[0], POLLIN, 1000, revents), SocketWaiter::Result::Woken);
  EXPECT_EQ(waiter.wait(ends_[0], POLLIN, 10, revents), SocketWaiter::Result::TimedOut);
}

}  // namespace
}  // namespace zento
