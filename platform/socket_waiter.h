#pragma once
// A thread's wait for its socket that other threads can cut short, without a descriptor
// of its own for the wake-up. A station holds a connection thread for each of up to ten
// thousand room controllers, and the system's limit on open descriptors counts every
// one: an event loop's wake-up descriptor per thread would double the count.
//
// The waiting thread blocks a signal of its own except inside its wait (ppoll); wake()
// marks the waiter woken and sends it that signal. A wake-up that comes while the thread
// is busy stays pending and ends its next wait at once, so none is lost. Only attached
// threads ever get the signal.
//
// One waiter belongs to one thread: attach() on that thread before its first wait,
// detach() on it before it ends (a wait without attach() ends only by its time or its
// descriptor). wake() is for any thread, at any time, also before
// attach() and after detach() (it is then remembered for the next wait, or dropped).

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <mutex>

namespace zento {

class SocketWaiter {
 public:
  enum class Result {
    Ready,     // the descriptor has one of the events asked for, or an error or hang-up
    Woken,     // wake() was called
    TimedOut,  // neither within the time
    Failed,    // the wait itself failed (errno says why)
  };

  SocketWaiter() = default;
  ~SocketWaiter();
  SocketWaiter(const SocketWaiter&) = delete;
  SocketWaiter& operator=(const SocketWaiter&) = delete;

  void attach();
  void detach();

  // Waits at most timeoutMs (negative: without a limit) for `events` (poll's) on fd, or a
  // wake-up; revents gets what poll reported.
  Result wait(int fd, short events, int timeoutMs, short& revents);

  void wake();

 private:
  std::mutex lock_;  // guards the thread and its attached state against wake()
  pthread_t thread_{};
  sigset_t waitMask_{};  // the thread's signal mask with the wake-up signal let through
  bool attached_ = false;  // written by the waiting thread under the lock
  std::atomic<bool> woken_{false};
};

}  // namespace zento
