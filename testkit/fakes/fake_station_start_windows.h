#pragma once
// The start-up splash and the on-hold popup the main window frees when it closes, for tests:
// each records its calls, the splash also the progress messages it gets, all in one
// order ("Show_Splash_About()", "Progress(8, 1)", ..., "Close_Splash_About()").

#include <QObject>

#include <functional>

#include "mainwindow/services/closing_popups.h"
#include "mainwindow/services/splash_window.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeSplashWindow : public QObject, public MessageReceiver, public TSplashWindowService, public CallRecorder {
 public:
  // False: the splash cannot be made (Show_Splash_About answers No_Window).
  bool exists = true;
  // Runs as the splash is freed (what the test sees at that moment).
  std::function<void()> on_close;

  FakeSplashWindow() : MessageReceiver(this) {}

  WindowHandle Show_Splash_About() override {
    record(__func__);
    return exists ? handle() : No_Window;
  }
  void Close_Splash_About() override {
    record(__func__);
    if (on_close) on_close();
  }

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
    if (msg == WM_SPLASH_PROGRESS) record("Progress", wParam, lParam);
    return 0;
  }
};

class FakeOnHoldPopup : public TOnHoldPopupService, public CallRecorder {
 public:
  void Free_Minima_Wnd() override { record(__func__); }
};

using ScopedFakeSplashWindow = ScopedFake<FakeSplashWindow, TSplashWindowService>;
using ScopedFakeOnHoldPopup = ScopedFake<FakeOnHoldPopup, TOnHoldPopupService>;

}  // namespace zento::testkit
