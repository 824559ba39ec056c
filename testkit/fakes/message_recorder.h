#pragma once
// A window that records the messages it gets, in place of the main window or any other
// window a test listens at. Messages may come from any thread; the recorder lives on the
// thread that made it.

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>

#include <cstdint>
#include <functional>
#include <ostream>
#include <utility>

#include "platform/messages.h"
#include "testkit/fakes/call_recorder.h"

namespace zento::testkit {

struct ReceivedMessage {
  unsigned msg;
  uintptr_t wParam;
  intptr_t lParam;
  bool operator==(const ReceivedMessage&) const = default;
};

// Failures show a message as its three numbers.
inline void PrintTo(const ReceivedMessage& m, std::ostream* os) {
  *os << '{' << m.msg << ", " << m.wParam << ", " << m.lParam << '}';
}

class MessageRecorder : public QObject, public MessageReceiver {
 public:
  // Gets a message's wParam and answers what is recorded in its place.
  using WParamCopier = std::function<uintptr_t(uintptr_t wParam)>;

  MessageRecorder() : MessageReceiver(this) {}

  // Every message handled answers 0.
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
    WParamCopier copy;
    {
      QMutexLocker lock(&copiers_mutex_);
      copy = copiers_.value(msg);
    }
    if (copy) wParam = copy(wParam);
    received_.append({msg, wParam, lParam});
    return 0;
  }

  // For a message whose wParam points to a record the receiver takes over (or that its
  // sender frees once the handler returned): `copy` runs in the handler, keeps what it
  // needs of the record, and answers the wParam to record.
  void copyWParam(unsigned msg, WParamCopier copy) {
    QMutexLocker lock(&copiers_mutex_);
    copiers_.insert(msg, std::move(copy));
  }

  // The accessors first deliver the messages already posted to the calling thread.
  // Everything received so far, in order.
  QList<ReceivedMessage> received() {
    deliverPosted();
    return received_.all();
  }
  // The messages of that number, in order.
  QList<ReceivedMessage> of(unsigned msg) {
    QList<ReceivedMessage> out;
    for (const ReceivedMessage& m : received())
      if (m.msg == msg) out << m;
    return out;
  }
  int count(unsigned msg) { return static_cast<int>(of(msg).size()); }
  // Forgets what was received (also what was posted before the call).
  void clear() {
    deliverPosted();
    received_.clear();
  }
  // What was received so far; forgotten then.
  QList<ReceivedMessage> take() {
    deliverPosted();
    return received_.take();
  }

 private:
  static void deliverPosted() {
    if (QCoreApplication::instance()) QCoreApplication::sendPostedEvents();
  }

  RecordList<ReceivedMessage> received_;
  QMutex copiers_mutex_;
  QMap<unsigned, WParamCopier> copiers_;
};

}  // namespace zento::testkit
