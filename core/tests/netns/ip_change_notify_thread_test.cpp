// Runs inside a network namespace of its own (scripts/netns), where zento0 carries
// 10.99.0.1/24 and addresses may be added freely.
#include <gtest/gtest.h>

#include "core/routines/ip_change_notify_thread.h"
#include "platform/local_addresses.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <functional>
#include <memory>

namespace zento {
namespace {

// One byte for each part: 0x0A is 10, 0x63 is 99, then 0 and 9.
constexpr uint32_t Added_Address = 0x0A630009;  // 10.99.0.9

// Gives each test its own application object, because notices reach the handler, and stopped
// threads are freed, through the main thread's events.
class IPChangeNotifyThreadTest : public ::testing::Test {
 protected:
  void SetUp() override { app_ = std::make_unique<QCoreApplication>(argc_, argv_); }
  void TearDown() override {
    // Some tests leave the address in place and others have removed it, so a failure is accepted
    // here. A leftover address would make the next test's add fail.
    runIp({"addr", "del", "10.99.0.9/24", "dev", "zento0"}, /*must_work=*/false);
    // Pending deferred deletes are run while the application still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app_.reset();
  }

  static void runIp(const QStringList& arguments, bool must_work = true) {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    QProcess ip;
    ip.start(QStringLiteral("ip"), arguments);
    ASSERT_TRUE(ip.waitForFinished(10000));
    if (must_work) {
      ASSERT_EQ(ip.exitCode(), 0) << ip.readAllStandardError().toStdString();
    }
  }

  // Runs the main thread's events, deferred deletes included, until done() or the time is up.
  static bool runEventsUntil(const std::function<bool()>& done, int ms = 5000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
      if (deadline.hasExpired()) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      // processEvents does not carry out deferred deletes when no event loop is running, so they
      // are sent explicitly; a wait for a thread to free itself would otherwise time out.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QThread::msleep(5);
    }
    return true;
  }

  // QCoreApplication keeps using argc and argv after construction, so they are members declared
  // before app_ and outlive it.
  int argc_ = 1;
  char name_[8] = "netns";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QCoreApplication> app_;
};

TEST_F(IPChangeNotifyThreadTest, AddedAddressCallsBackOnTheMainThread) {
  QObject owner;
  int calls = 0;
  bool on_main_thread = false;
  TIPChangeNotifyThread* called_with = nullptr;
  QList<Tip_and_subnet> addresses;
  // The thread object deletes itself, so it is held by a QPointer, which turns null at that
  // moment.
  QPointer<TIPChangeNotifyThread> thread = TIPChangeNotifyThread::Create(
      [&](TIPChangeNotifyThread* t) {
        ++calls;
        on_main_thread = QThread::currentThread() == QCoreApplication::instance()->thread();
        called_with = t;
        Fill_IP_List(addresses, false);
      },
      &owner);
  ASSERT_FALSE(thread.isNull());
  EXPECT_EQ(thread->Owner(), &owner);

  runIp({"addr", "add", "10.99.0.9/24", "dev", "zento0"});
  ASSERT_TRUE(runEventsUntil([&] { return calls > 0; })) << "no notice of the new address";
  EXPECT_TRUE(on_main_thread);
  EXPECT_EQ(called_with, thread.data());
  // The handler's re-read sees the new address with its mask.
  auto it = std::find_if(addresses.begin(), addresses.end(),
                         [](const Tip_and_subnet& a) { return a.address == Added_Address; });
  ASSERT_NE(it, addresses.end());
  // The prefix length 24 means 24 leading one bits.
  EXPECT_EQ(it->mask, 0xFFFFFF00u);

  // Removing it is a change too.
  const int before = calls;
  runIp({"addr", "del", "10.99.0.9/24", "dev", "zento0"});
  ASSERT_TRUE(runEventsUntil([&] { return calls > before; }));

  // Stop drops the owner at once, but the object is freed later, when the main thread runs its
  // events.
  EXPECT_TRUE(thread->Stop());
  EXPECT_EQ(thread->Owner(), nullptr);
  EXPECT_TRUE(runEventsUntil([&] { return thread.isNull(); })) << "the stopped thread did not free itself";
}

TEST_F(IPChangeNotifyThreadTest, StopWhileWaitingEndsWithoutCallingBack) {
  int calls = 0;
  QPointer<TIPChangeNotifyThread> thread =
      TIPChangeNotifyThread::Create([&](TIPChangeNotifyThread*) { ++calls; }, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return thread->isRunning(); }));
  QThread::msleep(100);  // into its wait
  EXPECT_TRUE(thread->Stop());
  EXPECT_TRUE(runEventsUntil([&] { return thread.isNull(); }));
  runIp({"addr", "add", "10.99.0.9/24", "dev", "zento0"});
  // The condition stays false, so this simply runs events for 300 ms, time for an unwanted notice
  // to arrive.
  runEventsUntil([] { return false; }, 300);
  EXPECT_EQ(calls, 0);
}

TEST_F(IPChangeNotifyThreadTest, NoticeOnItsWayIsDroppedByStop) {
  int calls = 0;
  QPointer<TIPChangeNotifyThread> thread =
      TIPChangeNotifyThread::Create([&](TIPChangeNotifyThread*) { ++calls; }, nullptr);
  // The main thread handles no events here, so the thread's notice waits in the queue.
  runIp({"addr", "add", "10.99.0.9/24", "dev", "zento0"});
  // Long enough for the thread to see the change and post its notice while the main thread leaves
  // it unhandled.
  QThread::msleep(500);
  EXPECT_TRUE(thread->Stop());
  EXPECT_TRUE(runEventsUntil([&] { return thread.isNull(); }));
  EXPECT_EQ(calls, 0);
}

TEST_F(IPChangeNotifyThreadTest, OwnerGoingFirstEndsAndFreesTheThread) {
  auto owner = std::make_unique<QObject>();
  int calls = 0;
  QPointer<TIPChangeNotifyThread> thread =
      TIPChangeNotifyThread::Create([&](TIPChangeNotifyThread*) { ++calls; }, owner.get());
  QThread::msleep(50);
  owner.reset();
  // No events have run since the reset, so the owner's destruction must itself end and free the
  // thread before it returns.
  EXPECT_TRUE(thread.isNull());
  runIp({"addr", "add", "10.99.0.9/24", "dev", "zento0"});
  runEventsUntil([] { return false; }, 300);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace zento
