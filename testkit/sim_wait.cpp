#include "testkit/sim_wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

namespace zento::testkit {

bool simWaitUntil(const std::function<bool()>& done, int timeout_ms) {
  QDeadlineTimer deadline(timeout_ms);
  if (QThread::currentThread()->eventDispatcher() == nullptr) {
    // No event loop on this thread: nothing to run, just look again now and then.
    while (!done() && !deadline.hasExpired()) QThread::msleep(5);
    return done();
  }
  // The ticking timer wakes the blocking event wait, so the deadline is always seen.
  QTimer tick;
  tick.start(5);
  while (!done()) {
    if (deadline.hasExpired()) return done();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

}  // namespace zento::testkit
