#pragma once
// TCustomNumEdit: one floating-point value in a combo edit. With the focus it shows the
// value plainly with its decimal places; without it, in its display format (thousand
// separators, a currency). Typing keeps the text a valid number within the decimal
// places and the sign rule; the value is clamped to [MinValue, MaxValue].
// TCurrencyEdit is the one the windows use: no button, the regional currency format.

#include "components/custom_combo_edit.h"

namespace zento {

class TCustomNumEdit : public TCustomComboEdit {
  Q_OBJECT

 public:
  explicit TCustomNumEdit(QWidget* parent = nullptr);

  // The value: reading first takes a changed text (MinValue when it does not convert).
  double Value();
  void SetValue(double value);
  qint64 AsInteger() { return static_cast<qint64>(Value()); }
  void SetAsInteger(qint64 value) { SetValue(static_cast<double>(value)); }

  double MinValue() const { return min_value_; }
  void SetMinValue(double value);
  double MaxValue() const { return max_value_; }
  void SetMaxValue(double value);
  unsigned DecimalPlaces() const { return decimal_places_; }
  void SetDecimalPlaces(unsigned places);
  bool ZeroEmpty() const { return zero_empty_; }
  void SetZeroEmpty(bool zero_empty);
  QString DisplayFormat() const;
  void SetDisplayFormat(const QString& format);
  Qt::Alignment Alignment() const { return alignment_; }
  void SetAlignment(Qt::Alignment alignment);
  bool FormatOnEditing() const { return format_on_editing_; }
  void SetFormatOnEditing(bool on);
  bool BeepOnError = true;
  bool CheckOnExit = false;

  // Writes the value as a text; false (and nothing stored) for a text that is no number.
  bool SetText(const QString& text);
  void Clear() { SetText(QString()); }

  // What the edit shows without the focus.
  virtual QString GetDisplayText() const;
  virtual QString DefaultDisplayFormat() const;

  // The text of the last refusal (a number out of range on leaving, a text that is no
  // number), as it was shown.
  QString Last_Refusal() const { return last_refusal_; }

 protected:
  QPixmap DefaultGlyph() const override;
  void Change() override;
  // The pasted text must read as a number, or the text before it comes back.
  void Paste_Text() override;
  virtual void DataChanged();
  virtual void ReformatEditText();

  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The text as a number, clamped without a refusal; false when it is no number.
  bool UpdateData();
  // With CheckOnExit: the refusal's text when the text's number is outside the range.
  QString CheckRange() const;
  void Refuse(const QString& text);
  void Beep() const;
  void Set_Own_Text(const QString& text);

  double value_ = 0;
  double min_value_ = 0;
  double max_value_ = 0;
  unsigned decimal_places_ = 2;
  bool zero_empty_ = true;
  bool format_on_editing_ = false;
  bool focused_ = false;
  bool formatting_ = false;
  bool refocusing_ = false;
  Qt::Alignment alignment_ = Qt::AlignRight;
  // Until one is set the class's default holds (a subclass's own, as the currency edit's).
  QString display_format_;
  bool display_format_set_ = false;
  QString last_refusal_;
};

class TCurrencyEdit : public TCustomNumEdit {
  Q_OBJECT

 public:
  explicit TCurrencyEdit(QWidget* parent = nullptr);
  QString DefaultDisplayFormat() const override;
};

}  // namespace zento
