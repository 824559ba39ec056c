#pragma once
// The message boxes, for tests: every box is recorded and answered 1.

#include <QStringList>

#include "database/services/message_box.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeMessageBox : public TMessageBoxService, public CallRecorder {
 public:
  int Show_Message(const QString& text, const QString& caption, int flags) override {
    record(__func__, text, caption, flags);
    return 1;
  }
  // The boxes as "caption|text|flags", in order.
  QStringList messages() const {
    QStringList out;
    for (const QStringList& args : argsOf(QStringLiteral("Show_Message")))
      out << args[1] + QLatin1Char('|') + args[0] + QLatin1Char('|') + args[2];
    return out;
  }
};

using ScopedFakeMessageBox = ScopedFake<FakeMessageBox, TMessageBoxService>;

}  // namespace zento::testkit
