#include "core/routines/ip_change_notify_thread.h"

#include <QDebug>

#include "platform/thread_handover.h"

namespace zento {

QPointer<TIPChangeNotifyThread> TIPChangeNotifyThread::Create(Callback_Type callback, QObject* owner) {
  auto* thread = new TIPChangeNotifyThread(std::move(callback), owner);
  connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  thread->start();
  return thread;
}

TIPChangeNotifyThread::TIPChangeNotifyThread(Callback_Type callback, QObject* owner)
    : QThread(owner), callback_(std::move(callback)), owner_(owner) {
  callback_set_ = static_cast<bool>(callback_);
  if (!watcher_.isOpen()) qWarning().noquote() << "address change notices are off:" << watcher_.errorText();
}

TIPChangeNotifyThread::~TIPChangeNotifyThread() {
  Stop();
  Wait_For_Thread(this);
}

bool TIPChangeNotifyThread::Stop() {
  callback_set_ = false;
  callback_ = nullptr;
  owner_ = nullptr;
  requestInterruption();
  if (!watcher_.isOpen()) return true;
  return watcher_.cancel();
}

void TIPChangeNotifyThread::Callback() {
  if (callback_) callback_(this);
}

void TIPChangeNotifyThread::run() {
  const Thread_End_Hand_Over hand_over(this);
  while (!isInterruptionRequested()) {
    if (!watcher_.waitForChange()) break;
    if (isInterruptionRequested()) break;
    if (callback_set_) notifyOwner();
  }
}

void TIPChangeNotifyThread::notifyOwner() {
  if (notice_pending_.exchange(true)) return;
  // Queued, not blocking: the main thread may be waiting for this thread to end. With this
  // object as context the notice is dropped if the object is gone first, and Callback
  // finds no callback once Stop ran.
  Queue_Call(this, [this] {
    notice_pending_ = false;
    Callback();
  });
}

}  // namespace zento
