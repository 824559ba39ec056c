#pragma once
// TTimeEdit: the field for a time of day (opening and closing times, access hours...).
// A TMyEdit with the mask "00:00" (or "00:00:00" with seconds) and the regional time
// separator, each part with its own bounds and step: "+" and "-" step the part under the
// caret, a half-typed part is repaired when the field is left ("7" becomes "07", blanks
// "00"), and a part out of its bounds then takes its minimum.

#include "components/my_edit.h"
#include "components/time_edit_logic.h"

namespace zento {

class TTimeEdit : public TMyEdit {
 public:
  explicit TTimeEdit(QWidget* parent = nullptr);

  bool NeedSeconds() const { return need_seconds_; }
  void SetNeedSeconds(bool value);
  // Off: only "+" and "-" change the time.
  bool EditorEnabled() const { return editor_enabled_; }
  void SetEditorEnabled(bool value) { editor_enabled_ = value; }

  int IncrementHour = 1;
  int IncrementMin = 1;
  int IncrementSec = 1;

  // A minimum is taken when it is 0 or more, a maximum when it is below 24 (hour) or 60;
  // a refused value keeps the old one.
  int MinValueHour() const { return bounds_[Part_Hour].min; }
  void SetMinValueHour(int value) { Set_Min(Part_Hour, value); }
  int MaxValueHour() const { return bounds_[Part_Hour].max; }
  void SetMaxValueHour(int value) { Set_Max(Part_Hour, value); }
  int MinValueMin() const { return bounds_[Part_Minute].min; }
  void SetMinValueMin(int value) { Set_Min(Part_Minute, value); }
  int MaxValueMin() const { return bounds_[Part_Minute].max; }
  void SetMaxValueMin(int value) { Set_Max(Part_Minute, value); }
  int MinValueSec() const { return bounds_[Part_Second].min; }
  void SetMinValueSec(int value) { Set_Min(Part_Second, value); }
  int MaxValueSec() const { return bounds_[Part_Second].max; }
  void SetMaxValueSec(int value) { Set_Max(Part_Second, value); }

  // One part read from the text (its minimum when it is no number), or written: the text
  // is rebuilt with the written part range-checked and the others as they read; OnChange
  // runs.
  int ValueHour() const { return Value_Of(Part_Hour); }
  void SetValueHour(int value) { Set_Value(Part_Hour, value); }
  int ValueMin() const { return Value_Of(Part_Minute); }
  void SetValueMin(int value) { Set_Value(Part_Minute, value); }
  int ValueSec() const { return Value_Of(Part_Second); }
  void SetValueSec(int value) { Set_Value(Part_Second, value); }

  // The time shown, repaired and range-checked as leaving the field would; midnight when
  // it is no time of day.
  TDateTime Time() const;

  int CheckHour(int value) const { return Check_Time_Part(value, bounds_[Part_Hour]); }
  int CheckMinute(int value) const { return Check_Time_Part(value, bounds_[Part_Minute]); }
  int CheckSecond(int value) const { return Check_Time_Part(value, bounds_[Part_Second]); }

  // One step of one part ("+" and "-"); a read-only field only beeps.
  virtual void IncHour() { Step(Part_Hour, IncrementHour); }
  virtual void DecHour() { Step(Part_Hour, -IncrementHour); }
  virtual void IncMinute() { Step(Part_Minute, IncrementMin); }
  virtual void DecMinute() { Step(Part_Minute, -IncrementMin); }
  virtual void IncSecond() { Step(Part_Second, IncrementSec); }
  virtual void DecSecond() { Step(Part_Second, -IncrementSec); }
  virtual bool IsValidTimeChar(QChar c) const;

 protected:
  bool Own_Key_Press(QKeyEvent* event) override;
  bool Clipboard_Allowed() const override { return editor_enabled_ && !isReadOnly(); }
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QChar Separator() const;
  int Value_Of(TTimePart part) const;
  void Set_Value(TTimePart part, int value);
  void Set_Min(TTimePart part, int value);
  void Set_Max(TTimePart part, int value);
  void Step(TTimePart part, int delta);
  int Check(TTimePart part, int value) const { return Check_Time_Part(value, bounds_[part]); }

  bool need_seconds_ = false;
  bool editor_enabled_ = true;
  std::array<TTimeBounds, 3> bounds_{{{0, 23}, {0, 59}, {0, 59}}};
};

}  // namespace zento
