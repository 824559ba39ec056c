#pragma once
// A window that records the messages it gets, in place of the main window or any other
// window a test listens at. Messages may come from any thread; the recorder lives on the
// thread that made it.

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>

#include <cstdint>
#include <functional>
#include <ostream>

#include "platform/messages.h"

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

  MessageRecorder();

  // Every message handled answers 0.
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  // For a message whose wParam points to a record the receiver takes over (or that its
  // sender frees once the handler returned): `copy` runs in the handler, keeps what it
  // needs of the record, and answers the wParam to record.
  void copyWParam(unsigned msg, WParamCopier copy);

  // The accessors first deliver the messages already posted to the calling thread.
  // Everything received so far, in order.
  QList<ReceivedMessage> received();
  // The messages of that number, in order.
  QList<ReceivedMessage> of(unsigned msg);
  int count(unsigned msg);
  // Forgets what was received (also what was posted before the call).
  void clear();
  // What was received so far; forgotten then.
  QList<ReceivedMessage> take();

 private:
  static void deliverPosted();

  QMutex mutex_;
  QList<ReceivedMessage> received_;
  QMap<unsigned, WParamCopier> copiers_;
};

}  // namespace zento::testkit
