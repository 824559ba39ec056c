#pragma once
// TMyRxSpinEdit: the spin edit of the numeric settings (rooms, devices, automation
// controllers, PLC steps, Internet sessions). A TRxSpinEdit that carries the input
// convention (input_convention.h): Enter moves on once the key handling is over, Escape
// runs its handler, the focused field is yellow unless read-only. The arrow keys keep
// stepping the value (UpDown is kept for the forms and does nothing). A typed thousand
// separator types the decimal separator, and a float takes at most Decimal typed digits
// after its separator.

#include "components/input_convention.h"
#include "components/rx_spin_edit.h"

namespace zento {

class TMyRxSpinEdit : public TRxSpinEdit, public TInputConvention {
  Q_OBJECT

 public:
  explicit TMyRxSpinEdit(QWidget* parent = nullptr);
  ~TMyRxSpinEdit() override;

 protected:
  bool Is_Valid_Char(QChar typed) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
};

}  // namespace zento
