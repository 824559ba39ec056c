#include "platform/socket_waiter.h"

#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <ctime>

namespace zento {

namespace {

// A real-time signal nothing else of the program uses; it ends a waiter's ppoll.
int Waker_Signal() { return SIGRTMIN + 5; }

void Waker_Signal_Handler(int) {}

// The handler is installed once for the process, without SA_RESTART so that the wait
// returns with EINTR.
void Install_Waker_Handler() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    struct sigaction action {};
    action.sa_handler = Waker_Signal_Handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(Waker_Signal(), &action, nullptr);
  });
}

}  // namespace

SocketWaiter::~SocketWaiter() { detach(); }

void SocketWaiter::attach() {
  Install_Waker_Handler();
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, Waker_Signal());
  pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
  pthread_sigmask(SIG_SETMASK, nullptr, &waitMask_);
  sigdelset(&waitMask_, Waker_Signal());
  std::lock_guard guard(lock_);
  thread_ = pthread_self();
  attached_ = true;
}

void SocketWaiter::detach() {
  std::lock_guard guard(lock_);
  if (!attached_ || !pthread_equal(thread_, pthread_self())) return;
  attached_ = false;
  // A signal sent before the line above may still be pending; it is blocked in this
  // thread and goes with it.
}

SocketWaiter::Result SocketWaiter::wait(int fd, short events, int timeoutMs, short& revents) {
  revents = 0;
  timespec until{};
  clock_gettime(CLOCK_MONOTONIC, &until);
  until.tv_sec += timeoutMs / 1000;
  until.tv_nsec += static_cast<long>(timeoutMs % 1000) * 1000000L;
  if (until.tv_nsec >= 1000000000L) {
    ++until.tv_sec;
    until.tv_nsec -= 1000000000L;
  }
  for (;;) {
    if (woken_.exchange(false)) return Result::Woken;
    timespec left{};
    if (timeoutMs >= 0) {
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      left.tv_sec = until.tv_sec - now.tv_sec;
      left.tv_nsec = until.tv_nsec - now.tv_nsec;
      if (left.tv_nsec < 0) {
        --left.tv_sec;
        left.tv_nsec += 1000000000L;
      }
      if (left.tv_sec < 0) left = timespec{};
    }
    pollfd watched{fd, events, 0};
    // Without attach() the wait keeps the thread's mask, and only the time ends it.
    const int result = ppoll(&watched, 1, timeoutMs >= 0 ? &left : nullptr, attached_ ? &waitMask_ : nullptr);
    if (result > 0) {
      revents = watched.revents;
      return Result::Ready;
    }
    if (result == 0) return woken_.exchange(false) ? Result::Woken : Result::TimedOut;
    // Interrupted: by a wake-up (seen at the top), or by another signal, after which the
    // wait goes on for the time that is left.
    if (errno != EINTR) return Result::Failed;
  }
}

void SocketWaiter::wake() {
  woken_.store(true);
  std::lock_guard guard(lock_);
  if (attached_) pthread_kill(thread_, Waker_Signal());
}

}  // namespace zento
