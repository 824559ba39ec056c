#pragma once
// The debug log, for tests: every line is recorded, from any thread.

#include <QStringList>

#include "core/services/debug_log.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeDebugLog : public TDebugLogService, public CallRecorder {
 public:
  void Add_Debug_Line(const QString& text, int source, int category) override { record(__func__, text, source, category); }
  // The lines as "source|category|text", in order.
  QStringList lines() const {
    QStringList out;
    for (const QStringList& args : argsOf(QStringLiteral("Add_Debug_Line")))
      out << args[1] + QLatin1Char('|') + args[2] + QLatin1Char('|') + args[0];
    return out;
  }
  // How many lines contain the text.
  int linesWith(const QString& text) const { return static_cast<int>(lines().filter(text).size()); }
};

using ScopedFakeDebugLog = ScopedFake<FakeDebugLog, TDebugLogService>;

}  // namespace zento::testkit
