/*
 * Tests whether a TCP port answers, and repeats the test in a worker thread with a countdown
 * between the tries. The thread reports by signals only and touches no widget. It ends at the
 * first success, after the last try, or when an interruption is requested.
 */
#include "mainwindow/firebird_exists_logic.h"

#include "platform/thread_handover.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zento {

bool TryTcpConnect(uint16_t port, const QString& address) {
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(port);
  // Takes only an IPv4 address in dotted numbers; a host name fails here without any lookup.
  if (inet_pton(AF_INET, address.trimmed().toLatin1().constData(), &target.sin_addr) != 1) return false;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  int result;
  do {
    result = ::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target);
  } while (result != 0 && errno == EINTR);
  ::close(fd);
  return result == 0;
}

QString Firebird_Checking_Text(int attempt, int tries) {
  if (tries < 2) return QStringLiteral("checking ...");
  // Try 2 of 5 gives "checking (2/5)".
  return QStringLiteral("checking (%1/%2)").arg(attempt).arg(tries);
}

QString Firebird_Result_Text(bool online) {
  return online ? QStringLiteral("<font color=\"clBlue\">online")
                : QStringLiteral("<font color=\"clRed\"><b>not</b> online");
}

QString Firebird_Retry_Text(int seconds_left) {
  return QStringLiteral("I will retry in %1 seconds").arg(seconds_left);
}

QString Firebird_Retry_First_Text() { return QStringLiteral("I will retry in 10 sec"); }

TFirebird_Check_Thread::TFirebird_Check_Thread(uint16_t port, QString address, int tries, int wait_step_ms,
                                               QObject* parent)
    : QThread(parent), port_(port), address_(std::move(address).left(15)), tries_(tries), wait_step_ms_(wait_step_ms) {}

TFirebird_Check_Thread::~TFirebird_Check_Thread() {
  // A QThread must not be destroyed while it runs, so the destructor asks it to stop and waits.
  Stop();
  wait();
}

void TFirebird_Check_Thread::run() {
  // What the tries' reports wrote is the waiting thread's once the thread has ended.
  const Thread_End_Hand_Over hand_over(this);
  int attempt = 0;
  bool online = false;
  // At least one try is made, even when tries_ is 0 or less.
  do {
    ++attempt;
    emit SynchBefore(attempt, tries_);
    online = TryTcpConnect(port_, address_);
    emit SynchroResult(online);
    // No wait follows the last try.
    if (!online && tries_ > 1 && attempt < tries_) {
      for (int step = 1; step <= Wait_Steps && !isInterruptionRequested(); ++step) {
        QThread::msleep(static_cast<unsigned long>(wait_step_ms_));
        // Every 100th of the 1000 steps reports: step 100 gives 9, step 1000 gives 0. These are
        // seconds only at 10 ms a step.
        if (step % (Wait_Steps / 10) == 0) emit SynchSecs((Wait_Steps - step) / (Wait_Steps / 10));
      }
    }
  } while (!online && attempt < tries_ && !isInterruptionRequested());
}

}  // namespace zento
