#pragma once
// TRxSpinEdit: the library's spin edit, a one-line number field with two small arrow
// buttons at its right edge. It holds an integer, a float with Decimal places or a
// hexadecimal number; the buttons and the Up and Down keys step it by Increment within
// MinValue and MaxValue (no limits while both are equal), and leaving the field brings a
// typed value inside them. Typed characters that are no part of a number of its kind are
// refused with a beep; without EditorEnabled only the buttons and arrows change it.

#include <QLineEdit>

#include "components/notify_event.h"
#include "components/rx_spin_edit_logic.h"

namespace zento {

class TRxSpinEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TRxSpinEdit(QWidget* parent = nullptr);

  double Value() const;
  void SetValue(double value);
  int AsInteger() const { return static_cast<int>(Value()); }
  void SetAsInteger(int value) { SetValue(value); }

  TValueType ValueType() const { return settings_.ValueType; }
  void SetValueType(TValueType type);
  double MinValue() const { return settings_.MinValue; }
  void SetMinValue(double value);
  double MaxValue() const { return settings_.MaxValue; }
  void SetMaxValue(double value);
  double Increment = 1.0;
  int Decimal() const { return settings_.Decimal; }
  void SetDecimal(int value);
  // Off: typing changes nothing, only the buttons and the arrow keys do.
  bool EditorEnabled() const { return settings_.EditorEnabled; }
  void SetEditorEnabled(bool value) { settings_.EditorEnabled = value; }
  // Off: a minus cannot be typed.
  bool Allow_Negatives() const { return settings_.Allow_Negatives; }
  void SetAllow_Negatives(bool value) { settings_.Allow_Negatives = value; }
  // Pasting is allowed (while the editor is on and the field writable).
  bool Allow_Paste = true;
  // Select the whole text on entry by the keyboard.
  bool AutoSelect = true;
  bool ReadOnly() const { return isReadOnly(); }
  void SetReadOnly(bool value) { setReadOnly(value); }
  const TSpinSettings& Settings() const { return settings_; }

  TNotifyEvent OnChange;
  TNotifyEvent OnTopClick;
  TNotifyEvent OnBottomClick;

  // One step up or down (the buttons, the arrow keys); a read-only field only beeps.
  void UpClick();
  void DownClick();

 protected:
  // Whether the field takes a typed character now (the own spin edit adds its rules).
  virtual bool Is_Valid_Char(QChar typed) const;
  // A typed key with the text the rules left: refused characters beep.
  void Type_Key(QKeyEvent* event, const QString& text);
  bool May_Paste() const;

  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void Place_Buttons();

  TSpinSettings settings_;
  QWidget* buttons_;
};

}  // namespace zento
