#pragma once
// Window messages between threads and windows: a registry of receivers by handle.
//
// A receiver gets a handle (never 0; 0 means "no window") when it is made and loses it
// when it is destroyed. A message to a handle that is gone is dropped, never delivered to
// freed memory, and handles are not reused, so a stale handle kept somewhere stays dead.
//
// PostMessage queues the message to the thread the receiver lives on; messages from one
// thread to one receiver arrive in the order they were posted. Posts from other threads
// wait in the receiver's own queue, and one wake-up of its thread takes all that wait. SendMessage runs the handler at once on the
// receiver's own thread and, from another thread, blocks until it has run. A thread that
// waits for a worker to end must wait with waitForThreadEnd: a SendMessage from that
// worker to a receiver on the waiting thread then answers 0 instead of blocking both.
//
// The message numbers are in platform/message_ids.h.

#include <QDeadlineTimer>
#include <QPointer>

#include <cstdint>

class QObject;
class QThread;

namespace zento {

using WindowHandle = uintptr_t;
constexpr WindowHandle No_Window = 0;

// Base of every object that takes messages. Derive from the QObject class first and pass
// `this` as the owner: messages run on the owner's thread (and follow it when it moves).
// Make and destroy a receiver on its owner's thread.
class MessageReceiver {
 public:
  explicit MessageReceiver(QObject* owner);
  virtual ~MessageReceiver();
  MessageReceiver(const MessageReceiver&) = delete;
  MessageReceiver& operator=(const MessageReceiver&) = delete;

  // The receiver's handle; it stays the same number after releaseHandle but is dead then.
  WindowHandle handle() const { return handle_; }

  // Gives the handle up early, for example first thing in a destructor that frees what the
  // handlers use; messages still queued are dropped. The destructor does it otherwise.
  void releaseHandle();

  // Handles one message and answers SendMessage's result. Runs on the owner's thread; the
  // default answers 0. An exception thrown here is logged and answers 0.
  virtual intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam);

 private:
  WindowHandle handle_ = No_Window;
  QPointer<QObject> port_;  // the object its messages are queued to, a child of the owner
};

// Queues the message to the receiver's thread. False when the handle is 0 or gone.
bool PostMessage(WindowHandle handle, unsigned msg, uintptr_t wParam, intptr_t lParam);

// Runs the receiver's handler and gives its answer: directly on the receiver's thread,
// else blocking until that thread has run it. Answers 0 without running it when the
// handle is 0 or gone, when the receiver goes before its thread reached the message, when
// its thread has ended, and when that thread waits in waitForThreadEnd for the caller's
// thread (also for a message already waiting when the wait began).
intptr_t SendMessage(WindowHandle handle, unsigned msg, uintptr_t wParam, intptr_t lParam);

// QThread::wait for a worker thread, marked so that the worker's SendMessage to receivers
// on the waiting thread cannot block it. Answers whether the thread ended in time. A
// worker whose run() holds a Thread_End_Hand_Over (platform/thread_handover.h) is
// taken over here once it has ended.
bool waitForThreadEnd(QThread* thread,
                      QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

// The main window's handle, the target of the messages to the main window; No_Window
// while there is no main window or it is closing.
WindowHandle mainWindowHandle();
void setMainWindowHandle(WindowHandle handle);

}  // namespace zento
