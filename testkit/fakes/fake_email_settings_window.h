#pragma once
// The e-mail settings window, for tests: open while the test gives it a handle (a
// MessageRecorder's, to read the progress it hears).

#include "mainwindow/services/email_settings_window.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeEmailSettingsWindow : public TEmailSettingsWindowService {
 public:
  WindowHandle window = No_Window;
  WindowHandle Handle() const override { return window; }
};

using ScopedFakeEmailSettingsWindow = ScopedFake<FakeEmailSettingsWindow, TEmailSettingsWindowService>;

}  // namespace zento::testkit
