#pragma once
// TMyCheckBox: the yes/no switch of every settings form. It carries the input convention
// (input_convention.h) with the check boxes' variant (Enter and the arrows move between
// fields, Left and Right at once with AutoLeft and AutoRight; the arrows do nothing else)
// and can show its state in colours (green when checked). A read-only box ignores clicks
// and the space bar and shows the default cursor; the program still sets it.
//
// OnChanged fires after every change of the checked state, by the operator or the
// program, once the box's window has loaded.

#include <QCheckBox>

#include "components/input_convention.h"
#include "components/my_check_box_logic.h"

namespace zento {

class TMyCheckBox : public QCheckBox, public TInputConvention {
  Q_OBJECT

 public:
  explicit TMyCheckBox(QWidget* parent = nullptr);
  explicit TMyCheckBox(const QString& caption, QWidget* parent = nullptr);
  ~TMyCheckBox() override;

  // The check boxes' name of the Escape handler.
  TNotifyEvent& ByPressedEscEvent = ByPressedEscapeEvent;

  bool Checked() const { return isChecked(); }
  void SetChecked(bool value) { setChecked(value); }
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool value);

  bool Change_Color_On_Check() const { return states_.Change_Color_On_Check; }
  void SetChange_Color_On_Check(bool value);
  TColor Checked_Color() const { return states_.Checked_Color; }
  void SetChecked_Color(TColor value);
  TColor Checked_Font_Color() const { return states_.Checked_Font_Color; }
  void SetChecked_Font_Color(TColor value);
  bool Change_Color_On_Not_Check() const { return states_.Change_Color_On_Not_Check; }
  void SetChange_Color_On_Not_Check(bool value);
  TColor NotChecked_Color() const { return states_.NotChecked_Color; }
  void SetNotChecked_Color(TColor value);
  TColor NotChecked_Font_Color() const { return states_.NotChecked_Font_Color; }
  void SetNotChecked_Font_Color(TColor value);

  TNotifyEvent OnChanged;

  // Applies the colours of the current state.
  void UpdateStateColors();

 protected:
  void Loaded() override;
  void nextCheckState() override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  TStateColorContext Context(bool focused) const;
  void Apply(const std::optional<TBoxColors>& colors);
  void Update_Cursor();

  TStateColorSettings states_;
  bool read_only_ = false;
};

// The arrow keys a check box or radio button does nothing with: the convention did not
// move the focus by them, and the form's own arrow navigation is not wanted.
bool Is_Arrow_Key(const QKeyEvent* event);

}  // namespace zento
