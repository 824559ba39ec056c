#pragma once
// A thread that reports changes of the computer's IPv4 addresses to its owner (the main
// window, which then re-reads its address list). The callback always runs on the thread
// that created the object (the main thread), never after Stop.
//
// Ownership: the object frees itself (deleteLater on the creating thread) once it has
// ended, so keep it in a QPointer and forget it after Stop. It is also a QObject child of
// its owner: if the owner goes first, the owner's end stops the thread, waits the moment
// it needs to wake, and frees it.

#include <QPointer>
#include <QThread>

#include <atomic>
#include <functional>

#include "platform/address_watcher.h"

namespace zento {

class TIPChangeNotifyThread final : public QThread {
  Q_OBJECT

 public:
  using Callback_Type = std::function<void(TIPChangeNotifyThread*)>;

  // Creates the thread and starts it at once. Call on the main thread. When the address
  // socket cannot be opened the thread ends at once without calling back (logged).
  static QPointer<TIPChangeNotifyThread> Create(Callback_Type callback, QObject* owner);

  ~TIPChangeNotifyThread() override;

  // Clears callback and owner, asks the thread to end and wakes it from its wait. No
  // callback runs after this, not even one already on its way. Answers whether the wake-up
  // was delivered (true when there was nothing to wake). Main thread.
  bool Stop();

  // Runs the callback with this thread, when one is still set. Main thread.
  void Callback();

  QObject* Owner() const { return owner_; }

 protected:
  void run() override;

 private:
  TIPChangeNotifyThread(Callback_Type callback, QObject* owner);
  void notifyOwner();

  Callback_Type callback_;
  QPointer<QObject> owner_;
  AddressWatcher watcher_;
  std::atomic<bool> callback_set_{false};
  // A notice is queued and not yet handled: further changes meanwhile need no second one,
  // since the handler reads the whole address table anyway.
  std::atomic<bool> notice_pending_{false};
};

}  // namespace zento
