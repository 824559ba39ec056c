#pragma once
// The room grid's bulk clean/dirty choice answered by the main window's own window
// TForm_Sel_Bro; the install table installs it while the main window lives.

#include "mainwindow/services/sel_bro_window.h"

namespace zento {

class TStation_Sel_Bro final : public TSelBroService {
 public:
  int Show_Sel_Bro(QWidget* owner, const QRect& rect) override;
};

}  // namespace zento
