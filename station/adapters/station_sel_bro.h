#pragma once
// The room grid's bulk clean/dirty choice answered by the main window's own window
// TForm_Sel_Bro, installed while the main window lives.

#include "mainwindow/services/sel_bro_window.h"

namespace zento {

class TStation_Sel_Bro final : public TSelBroService {
 public:
  TStation_Sel_Bro();
  ~TStation_Sel_Bro() override;
  TStation_Sel_Bro(const TStation_Sel_Bro&) = delete;
  TStation_Sel_Bro& operator=(const TStation_Sel_Bro&) = delete;

  int Show_Sel_Bro(QWidget* owner, const QRect& rect) override;
};

}  // namespace zento
