#include <gtest/gtest.h>

#include "platform/message_ids.h"
#include "platform/messages.h"
#include "platform/tests/app_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace zento {
namespace {

struct Received {
  unsigned msg;
  uintptr_t wParam;
  intptr_t lParam;
  QThread* thread;
};

using Handler = std::function<intptr_t(unsigned, uintptr_t, intptr_t)>;

class Recorder : public QObject, public MessageReceiver {
 public:
  explicit Recorder(Handler handler = {}) : MessageReceiver(this), handler_(std::move(handler)) {}

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
    {
      std::lock_guard lock(mutex_);
      received_.push_back({msg, wParam, lParam, QThread::currentThread()});
    }
    return handler_ ? handler_(msg, wParam, lParam) : 0;
  }

  std::vector<Received> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  size_t count() const { return received().size(); }

 private:
  Handler handler_;
  mutable std::mutex mutex_;
  std::vector<Received> received_;
};

// Ends a worker that a faulty registry left blocked: its pending send is then delivered.
void finishWorker(QThread* worker) {
  processUntil([&] { return worker->isFinished(); });
  worker->wait(5000);
}

class MessagesTest : public CoreAppTest {};

TEST_F(MessagesTest, PostsFromAWorkerArriveInOrderOnTheReceiversThread) {
  Recorder receiver;
  const WindowHandle handle = receiver.handle();
  ASSERT_NE(handle, No_Window);
  constexpr uintptr_t Count = 500;
  std::atomic<bool> all_accepted{true};
  std::unique_ptr<QThread> worker(QThread::create([&] {
    for (uintptr_t i = 0; i < Count; ++i)
      if (!PostMessage(handle, WM_ROOM_CHANGED, i, static_cast<intptr_t>(i) + 1))
        all_accepted = false;
  }));
  worker->start();
  ASSERT_TRUE(processUntil([&] { return receiver.count() == Count; }));
  worker->wait();
  EXPECT_TRUE(all_accepted);
  const auto received = receiver.received();
  for (uintptr_t i = 0; i < Count; ++i) {
    ASSERT_EQ(received[i].wParam, i) << "out of order at " << i;
    EXPECT_EQ(received[i].lParam, static_cast<intptr_t>(i) + 1);
    EXPECT_EQ(received[i].msg, WM_ROOM_CHANGED);
    EXPECT_EQ(received[i].thread, QThread::currentThread());
  }
}

TEST_F(MessagesTest, SendRunsOnTheReceiversThreadAndGivesItsAnswer) {
  int handled_value = 0;
  Recorder receiver([&](unsigned, uintptr_t wParam, intptr_t lParam) {
    handled_value = static_cast<int>(lParam);
    return static_cast<intptr_t>(wParam * 2);
  });

  // On the receiver's own thread the handler runs at once, without an event loop.
  EXPECT_EQ(SendMessage(receiver.handle(), WM_DEBUG_PACKET, 5, 1), 10);
  EXPECT_EQ(handled_value, 1);

  // From a worker the call waits until the handler has run on the receiver's thread.
  std::atomic<intptr_t> answer{-1};
  std::atomic<int> seen_after_return{-1};
  std::unique_ptr<QThread> worker(QThread::create([&] {
    answer = SendMessage(receiver.handle(), WM_DEBUG_PACKET, 21, 7);
    seen_after_return = handled_value;
  }));
  worker->start();
  ASSERT_TRUE(processUntil([&] { return worker->isFinished(); }));
  worker->wait();
  EXPECT_EQ(answer, 42);
  EXPECT_EQ(seen_after_return, 7);
  ASSERT_EQ(receiver.count(), 2u);
  EXPECT_EQ(receiver.received()[1].thread, QThread::currentThread());
}

TEST_F(MessagesTest, MessagesFollowTheOwnerToAnotherThread) {
  QThread loop_thread;
  loop_thread.start();
  auto* receiver = new Recorder([](unsigned, uintptr_t wParam, intptr_t) {
    return static_cast<intptr_t>(wParam + 1);
  });
  receiver->moveToThread(&loop_thread);

  EXPECT_EQ(SendMessage(receiver->handle(), WM_PLC_ANSWER, 41, 0), 42);
  EXPECT_TRUE(PostMessage(receiver->handle(), WM_PLC_ANSWER, 1, 0));
  ASSERT_TRUE(processUntil([&] { return receiver->count() == 2; }));
  for (const Received& message : receiver->received()) EXPECT_EQ(message.thread, &loop_thread);

  QMetaObject::invokeMethod(receiver, [receiver] { delete receiver; }, Qt::BlockingQueuedConnection);
  loop_thread.quit();
  loop_thread.wait();
}

// The owner waits for its worker to end while the worker sends to the owner's receiver:
// the send answers 0 and is never handled, whether it was already waiting when the wait
// began or came during the wait.
TEST_F(MessagesTest, SendToAnOwnerWaitingForTheSenderAnswersZero) {
  for (const bool send_first : {true, false}) {
    SCOPED_TRACE(send_first ? "send already waiting" : "send during the wait");
    Recorder receiver([](unsigned, uintptr_t, intptr_t) { return intptr_t{99}; });
    std::atomic<intptr_t> answer{-1};
    std::unique_ptr<QThread> worker(QThread::create([&] {
      if (!send_first) QThread::msleep(100);
      answer = SendMessage(receiver.handle(), WM_CHIP_STATE, 1, 1);
    }));
    worker->start();
    if (send_first) QThread::msleep(200);  // the worker blocks in its send meanwhile

    const bool ended = waitForThreadEnd(worker.get(), QDeadlineTimer(10000));
    if (!ended) finishWorker(worker.get());
    ASSERT_TRUE(ended) << "the owner and its worker blocked each other";
    EXPECT_EQ(answer, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(receiver.count(), 0u) << "a send given up on must not run later";
  }
}

TEST_F(MessagesTest, MessagesToAGoneReceiverAreDropped) {
  EXPECT_FALSE(PostMessage(No_Window, WM_ROOM_CHANGED, 0, 0));
  EXPECT_EQ(SendMessage(No_Window, WM_ROOM_CHANGED, 0, 0), 0);

  std::atomic<int> handled{0};
  auto receiver = std::make_unique<Recorder>([&](unsigned, uintptr_t, intptr_t) {
    ++handled;
    return intptr_t{1};
  });
  const WindowHandle gone = receiver->handle();
  ASSERT_TRUE(PostMessage(gone, WM_ROOM_CHANGED, 1, 0));  // still queued when it goes
  receiver.reset();
  QCoreApplication::processEvents();
  EXPECT_EQ(handled, 0);
  EXPECT_FALSE(PostMessage(gone, WM_ROOM_CHANGED, 2, 0));
  EXPECT_EQ(SendMessage(gone, WM_ROOM_CHANGED, 3, 0), 0);

  // Handles are not reused, so the old one stays dead.
  Recorder next;
  EXPECT_NE(next.handle(), gone);
  EXPECT_NE(next.handle(), No_Window);
  EXPECT_FALSE(PostMessage(gone, WM_ROOM_CHANGED, 4, 0));

  // releaseHandle gives the handle up before the object goes.
  next.releaseHandle();
  EXPECT_FALSE(PostMessage(next.handle(), WM_ROOM_CHANGED, 5, 0));
  EXPECT_EQ(next.count(), 0u);
}

// Threads that post without end (as connection threads report) to two receivers while
// one of them goes: once it is gone no post to it is taken, whatever a thread looked up
// before, and the posts to the other arrive whole and in each thread's order.
TEST_F(MessagesTest, PostersSeeAReceiverGoneAtOnceAndTheOthersPostsKeepTheirOrder) {
  Recorder stays;
  auto leaving = std::make_unique<Recorder>();
  const WindowHandle stays_handle = stays.handle();
  const WindowHandle leaving_handle = leaving->handle();
  constexpr int Workers = 6;
  constexpr uintptr_t Posts = 2000;
  std::atomic<bool> released{false};
  std::atomic<int> taken_after_release{0};
  std::atomic<int> refused_to_stays{0};
  std::vector<std::unique_ptr<QThread>> workers;
  for (int w = 0; w < Workers; ++w) {
    workers.emplace_back(QThread::create([&, w] {
      for (uintptr_t i = 0; i < Posts; ++i) {
        if (!PostMessage(stays_handle, WM_ROOM_CHANGED, i, w)) ++refused_to_stays;
        const bool was_released = released.load();
        if (PostMessage(leaving_handle, WM_ROOM_CHANGED, i, w) && was_released) ++taken_after_release;
      }
    }));
    workers.back()->start();
  }
  ASSERT_TRUE(processUntil([&] { return stays.count() >= Posts; }));
  leaving.reset();
  released = true;
  for (auto& worker : workers) finishWorker(worker.get());
  ASSERT_TRUE(processUntil([&] { return stays.count() == Workers * Posts; }));
  EXPECT_EQ(taken_after_release, 0);
  EXPECT_EQ(refused_to_stays, 0);
  std::vector<uintptr_t> next(Workers, 0);
  for (const Received& r : stays.received()) {
    ASSERT_EQ(r.wParam, next[static_cast<std::size_t>(r.lParam)]) << "worker " << r.lParam << " out of order";
    ++next[static_cast<std::size_t>(r.lParam)];
  }
}

TEST_F(MessagesTest, AWorkersSendIsReleasedWhenTheReceiverGoesUnhandled) {
  auto receiver = std::make_unique<Recorder>([](unsigned, uintptr_t, intptr_t) { return intptr_t{7}; });
  const WindowHandle handle = receiver->handle();
  std::atomic<intptr_t> answer{-1};
  std::unique_ptr<QThread> worker(QThread::create([&] {
    answer = SendMessage(handle, WM_DEBUG_PACKET, 0, 0);
  }));
  worker->start();
  QThread::msleep(100);  // the send waits in the receiver's queue
  receiver.reset();
  const bool ended = worker->wait(10000);
  if (!ended) finishWorker(worker.get());
  ASSERT_TRUE(ended) << "the sender was left waiting for a receiver that is gone";
  EXPECT_EQ(answer, 0);
}

TEST_F(MessagesTest, AReceiverMayDestroyItselfInItsHandler) {
  std::atomic<int> handled{0};
  class SelfClosing : public QObject, public MessageReceiver {
   public:
    explicit SelfClosing(std::atomic<int>& handled) : MessageReceiver(this), handled_(handled) {}
    intptr_t handleMessage(unsigned msg, uintptr_t, intptr_t) override {
      ++handled_;
      if (msg == WM_CLOSE) delete this;
      return 0;
    }

   private:
    std::atomic<int>& handled_;
  };
  auto* closing = new SelfClosing(handled);
  const WindowHandle handle = closing->handle();
  ASSERT_TRUE(PostMessage(handle, WM_CLOSE, 0, 0));
  ASSERT_TRUE(PostMessage(handle, WM_ROOM_CHANGED, 0, 0));
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(handled, 1);
  EXPECT_FALSE(PostMessage(handle, WM_ROOM_CHANGED, 0, 0));
}

// Posts from workers wait in the receiver's queue and are taken in one wake-up: whatever
// the receiver's thread is doing meanwhile, a batch keeps each worker's order, and when
// the receiver goes in the middle of a batch nothing after that is handled.
TEST_F(MessagesTest, PostsWaitingTogetherKeepTheirOrderAndStopWhereTheReceiverGoes) {
  struct Case {
    const char* name;
    uintptr_t close_at;  // the message whose handler destroys the receiver; 0: none
  };
  for (const Case& c : {Case{"all delivered", 0}, Case{"gone at the first", 1}, Case{"gone mid-batch", 40},
                        Case{"gone at the last", 100}}) {
    SCOPED_TRACE(c.name);
    constexpr uintptr_t Count = 100;
    std::vector<uintptr_t> handled;
    class Closing : public QObject, public MessageReceiver {
     public:
      Closing(std::vector<uintptr_t>& handled, uintptr_t close_at)
          : MessageReceiver(this), handled_(handled), close_at_(close_at) {}
      intptr_t handleMessage(unsigned, uintptr_t wParam, intptr_t) override {
        handled_.push_back(wParam);
        if (wParam == close_at_) delete this;
        return 0;
      }

     private:
      std::vector<uintptr_t>& handled_;
      const uintptr_t close_at_;
    };
    auto* receiver = new Closing(handled, c.close_at);
    const WindowHandle handle = receiver->handle();
    // All are posted before this thread looks at its events: they wait as one batch.
    std::unique_ptr<QThread> worker(QThread::create([&] {
      for (uintptr_t i = 1; i <= Count; ++i) PostMessage(handle, WM_ROOM_CHANGED, i, 0);
    }));
    worker->start();
    ASSERT_TRUE(worker->wait(10000));
    const size_t expected = c.close_at ? c.close_at : Count;
    processUntil([&] { return handled.size() >= expected; }, 2000);
    QCoreApplication::processEvents();
    ASSERT_EQ(handled.size(), expected);
    for (size_t i = 0; i < handled.size(); ++i) ASSERT_EQ(handled[i], i + 1) << "out of order at " << i;
    if (c.close_at) {
      EXPECT_FALSE(PostMessage(handle, WM_ROOM_CHANGED, 0, 0));
    } else {
      delete receiver;
    }
  }
}

// A handler that waits in an event loop of its own (a modal wait) still gets the posts
// that waited behind it, and later ones, in their order.
TEST_F(MessagesTest, AHandlersNestedLoopGoesOnWithTheQueueInOrder) {
  std::vector<uintptr_t> handled;
  constexpr uintptr_t Count = 50;
  bool nested = false;
  bool nested_loop_got_them = false;
  Recorder receiver([&](unsigned, uintptr_t wParam, intptr_t) {
    handled.push_back(wParam);
    if (wParam == 1 && !nested) {
      nested = true;
      nested_loop_got_them = processUntil([&] { return handled.size() >= Count; }, 5000);
    }
    return intptr_t{0};
  });
  const WindowHandle handle = receiver.handle();
  std::unique_ptr<QThread> worker(QThread::create([&] {
    for (uintptr_t i = 1; i <= Count / 2; ++i) PostMessage(handle, WM_ROOM_CHANGED, i, 0);
    QThread::msleep(50);  // the rest comes while the first handler waits
    for (uintptr_t i = Count / 2 + 1; i <= Count; ++i) PostMessage(handle, WM_ROOM_CHANGED, i, 0);
  }));
  worker->start();
  ASSERT_TRUE(processUntil([&] { return handled.size() >= Count; }));
  ASSERT_TRUE(worker->wait(10000));
  QCoreApplication::processEvents();
  EXPECT_TRUE(nested_loop_got_them) << "the rest waited for the first handler to end";
  ASSERT_EQ(handled.size(), Count);
  for (size_t i = 0; i < handled.size(); ++i) ASSERT_EQ(handled[i], i + 1) << "out of order at " << i;
}

// Posts of the receiver's own thread stay in their place among its other events.
TEST_F(MessagesTest, PostsOnTheReceiversOwnThreadKeepTheirPlaceAmongItsEvents) {
  std::vector<int> order;
  Recorder receiver([&](unsigned, uintptr_t wParam, intptr_t) {
    order.push_back(static_cast<int>(wParam));
    return intptr_t{0};
  });
  PostMessage(receiver.handle(), WM_ROOM_CHANGED, 1, 0);
  QMetaObject::invokeMethod(&receiver, [&] { order.push_back(2); }, Qt::QueuedConnection);
  PostMessage(receiver.handle(), WM_ROOM_CHANGED, 3, 0);
  ASSERT_TRUE(processUntil([&] { return order.size() == 3; }));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(MessagesTest, AHandlerThatThrowsAnswersZero) {
  Recorder receiver([](unsigned, uintptr_t, intptr_t) -> intptr_t { throw std::runtime_error("bad"); });
  EXPECT_EQ(SendMessage(receiver.handle(), WM_ROOM_CHANGED, 0, 0), 0);
  EXPECT_TRUE(PostMessage(receiver.handle(), WM_ROOM_CHANGED, 0, 0));
  ASSERT_TRUE(processUntil([&] { return receiver.count() == 2; }));
}

}  // namespace
}  // namespace zento
