#pragma once
// What a fake was asked, for tests: each call as its name and the texts of its
// arguments, in call order, from any thread. Every fake keeps its calls here, so that a
// fake's method is one line (record(__func__, args...)); a test asks for the calls as
// "Name(arg, arg...)" lines, or for the arguments of the calls of one name.

#include <QChar>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>

#include <type_traits>
#include <utility>

namespace zento::testkit {

// A list of records that any thread appends to and a test reads.
template <class Record>
class RecordList {
 public:
  void append(Record record) {
    QMutexLocker lock(&mutex_);
    records_.append(std::move(record));
  }
  QList<Record> all() const {
    QMutexLocker lock(&mutex_);
    return records_;
  }
  void clear() {
    QMutexLocker lock(&mutex_);
    records_.clear();
  }
  // What was recorded so far; forgotten then.
  QList<Record> take() {
    QMutexLocker lock(&mutex_);
    return std::exchange(records_, {});
  }

 private:
  mutable QMutex mutex_;
  QList<Record> records_;
};

// How an argument shows in a call: numbers in decimal, a flag as 1 or 0, a text as it
// is, a null character as nothing, and a record (room, device, staff member) by its AA,
// none by 0.
inline QString callArg(const QString& text) { return text; }
inline QString callArg(const char* text) { return QString::fromUtf8(text); }
inline QString callArg(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }
inline QString callArg(QChar c) { return c.isNull() ? QString() : QString(c); }
template <class T>
  requires std::is_integral_v<T> || std::is_enum_v<T>
QString callArg(T value) {
  return QString::number(static_cast<long long>(value));
}
template <class T>
  requires requires(const T& record) { record.AA; }
QString callArg(const T* record) {
  return QString::number(record ? record->AA : 0);
}

struct RecordedCall {
  QString name;
  QStringList args;
  QString text() const { return name + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')'); }
};

class CallRecorder {
 public:
  template <class... Args>
  void record(const char* name, const Args&... args) {
    calls_.append({QString::fromLatin1(name), QStringList{callArg(args)...}});
  }

  // Every call as "Name(arg, arg...)", in call order.
  QStringList calls() const { return texts(calls_.all(), nullptr); }
  // The calls of that name, the same way.
  QStringList calls(const QString& name) const { return texts(calls_.all(), &name); }
  // The arguments of each call of that name, in call order.
  QList<QStringList> argsOf(const QString& name) const {
    QList<QStringList> out;
    for (const RecordedCall& call : calls_.all())
      if (call.name == name) out << call.args;
    return out;
  }
  int count(const QString& name) const { return static_cast<int>(argsOf(name).size()); }
  void clear() { calls_.clear(); }

 private:
  static QStringList texts(const QList<RecordedCall>& calls, const QString* name) {
    QStringList out;
    for (const RecordedCall& call : calls)
      if (!name || call.name == *name) out << call.text();
    return out;
  }

  RecordList<RecordedCall> calls_;
};

}  // namespace zento::testkit
