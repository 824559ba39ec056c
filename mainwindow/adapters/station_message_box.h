#pragma once
// The main station's message boxes. Every message also goes to the error output; the box
// itself is shown only where a display can show it (never on the offscreen platform,
// where nobody could close it), over the main window once that is shown.

#include "database/services/message_box.h"

class QWidget;

namespace zento {

class TStation_Message_Box final : public TMessageBoxService {
 public:
  explicit TStation_Message_Box(QWidget& main_window) : main_window_(main_window) {}

  int Show_Message(const QString& text, const QString& caption, int flags) override;

 private:
  QWidget& main_window_;
};

}  // namespace zento
