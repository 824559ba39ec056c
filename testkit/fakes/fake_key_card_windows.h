#pragma once
// The key cards' windows of the main window, for tests: each call is recorded (a card by
// its key id); the encoder setup answers what the test chose; the wizards only record.

#include "core/frames/packeto.h"
#include "mainwindow/services/key_card_windows.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeKeyCardWindows : public TKeyCardWindowsService, public CallRecorder {
 public:
  bool setup_saved = false;
  // What Key_Wizard_Shown answers.
  bool key_wizard_shown = false;
  // Where the encoder setup was asked to open (in the window's coordinates).
  QRect setup_rect;

  void Show_Key_Card(const TPacketo& card, int i, int n) override {
    record(__func__, static_cast<qint64>(card.Get_Magic_Number()), i, n);
  }
  void Hide_Write_Key_Msg() override { record(__func__); }
  void Free_Key_Card() override { record(__func__); }
  void Free_Write_Key_Msg() override { record(__func__); }
  bool Show_Quarlen_Setup(QWidget*, const QRect& rect) override {
    record(__func__);
    setup_rect = rect;
    return setup_saved;
  }
  void Show_Key_Read_Wizard() override { record(__func__); }
  void Show_Key_Write_Wizard() override { record(__func__); }
  bool Key_Wizard_Shown() const override { return key_wizard_shown; }
};

using ScopedFakeKeyCardWindows = ScopedFake<FakeKeyCardWindows, TKeyCardWindowsService>;

}  // namespace zento::testkit
