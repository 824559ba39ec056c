#pragma once
// The main station's message boxes and the schema upgrade's wait and progress windows,
// all in the program's own dialogs (components/msg_box.h, components/wait_window.h). A
// box is shown only where a display can show it (never on the offscreen platform, where
// nobody could close it: the dialog seam writes it to the error output there); where one
// is shown, its text goes to the error output too.

#include "database/services/message_box.h"

namespace zento {

class TStation_Message_Box final : public TMessageBoxService {
 public:
  int Show_Message(const QString& text, const QString& caption, int flags) override;
  void Show_Wait(const QString& text, const QString& caption) override;
  void Close_Wait() override;
  void Show_Progress(const QString& text, const QString& caption, int range) override;
  void Step_Progress() override;
  void Close_Progress() override;

 private:
  int progress_ = 0;
};

}  // namespace zento
