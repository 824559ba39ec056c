#include <gtest/gtest.h>

#include "platform/stop_signal_watcher.h"
#include "platform/tests/app_fixture.h"

#include <csignal>

namespace zento {
namespace {

class StopSignalWatcherTest : public CoreAppTest {};

TEST_F(StopSignalWatcherTest, TermAndIntBecomeAStopRequestOnTheEventLoop) {
  for (const int signal_number : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal_number);
    // Whatever handled the signal before comes back when the watcher goes.
    std::signal(signal_number, SIG_IGN);
    {
      StopSignalWatcher watcher;
      ASSERT_TRUE(watcher.isWatching());
      StopSignalWatcher second;
      EXPECT_FALSE(second.isWatching());
      int requested = 0;
      QObject::connect(&watcher, &StopSignalWatcher::stopRequested, [&](int number) { requested = number; });
      ASSERT_EQ(std::raise(signal_number), 0);
      ASSERT_TRUE(processUntil([&] { return requested != 0; }, 5000));
      EXPECT_EQ(requested, signal_number);
    }
    EXPECT_EQ(std::signal(signal_number, SIG_DFL), SIG_IGN);
  }
}

}  // namespace
}  // namespace zento
