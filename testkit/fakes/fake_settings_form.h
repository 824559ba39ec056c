#pragma once
// The settings dialog of the main window, for tests: each opening is recorded with its
// rectangle; while "open" it runs what the test gives it (the operator's changes to
// Settings), then answers the test's result.

#include <functional>

#include "mainwindow/services/settings_window.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeSettingsForm : public TSettingsFormService, public CallRecorder {
 public:
  TSettings_Form_Result result;
  // Runs while the dialog is open.
  std::function<void()> while_open;
  QRect rect;

  TSettings_Form_Result Show_Settings_Form(QWidget*, const QRect& at) override {
    record(__func__);
    rect = at;
    if (while_open) while_open();
    return result;
  }
};

using ScopedFakeSettingsForm = ScopedFake<FakeSettingsForm, TSettingsFormService>;

}  // namespace zento::testkit
