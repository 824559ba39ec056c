#pragma once
#include <QDeadlineTimer>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <type_traits>
#include <utility>
// Hand-overs between threads that go through Qt's own locks: a queued event, the end of
// a QThread that another thread waits for. Qt's locks are futexes of its own, which
// ThreadSanitizer does not see in a Qt built without it, so what one thread wrote before
// the hand-over looks unordered with what the other reads after it. Handed_Over is
// called by the giving thread just before the hand-over, Taken_Over by the taking thread
// just after it, both with the same object (the event, the thread); they tell the
// sanitizer of the order Qt's lock gave. Without the sanitizer they are nothing.

#if defined(__SANITIZE_THREAD__)
#define ZENTO_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZENTO_THREAD_SANITIZER 1
#endif
#endif

#ifdef ZENTO_THREAD_SANITIZER
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace zento {

inline void Handed_Over([[maybe_unused]] const void* object) {
#ifdef ZENTO_THREAD_SANITIZER
  __tsan_release(const_cast<void*>(object));
#endif
}

inline void Taken_Over([[maybe_unused]] const void* object) {
#ifdef ZENTO_THREAD_SANITIZER
  __tsan_acquire(const_cast<void*>(object));
#endif
}

// Held by a thread's run() for its whole length: as the thread ends, what it did is
// handed over to whoever waits for it with Wait_For_Thread (or waitForThreadEnd,
// platform/messages.h); QThread::wait alone orders it through Qt's own lock.
class Thread_End_Hand_Over {
 public:
  explicit Thread_End_Hand_Over(const QThread* thread) : thread_(thread) {}
  ~Thread_End_Hand_Over() { Handed_Over(thread_); }
  Thread_End_Hand_Over(const Thread_End_Hand_Over&) = delete;
  Thread_End_Hand_Over& operator=(const Thread_End_Hand_Over&) = delete;

 private:
  const QThread* const thread_;
};

// QThread::wait, taking over what the thread handed over at its end. Answers whether it
// ended in time.
inline bool Wait_For_Thread(QThread* thread, QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever)) {
  const bool ended = thread->wait(deadline);
  if (ended) Taken_Over(thread);
  return ended;
}

// A call queued to another thread's event loop that carries the hand-over with it: Qt
// moves the call into its queued event (the giving side, done writing it), the taking
// thread runs or drops it there.
template <typename Fn>
class Handed_Over_Call {
 public:
  explicit Handed_Over_Call(Fn fn) : fn_(std::move(fn)) {}
  Handed_Over_Call(Handed_Over_Call&& other) noexcept(std::is_nothrow_move_constructible_v<Fn>)
      : fn_(std::move(other.fn_)) {
    Handed_Over(this);
  }
  Handed_Over_Call(const Handed_Over_Call& other) : fn_(other.fn_) { Handed_Over(this); }
  Handed_Over_Call& operator=(const Handed_Over_Call&) = delete;
  Handed_Over_Call& operator=(Handed_Over_Call&&) = delete;
  // A call dropped unrun (its context went first) is freed on the taking thread too.
  ~Handed_Over_Call() { Taken_Over(this); }

  void operator()() {
    Taken_Over(this);
    fn_();
  }

 private:
  Fn fn_;
};

// Runs fn on the thread of context through its event loop, never at once; dropped when
// context goes first. What the caller wrote before is the callee's.
template <typename Fn>
void Queue_Call(QObject* context, Fn&& fn) {
  QMetaObject::invokeMethod(context, Handed_Over_Call<std::decay_t<Fn>>(std::forward<Fn>(fn)),
                            Qt::QueuedConnection);
}

}  // namespace zento
