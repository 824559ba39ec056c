#pragma once
// The date edit: a combo edit that holds one date, typed in the locale's order with its
// separator, stepped by keypad plus and minus, set to today with "T" (or the Greek "Τ"),
// and picked in the popup calendar or the date dialog. The empty text is the null date.

#include <QDate>
#include <QStringList>

#include <functional>

#include "components/custom_combo_edit.h"
#include "components/date_edit_logic.h"
#include "components/rx_calendar_logic.h"

namespace zento {

enum TCalendarStyle { csPopup = 0, csDialog = 1 };

class TCustomDateEdit : public TCustomComboEdit {
  Q_OBJECT
 public:
  explicit TCustomDateEdit(QWidget* parent = nullptr);
  ~TCustomDateEdit() override;

  // The date of the text; a text that is no date gives today with DefaultToday, else the
  // null date.
  QDate Date() const;
  // The null or an invalid date gives today with DefaultToday, else the empty text.
  // Modified is set exactly when the date read back differs from the one before.
  void SetDate(const QDate& date);
  // SetDate, then the whole text selected ("T" and the date dialog).
  virtual void SetDateSelect(const QDate& date);
  // Checks a non-empty text strictly; a text that is no date is refused with an error
  // box and the edit takes the focus back (false). The limits are applied.
  bool ValidateDateText();
  // The format and mask derived again from the locale (the shown date kept).
  virtual void RebuildFormat();

  TCalendarStyle CalendarStyle() const;
  void SetCalendarStyle(TCalendarStyle style);
  QString DialogTitle;
  bool DefaultToday = false;
  bool CheckOnExit = false;
  QChar BlanksChar() const { return blanks_; }
  void SetBlanksChar(QChar blanks);
  TYearDigits YearDigits() const { return year_digits_; }
  void SetYearDigits(TYearDigits digits);
  // At most four lines are kept.
  QStringList CalendarHints() const { return hints_; }
  void SetCalendarHints(const QStringList& hints);
  TDayOfWeekName StartOfWeek() const { return start_of_week_; }
  void SetStartOfWeek(TDayOfWeekName day);
  TDaysOfWeek Weekends() const { return weekends_; }
  void SetWeekends(TDaysOfWeek days);
  TColor WeekendColor() const { return weekend_color_; }
  void SetWeekendColor(TColor color);
  TColor PopupColor = clBtnFace;
  // The null date: no limit.
  QDate MinDate;
  QDate MaxDate;
  const TDateFormat& Format() const { return format_; }

  // Offered a picked date that differs from the current one: the handler may change it,
  // or refuse it by clearing action.
  std::function<void(QObject* sender, QDate& date, bool& action)> OnAcceptDate;

 protected:
  QPixmap DefaultGlyph() const override;
  void ButtonClicked() override;
  bool ApprovePopupValue(const QVariant& value) override;
  void WritePopupValue(const QVariant& value) override;
  void TakeValue(const QVariant& value) override;
  void Change() override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  // The edit writes its text itself (a new format, the limits applied on exit).
  bool Formatting() const { return quiet_; }

 private:
  void Create_Popup();
  void Update_Popup();
  bool Key_To_Popup(QKeyEvent* event);

  TDateFormat format_;
  QString mask_;
  QChar blanks_{' '};
  TYearDigits year_digits_ = dyFour;
  QStringList hints_;
  TDayOfWeekName start_of_week_ = Mon;
  TDaysOfWeek weekends_ = Default_Weekends;
  TColor weekend_color_ = clRed;
  QDate approved_;
  bool quiet_ = false;  // text changes fire no change event
};

class TDateEdit : public TCustomDateEdit {
  Q_OBJECT
 public:
  explicit TDateEdit(QWidget* parent = nullptr) : TCustomDateEdit(parent) {}
};

}  // namespace zento
