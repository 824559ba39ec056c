#pragma once
// The bulk clean/dirty window, for tests: records where it opened and answers the test's
// choice.

#include "mainwindow/services/sel_bro_window.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeSelBroWindow : public TSelBroService, public CallRecorder {
 public:
  // What the window answers (-1: cancelled).
  int choice = -1;
  QRect last_rect;

  int Show_Sel_Bro(QWidget*, const QRect& rect) override {
    last_rect = rect;
    record(__func__);
    return choice;
  }
};

using ScopedFakeSelBroWindow = ScopedFake<FakeSelBroWindow, TSelBroService>;

}  // namespace zento::testkit
