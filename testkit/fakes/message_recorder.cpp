/*
 * Collects window messages in arrival order and hands them out as copies, with mutex_ guarding
 * both the list and the copiers. Each reading call first runs the messages still posted to the
 * calling thread, so a test sees them without an event loop.
 */
#include "testkit/fakes/message_recorder.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <utility>

namespace zento::testkit {

MessageRecorder::MessageRecorder() : MessageReceiver(this) {}

intptr_t MessageRecorder::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  WParamCopier copy;
  {
    QMutexLocker lock(&mutex_);
    copy = copiers_.value(msg);
  }
  // The copier runs with mutex_ released, so it may call back into the recorder without a
  // deadlock. A message with no copier keeps its wParam.
  if (copy) wParam = copy(wParam);
  QMutexLocker lock(&mutex_);
  received_.append({msg, wParam, lParam});
  return 0;
}

void MessageRecorder::copyWParam(unsigned msg, WParamCopier copy) {
  QMutexLocker lock(&mutex_);
  copiers_.insert(msg, std::move(copy));
}

void MessageRecorder::deliverPosted() {
  // Must be called without mutex_ held, because the delivered messages lock it in handleMessage.
  if (QCoreApplication::instance()) QCoreApplication::sendPostedEvents();
}

QList<ReceivedMessage> MessageRecorder::received() {
  deliverPosted();
  QMutexLocker lock(&mutex_);
  return received_;
}

QList<ReceivedMessage> MessageRecorder::of(unsigned msg) {
  deliverPosted();
  QMutexLocker lock(&mutex_);
  QList<ReceivedMessage> out;
  for (const ReceivedMessage& m : received_)
    if (m.msg == msg) out << m;
  return out;
}

int MessageRecorder::count(unsigned msg) { return static_cast<int>(of(msg).size()); }

void MessageRecorder::clear() {
  deliverPosted();
  QMutexLocker lock(&mutex_);
  received_.clear();
}

QList<ReceivedMessage> MessageRecorder::take() {
  deliverPosted();
  QMutexLocker lock(&mutex_);
  // Reading and emptying happen under one lock, so a message arriving from another thread lands
  // either in this result or in the next.
  return std::exchange(received_, {});
}

}  // namespace zento::testkit
