#include "platform/messages.h"

#include "platform/thread_handover.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QSemaphore>
#include <QThread>
#include <QtDebug>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zento {

namespace {

// Handles start well above 0: some callers treat small numbers as "no window".
constexpr WindowHandle First_Handle = 0x10000;

// One SendMessage from another thread. The sender waits on `done`; whoever finishes the
// call first (the handler, a waiting owner, or the event's end) sets the answer.
struct PendingSend {
  PendingSend(QThread* from, QThread* to) : sender(from), target(to) {}

  // Sets the answer and wakes the sender once; false when that was done already.
  bool finish(intptr_t answer) {
    {
      std::lock_guard lock(mutex);
      if (finished) return false;
      finished = true;
      result = answer;
    }
    // Woken after the lock is let go, so that the sender does not wake only to wait for
    // it.
    done.release();
    return true;
  }
  bool isFinished() {
    std::lock_guard lock(mutex);
    return finished;
  }
  // Read under the lock it was written under: the semaphore wakes the sender, the lock
  // orders the answer.
  intptr_t answer() {
    std::lock_guard lock(mutex);
    return result;
  }

  QThread* const sender;
  QThread* const target;
  QSemaphore done;
  std::mutex mutex;
  bool finished = false;
  intptr_t result = 0;
};

class MessageEvent : public QEvent {
 public:
  static QEvent::Type eventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }

  MessageEvent(unsigned msg, uintptr_t wParam, intptr_t lParam,
               std::shared_ptr<PendingSend> send = {})
      : QEvent(eventType()), msg(msg), wParam(wParam), lParam(lParam), send(std::move(send)) {}

  // A sent message that is dropped unhandled (its receiver went) still frees its sender.
  ~MessageEvent() override {
    if (send) send->finish(0);
  }

  const unsigned msg;
  const uintptr_t wParam;
  const intptr_t lParam;
  const std::shared_ptr<PendingSend> send;
};

// Wakes the port to take what other threads posted to it. Carries nothing: the messages
// wait in the port's link.
class DrainEvent : public QEvent {
 public:
  static QEvent::Type eventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
  DrainEvent() : QEvent(eventType()) {}
};

struct PostedMessage {
  unsigned msg;
  uintptr_t wParam;
  intptr_t lParam;
};

class MessagePort;

// A port for the threads that queue messages to it: null once the port is being
// destroyed. Its lock is held while a message is queued, so a port never goes while one
// is queued to it, and the posters to one receiver hold up no one else.
//
// What other threads post waits here, in the order it was posted, and one wake-up of the
// port's thread takes all that waits: a thread reporting many changes wakes the receiver
// once, not once a change.
struct PortLink {
  std::mutex mutex;
  MessagePort* port = nullptr;
  std::deque<PostedMessage> posted;
  bool wake_queued = false;  // a DrainEvent waits in the port's event queue
};

struct Entry {
  MessageReceiver* receiver;
  MessagePort* port;  // alive while the entry is in the registry
  std::shared_ptr<PortLink> link;
};

struct ThreadWait {
  QThread* waiter;
  QThread* worker;
};

// The registry lock is never held while a port is destroyed or a handler runs. The
// receiving thread does not take it for the messages it handles (a port knows its
// receiver): the lock is the senders' alone, however many threads post at once.
struct Registry {
  std::mutex mutex;
  std::unordered_map<WindowHandle, Entry> entries;
  WindowHandle next_handle = First_Handle;
  // The sends from other threads that wait for their answer, by sending thread.
  std::unordered_multimap<QThread*, std::shared_ptr<PendingSend>> sends;
  std::vector<ThreadWait> waits;

  bool isWaiting(QThread* waiter, QThread* worker) const {
    return std::any_of(waits.begin(), waits.end(), [&](const ThreadWait& wait) {
      return wait.waiter == waiter && wait.worker == worker;
    });
  }
};

// Never destroyed, so that receivers destroyed during exit still find it.
Registry& registry() {
  static Registry* const instance = new Registry;
  return *instance;
}

std::atomic<WindowHandle> main_window_handle{No_Window};

// Counts the handles let go: a posting thread's cached look-up is good while it stands.
// Raised under the registry lock, after the entry is gone.
std::atomic<uint64_t> registry_generation{0};

// What a posting thread looked up last, so that a connection thread posting report after
// report to the main window takes no lock but its receiver's own. A few handles each.
struct CachedLink {
  WindowHandle handle = No_Window;
  uint64_t generation = 0;
  std::shared_ptr<PortLink> link;
};
struct PostingCache {
  static constexpr std::size_t Size = 4;
  std::array<CachedLink, Size> links;
  std::size_t next = 0;  // the one replaced next
};
thread_local PostingCache posting_cache;

intptr_t callHandler(MessageReceiver* receiver, unsigned msg, uintptr_t wParam,
                     intptr_t lParam) {
  try {
    return receiver->handleMessage(msg, wParam, lParam);
  } catch (const std::exception& error) {
    qWarning("Message %u: handler failed: %s", msg, error.what());
  } catch (...) {
    qWarning("Message %u: handler failed", msg);
  }
  return 0;
}

// The object a receiver's messages are queued to: a child of the receiver's owner, so it
// lives on the owner's thread and goes with the owner at the latest.
class MessagePort : public QObject {
 public:
  MessagePort(WindowHandle handle, QObject* owner)
      : QObject(owner), link(std::make_shared<PortLink>()), handle_(handle) {
    link->port = this;
  }

  ~MessagePort() override {
    {
      Registry& reg = registry();
      std::lock_guard lock(reg.mutex);
      const auto found = reg.entries.find(handle_);
      if (found != reg.entries.end() && found->second.port == this) {
        reg.entries.erase(found);
        registry_generation.fetch_add(1, std::memory_order_release);
      }
    }
    std::lock_guard lock(link->mutex);
    link->port = nullptr;
    link->posted.clear();  // dropped, as the events queued to the port are
  }

  const std::shared_ptr<PortLink> link;

  // Set once the port is in the registry; cleared, under the registry lock, when the
  // receiver lets its handle go.
  std::atomic<MessageReceiver*> receiver{nullptr};

  bool event(QEvent* event) override {
    // Before the event is read at all (its type too); nothing for events not ours.
    Taken_Over(event);
    if (event->type() == DrainEvent::eventType()) {
      drainPosted();
      return true;
    }
    if (event->type() != MessageEvent::eventType()) return QObject::event(event);
    const auto* message = static_cast<MessageEvent*>(event);
    // A send whose sender was let go (its waiting owner gave up on it) is not run: its
    // parameters may point into the sender's memory.
    if (message->send && message->send->isFinished()) return true;
    MessageReceiver* const receiver = this->receiver.load(std::memory_order_acquire);
    if (!receiver) return true;
    // The handler may destroy the receiver and this port with it; touch neither after it.
    const intptr_t answer = callHandler(receiver, message->msg, message->wParam, message->lParam);
    if (message->send) message->send->finish(answer);
    return true;
  }

 private:
  // Handles what other threads posted, oldest first, one message out of the link at a
  // time. While more wait, another wake-up stays queued before each handler runs: a
  // handler that runs a nested event loop (a modal wait) lets the nested loop go on with
  // the same queue, in the same order, instead of holding the rest back.
  void drainPosted() {
    // The handler may destroy this port; the link outlives it and says so.
    const std::shared_ptr<PortLink> own_link = link;
    std::size_t budget = 0;
    {
      std::lock_guard lock(own_link->mutex);
      own_link->wake_queued = false;
      budget = own_link->posted.size();
    }
    // Only what waited when the wake-up came: threads that keep posting do not keep the
    // thread from its other events; the next wake-up takes the rest.
    for (; budget > 0; --budget) {
      PostedMessage message;
      {
        std::lock_guard lock(own_link->mutex);
        if (!own_link->port || own_link->posted.empty()) return;
        message = own_link->posted.front();
        own_link->posted.pop_front();
        if (!own_link->posted.empty() && !own_link->wake_queued) {
          own_link->wake_queued = true;
          auto* wake = new DrainEvent;
          Handed_Over(wake);
          QCoreApplication::postEvent(this, wake, Qt::NormalEventPriority);
        }
      }
      MessageReceiver* const receiver = this->receiver.load(std::memory_order_acquire);
      if (!receiver) return;
      callHandler(receiver, message.msg, message.wParam, message.lParam);
      // Gone in the handler: what still waits went with it. Only this thread clears it.
      std::lock_guard lock(own_link->mutex);
      if (!own_link->port) return;
    }
  }

  const WindowHandle handle_;
};

}  // namespace

MessageReceiver::MessageReceiver(QObject* owner) {
  Registry& reg = registry();
  {
    std::lock_guard lock(reg.mutex);
    handle_ = reg.next_handle++;
  }
  auto* port = new MessagePort(handle_, owner);
  port_ = port;
  std::lock_guard lock(reg.mutex);
  reg.entries.emplace(handle_, Entry{this, port, port->link});
  port->receiver.store(this, std::memory_order_release);
}

MessageReceiver::~MessageReceiver() { releaseHandle(); }

void MessageReceiver::releaseHandle() {
  Registry& reg = registry();
  {
    std::lock_guard lock(reg.mutex);
    const auto found = reg.entries.find(handle_);
    if (found != reg.entries.end() && found->second.receiver == this) {
      // The port lives while its entry does (its destruction removes the entry under
      // this lock).
      found->second.port->receiver.store(nullptr, std::memory_order_release);
      reg.entries.erase(found);
      registry_generation.fetch_add(1, std::memory_order_release);
    }
  }
  QObject* port = port_.data();
  port_.clear();
  if (!port) return;
  // Deleting the port drops its queued messages (and frees their senders).
  if (port->thread() == QThread::currentThread())
    delete port;
  else
    port->deleteLater();
}

intptr_t MessageReceiver::handleMessage(unsigned, uintptr_t, intptr_t) { return 0; }

namespace {

// Queues the event to the port of the link unless the port is going; false then.
bool Queue_To(const std::shared_ptr<PortLink>& link, MessageEvent* event, int priority) {
  std::lock_guard lock(link->mutex);
  if (!link->port) {
    delete event;
    return false;
  }
  Handed_Over(event);
  QCoreApplication::postEvent(link->port, event, priority);
  return true;
}

}  // namespace

namespace {

// The link of a live handle: from the thread's cache while no handle was let go since it
// was looked up, else from the registry (and then cached). Null for no such handle.
std::shared_ptr<PortLink> Posting_Link(WindowHandle handle) {
  PostingCache& cache = posting_cache;
  const uint64_t generation = registry_generation.load(std::memory_order_acquire);
  for (const CachedLink& cached : cache.links)
    if (cached.handle == handle && cached.generation == generation) return cached.link;
  Registry& reg = registry();
  CachedLink fresh;
  {
    std::lock_guard lock(reg.mutex);
    const auto found = reg.entries.find(handle);
    if (found == reg.entries.end()) return nullptr;
    fresh = {handle, registry_generation.load(std::memory_order_relaxed), found->second.link};
  }
  CachedLink* slot = nullptr;
  for (CachedLink& cached : cache.links)
    if (cached.handle == handle) slot = &cached;
  if (!slot) {
    slot = &cache.links[cache.next];
    cache.next = (cache.next + 1) % PostingCache::Size;
  }
  *slot = fresh;
  return fresh.link;
}

}  // namespace

bool PostMessage(WindowHandle handle, unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (handle == No_Window) return false;
  const std::shared_ptr<PortLink> link = Posting_Link(handle);
  if (!link) return false;
  std::lock_guard lock(link->mutex);
  if (!link->port) return false;
  // A post on the receiver's own thread stays an event of its own, in its place among the
  // thread's other events; posts from other threads join the link's queue and wake the
  // receiver's thread only when no wake-up is waiting already.
  if (link->port->thread() == QThread::currentThread()) {
    auto* event = new MessageEvent(msg, wParam, lParam);
    Handed_Over(event);
    QCoreApplication::postEvent(link->port, event, Qt::NormalEventPriority);
    return true;
  }
  link->posted.push_back(PostedMessage{msg, wParam, lParam});
  if (!link->wake_queued) {
    link->wake_queued = true;
    auto* wake = new DrainEvent;
    Handed_Over(wake);
    QCoreApplication::postEvent(link->port, wake, Qt::NormalEventPriority);
  }
  return true;
}

intptr_t SendMessage(WindowHandle handle, unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (handle == No_Window) return 0;
  Registry& reg = registry();
  QThread* const self = QThread::currentThread();
  std::shared_ptr<PendingSend> send;
  std::shared_ptr<PortLink> link;
  MessageReceiver* direct = nullptr;
  {
    std::lock_guard lock(reg.mutex);
    const auto found = reg.entries.find(handle);
    if (found == reg.entries.end()) return 0;
    QThread* const target = found->second.port->thread();
    if (target == self) {
      direct = found->second.receiver;
    } else {
      if (!target || target->isFinished() || reg.isWaiting(target, self)) return 0;
      // Listed before it is queued: a wait for this thread that starts from now on
      // answers it.
      send = std::make_shared<PendingSend>(self, target);
      reg.sends.emplace(self, send);
      link = found->second.link;
    }
  }
  if (direct) return callHandler(direct, msg, wParam, lParam);

  // Sent messages go before posted ones, as a blocked sender expects. A port that went
  // meanwhile takes nothing, and the send is answered 0.
  Queue_To(link, new MessageEvent(msg, wParam, lParam, send), Qt::HighEventPriority);
  send->done.acquire();
  {
    std::lock_guard lock(reg.mutex);
    auto [first, last] = reg.sends.equal_range(self);
    reg.sends.erase(std::find_if(first, last, [&](const auto& entry) { return entry.second == send; }));
  }
  return send->answer();
}

bool waitForThreadEnd(QThread* thread, QDeadlineTimer deadline) {
  if (!thread) return true;
  QThread* const self = QThread::currentThread();
  if (thread == self) return false;
  Registry& reg = registry();
  {
    std::lock_guard lock(reg.mutex);
    reg.waits.push_back(ThreadWait{self, thread});
    // A send that already waits for this thread would wait for ever: answer it 0.
    auto [first, last] = reg.sends.equal_range(thread);
    for (auto it = first; it != last; ++it)
      if (it->second->target == self) it->second->finish(0);
  }
  const bool ended = Wait_For_Thread(thread, deadline);
  std::lock_guard lock(reg.mutex);
  const auto mark = std::find_if(reg.waits.begin(), reg.waits.end(), [&](const ThreadWait& wait) {
    return wait.waiter == self && wait.worker == thread;
  });
  if (mark != reg.waits.end()) reg.waits.erase(mark);
  return ended;
}

WindowHandle mainWindowHandle() { return main_window_handle.load(); }

void setMainWindowHandle(WindowHandle handle) { main_window_handle.store(handle); }

}  // namespace zento
