#pragma once
// The event dispatcher of a thread that runs no event loop of its own. Qt gives every
// thread it starts a dispatcher, and each of those holds a wake-up descriptor; a thread
// that waits on its own terms (a room controller's connection thread, platform/
// socket_waiter.h) takes this one instead, which holds none. Set it with
// QThread::setEventDispatcher before start(): the thread then owns and frees it. Nothing
// queued to objects of such a thread is ever delivered, so none may live there.

#include <QAbstractEventDispatcher>

namespace zento {

class NoEventLoopDispatcher : public QAbstractEventDispatcher {
 public:
  bool processEvents(QEventLoop::ProcessEventsFlags) override { return false; }
  void registerSocketNotifier(QSocketNotifier*) override {}
  void unregisterSocketNotifier(QSocketNotifier*) override {}
  void registerTimer(int, qint64, Qt::TimerType, QObject*) override {}
  bool unregisterTimer(int) override { return false; }
  bool unregisterTimers(QObject*) override { return false; }
  QList<TimerInfo> registeredTimers(QObject*) const override { return {}; }
  int remainingTime(int) override { return -1; }
  void wakeUp() override {}
  void interrupt() override {}
};

}  // namespace zento
