#pragma once
// A test suite that needs an application object (events, sockets, timers) derives from
// CoreAppTest: the suite makes one when none exists and removes it again at its end.
// processUntil runs the event loop for a bounded time.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>
#include <memory>

namespace zento {

class CoreAppTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    app() = std::make_unique<QCoreApplication>(argc, argv);
  }
  static void TearDownTestSuite() { app().reset(); }

 private:
  static std::unique_ptr<QCoreApplication>& app() {
    static std::unique_ptr<QCoreApplication> instance;
    return instance;
  }
};

// Runs the event loop of this thread until `done` answers true or the time is up.
inline bool processUntil(const std::function<bool()>& done, int timeout_ms = 10000) {
  QDeadlineTimer deadline(timeout_ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

}  // namespace zento
