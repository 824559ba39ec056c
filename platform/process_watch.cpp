/*
 * Reports once that a process has ended, through a pidfd notifier or, failing that, a timer that
 * probes the process. Both paths lead to report, which stops its source and emits the signal, so
 * the watch's thread needs a running event loop; hasEnded can be asked without one.
 */
#include "platform/process_watch.h"

#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace zento {

namespace {

constexpr int Proc_Poll_Ms = 100;

int openPidfd(qint64 pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
#else
  (void)pid;
  errno = ENOSYS;
  return -1;
#endif
}

bool processExists(qint64 pid) {
  // Signal 0 is only checked, not delivered; EPERM means the process exists but this user may not
  // signal it.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

QString Process_Executable(qint64 pid) {
  if (pid <= 0) return QString();
  return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

ProcessEndWatch::ProcessEndWatch(QObject* parent) : QObject(parent) {}

ProcessEndWatch::~ProcessEndWatch() {
  // The notifier goes first, as it must not outlive the descriptor it watches.
  delete notifier_;
  if (pidfd_ >= 0) ::close(pidfd_);
}

bool ProcessEndWatch::watch(qint64 pid) {
  error_.clear();
  if (pid <= 0) {
    error_ = QStringLiteral("no process %1").arg(pid);
    return false;
  }
  pid_ = pid;
  pidfd_ = openPidfd(pid);
  if (pidfd_ >= 0) {
    notifier_ = new QSocketNotifier(pidfd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ProcessEndWatch::report);
    return true;
  }
  if (errno == ESRCH) {
    error_ = QStringLiteral("no process %1").arg(pid);
    return false;
  }
  // A kernel without pidfds: the /proc entry is looked at instead.
  if (!processExists(pid)) {
    error_ = QStringLiteral("no process %1").arg(pid);
    return false;
  }
  poll_ = new QTimer(this);
  poll_->setInterval(Proc_Poll_Ms);
  connect(poll_, &QTimer::timeout, this, &ProcessEndWatch::checkProcDirectory);
  poll_->start();
  return true;
}

bool ProcessEndWatch::hasEnded() const {
  if (ended_) return true;
  if (pidfd_ >= 0) {
    pollfd entry{pidfd_, POLLIN, 0};
    return ::poll(&entry, 1, 0) > 0;
  }
  // Before a pid is set the answer is no: kill with 0 would mean the caller's own process group.
  return pid_ > 0 && !processExists(pid_);
}

void ProcessEndWatch::checkProcDirectory() {
  if (!processExists(pid_)) report();
}

void ProcessEndWatch::report() {
  if (ended_) return;
  ended_ = true;
  // The pidfd stays readable after the end, so an enabled notifier would fire again and again.
  if (notifier_) notifier_->setEnabled(false);
  if (poll_) poll_->stop();
  emit ended();
}

}  // namespace zento
