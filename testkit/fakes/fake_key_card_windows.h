#pragma once
// The key cards' windows of the main window, for tests: each call is recorded (a card by
// its key id); the encoder setup answers what the test chose.

#include "core/frames/packeto.h"
#include "mainwindow/services/key_card_windows.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeKeyCardWindows : public TKeyCardWindowsService, public CallRecorder {
 public:
  bool setup_saved = false;
  // Where the encoder setup was asked to open (in the window's coordinates).
  QRect setup_rect;

  void Show_Key_Card(const TPacketo& card, int i, int n) override {
    record(__func__, static_cast<qint64>(card.Get_Magic_Number()), i, n);
  }
  void Hide_Write_Key_Msg() override { record(__func__); }
  void Free_Key_Card() override { record(__func__); }
  void Free_Write_Key_Msg() override { record(__func__); }
  bool Show_Quarlen_Setup(QWidget*, const QRect& rect, const std::array<keycards::Tkey_writer*, 2>& writers) override {
    record(__func__, writers[0] != nullptr, writers[1] != nullptr);
    setup_rect = rect;
    return setup_saved;
  }
};

using ScopedFakeKeyCardWindows = ScopedFake<FakeKeyCardWindows, TKeyCardWindowsService>;

}  // namespace zento::testkit
