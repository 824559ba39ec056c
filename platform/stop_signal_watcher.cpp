#include "platform/stop_signal_watcher.h"

#include <QSocketNotifier>
#include <QtDebug>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace zento {

namespace {

constexpr int Watched_Signals[] = {SIGTERM, SIGINT};

// Written by the handler, which may run on any thread at any moment: a lock-free int.
std::atomic<int> pipe_write_fd{-1};
static_assert(std::atomic<int>::is_always_lock_free);
int pipe_read_fd = -1;
struct sigaction previous_actions[std::size(Watched_Signals)];

extern "C" void onStopSignal(int signal_number) {
  const int saved_errno = errno;
  const int fd = pipe_write_fd.load(std::memory_order_relaxed);
  if (fd >= 0) {
    const auto byte = static_cast<unsigned char>(signal_number);
    // The pipe does not block: when it is full a stop is already waiting to be read.
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
  }
  errno = saved_errno;
}

}  // namespace

StopSignalWatcher::StopSignalWatcher(QObject* parent) : QObject(parent) {
  if (pipe_write_fd.load() >= 0) {
    qWarning("StopSignalWatcher: another watcher is active");
    return;
  }
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    qWarning("StopSignalWatcher: no pipe: %s", std::strerror(errno));
    return;
  }
  pipe_read_fd = fds[0];
  pipe_write_fd.store(fds[1]);

  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < std::size(Watched_Signals); ++i)
    ::sigaction(Watched_Signals[i], &action, &previous_actions[i]);

  notifier_ = new QSocketNotifier(pipe_read_fd, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &StopSignalWatcher::readPipe);
}

StopSignalWatcher::~StopSignalWatcher() {
  if (!notifier_) return;
  for (size_t i = 0; i < std::size(Watched_Signals); ++i)
    ::sigaction(Watched_Signals[i], &previous_actions[i], nullptr);
  delete notifier_;
  notifier_ = nullptr;
  const int write_fd = pipe_write_fd.exchange(-1);
  ::close(write_fd);
  ::close(pipe_read_fd);
  pipe_read_fd = -1;
}

void StopSignalWatcher::readPipe() {
  unsigned char bytes[16];
  int last_signal = 0;
  ssize_t count;
  while ((count = ::read(pipe_read_fd, bytes, sizeof bytes)) > 0) last_signal = bytes[count - 1];
  if (last_signal != 0) emit stopRequested(last_signal);
}

}  // namespace zento
