#pragma once
// TMyRadioButton: the one-of-many switch of the settings forms. Checking one button of a
// parent unchecks the others; OnChanged fires on every button whose state changed (the
// one checked and the one checked before). It carries the input convention
// (input_convention.h) with the radio button's variant (Enter and both arrows Up and Down
// move between fields with UpDown; Left and Right stay the group's own; the leave colour
// is always the parent's) and shows its state in colours like the check box.

#include <QRadioButton>

#include "components/input_convention.h"
#include "components/my_check_box_logic.h"

namespace zento {

class TMyRadioButton : public QRadioButton, public TInputConvention {
  Q_OBJECT

 public:
  explicit TMyRadioButton(QWidget* parent = nullptr);
  explicit TMyRadioButton(const QString& caption, QWidget* parent = nullptr);
  ~TMyRadioButton() override;

  // The radio button's name of the Escape handler.
  TNotifyEvent& ByPressedEscEvent = ByPressedEscapeEvent;

  bool Checked() const { return isChecked(); }
  void SetChecked(bool value) { setChecked(value); }

  bool Change_Color_On_Check() const { return states_.Change_Color_On_Check; }
  void SetChange_Color_On_Check(bool value) { states_.Change_Color_On_Check = value; }
  TColor Checked_Color() const { return states_.Checked_Color; }
  void SetChecked_Color(TColor value) { states_.Checked_Color = value; }
  TColor Checked_Font_Color() const { return states_.Checked_Font_Color; }
  void SetChecked_Font_Color(TColor value) { states_.Checked_Font_Color = value; }
  bool Change_Color_On_Not_Check() const { return states_.Change_Color_On_Not_Check; }
  void SetChange_Color_On_Not_Check(bool value) { states_.Change_Color_On_Not_Check = value; }
  TColor NotChecked_Color() const { return states_.NotChecked_Color; }
  void SetNotChecked_Color(TColor value) { states_.NotChecked_Color = value; }
  TColor NotChecked_Font_Color() const { return states_.NotChecked_Font_Color; }
  void SetNotChecked_Font_Color(TColor value) { states_.NotChecked_Font_Color = value; }

  TNotifyEvent OnChanged;

 protected:
  void Loaded() override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void State_Changed();
  TStateColorContext Context(bool focused) const;
  void Apply(const TBoxColors& colors);

  TStateColorSettings states_;
  bool in_state_change_ = false;
};

}  // namespace zento
