#pragma once
// The date dialog: the calendar bar, the month calendar and OK and Cancel. Tab steps a
// month forward, Shift+Tab back, Page Up and Page Down a month (with Ctrl a year), Enter
// closes with OK and Escape with Cancel; a double click on a day takes it.

#include <QDate>
#include <QStringList>

#include "components/form_base.h"
#include "components/popup_calendar.h"

class QLabel;
class QPushButton;

namespace zento {

inline const QString Select_Date_Title = QStringLiteral("Επιλέξτε ημερομηνία");

class TSelectDateDlg : public TDialogBase {
  Q_OBJECT
 public:
  explicit TSelectDateDlg(QWidget* parent = nullptr);

  TRxCalendar* Calendar = nullptr;
  QLabel* TitleLabel = nullptr;

  // The null date sets today.
  QDate Date() const;
  void SetDate(const QDate& date);
  TRxTimerSpeedButton* BarButton(int button) const { return buttons_[button]; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

  void TopPanelDblClick();
  void PrevYearBtnClick() { Calendar->YearBack(); }
  void NextYearBtnClick() { Calendar->YearForward(); }
  void PrevMonthBtnClick() { Calendar->MonthBack(); }
  void NextMonthBtnClick() { Calendar->MonthForward(); }
  void CalendarChange();
  void CalendarDblClick() { accept(); }
  // True when the key was the dialog's.
  bool FormKeyDown(QKeyEvent* event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TRxTimerSpeedButton* buttons_[Calendar_Bar_Buttons];
  QPushButton* ok_;
  QPushButton* cancel_;
};

// The dialog with that title (the default one when empty), centred on the screen.
TSelectDateDlg* Create_Date_Dialog(const QString& caption);
// Shows the dialog modally on date; with OK the date becomes the chosen one and the
// answer is true.
bool Select_Date(QDate& date, const QString& caption, TDayOfWeekName start_of_week, TDaysOfWeek weekends,
                 TColor weekend_color, const QStringList& hints);

}  // namespace zento
