#pragma once
// TMyCurEdit: the number field of the forms (counts, room numbers, durations in
// seconds). The currency edit with a switch for negative numbers, an Escape event of its
// own, the block caret, a disabled colour and state events; a typed thousand separator
// enters the decimal separator.

#include "components/custom_num_edit.h"

namespace zento {

class TMyCurEdit : public TCurrencyEdit {
 public:
  explicit TMyCurEdit(QWidget* parent = nullptr);

  // A minus sign may be typed.
  bool Allow_Negatives() const { return allow_negatives_; }
  void SetAllow_Negatives(bool value) { allow_negatives_ = value; }

  void setVisible(bool visible) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  bool allow_negatives_ = false;
};

}  // namespace zento
