#include <gtest/gtest.h>

#include "platform/address_watcher.h"

#include <chrono>
#include <future>

namespace zento {
namespace {

using namespace std::chrono_literals;

TEST(AddressWatcher, CancelWakesTheWaiterForGood) {
  AddressWatcher watcher;
  ASSERT_TRUE(watcher.isOpen()) << watcher.errorText().toStdString();
  auto waiting = std::async(std::launch::async, [&] { return watcher.waitForChange(); });
  EXPECT_EQ(waiting.wait_for(100ms), std::future_status::timeout);
  EXPECT_TRUE(watcher.cancel());
  ASSERT_EQ(waiting.wait_for(5s), std::future_status::ready);
  EXPECT_FALSE(waiting.get());
  // Later waits do not block.
  auto again = std::async(std::launch::async, [&] { return watcher.waitForChange(); });
  ASSERT_EQ(again.wait_for(5s), std::future_status::ready);
  EXPECT_FALSE(again.get());
}

TEST(AddressWatcher, CancelBeforeWaitIsNotLost) {
  AddressWatcher watcher;
  ASSERT_TRUE(watcher.isOpen());
  EXPECT_TRUE(watcher.cancel());
  auto waiting = std::async(std::launch::async, [&] { return watcher.waitForChange(); });
  ASSERT_EQ(waiting.wait_for(5s), std::future_status::ready);
  EXPECT_FALSE(waiting.get());
}

}  // namespace
}  // namespace zento
