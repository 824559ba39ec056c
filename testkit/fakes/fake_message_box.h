#pragma once
// The message boxes and the schema upgrade's windows, for tests: every box is recorded
// and answered 1; the windows are recorded too, the progress steps counted per window.

#include <QStringList>

#include "database/services/message_box.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeMessageBox : public TMessageBoxService, public CallRecorder {
 public:
  int Show_Message(const QString& text, const QString& caption, int flags) override {
    record(__func__, text, caption, flags);
    return answer;
  }
  void Show_Wait(const QString& text, const QString& caption) override { record(__func__, text, caption); }
  void Close_Wait() override { record(__func__); }
  void Show_Progress(const QString& text, const QString& caption, int range) override {
    steps_ = 0;
    record(__func__, text, caption, range);
  }
  void Step_Progress() override { ++steps_; }
  void Close_Progress() override { record(__func__, steps_); }

  // The boxes as "caption|text|flags", in order.
  QStringList messages() const {
    QStringList out;
    for (const QStringList& args : argsOf(QStringLiteral("Show_Message")))
      out << args[1] + QLatin1Char('|') + args[0] + QLatin1Char('|') + args[2];
    return out;
  }

  // What every box answers (1 OK; 6 Yes, 7 No).
  int answer = 1;

 private:
  int steps_ = 0;
};

using ScopedFakeMessageBox = ScopedFake<FakeMessageBox, TMessageBoxService>;

}  // namespace zento::testkit
