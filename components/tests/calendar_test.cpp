/*
 * Tests a calendar widget, the popup built around it and the modal date dialog by sending mouse
 * and key events, then reading back the date, the callbacks and, for colours, pixels of a grabbed
 * image. Cells are addressed as column and row, with the day names in row 0, so the day expected
 * in a cell follows from the weekday on which the month begins. Fixed dates keep month ends and
 * leap days known; the clock is read only where the result is today.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "components/popup_calendar.h"
#include "components/rx_calendar.h"
#include "components/select_date_dlg.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

class CalendarTest : public testkit::QtAppTest {};

// Grabbing paints the widget anew, so a handler set on OnDrawCell runs for each call and its
// colour shows in the pixel returned.
QRgb Pixel_Of_Cell(TRxCalendar& calendar, int col, int row) {
  const QImage image = calendar.grab().toImage();
  const QRect r = calendar.CellRect(col, row);
  return image.pixel(r.left() + 1, r.top() + 1);  // a corner, clear of the centred text
}

TEST_F(CalendarTest, TodayEmptyAndSelectedCellsInTheirColours) {
  TRxCalendar calendar;
  calendar.resize(280, 200);
  const QDate today = QDate::currentDate();
  // Today selected: the selection colour.
  const TCell today_cell = calendar.CurrentCell();
  // A new calendar has today selected, so its current cell is today's; it is kept before the
  // selection moves.
  EXPECT_EQ(Pixel_Of_Cell(calendar, today_cell.col, today_cell.row), qRgb(255, 0, 0));
  // Another day selected: today aqua.
  calendar.SetCalendarDate(today.day() > 15 ? today.addDays(-3) : today.addDays(3));
  // Three days towards the middle of the month, 16 to 13 or 15 to 18, leave the same month on
  // show, so the kept cell still holds today.
  if (calendar.CalendarDate().month() == today.month()) {
    EXPECT_EQ(Pixel_Of_Cell(calendar, today_cell.col, today_cell.row), qRgb(0, 255, 255));
  }
  // Cells without a day: (224, 224, 224); a handler gets the fixed colour offered for them.
  calendar.SetCalendarDate(QDate(2024, 9, 10));  // September 2024 starts on a Sunday: row 1 columns 0..5 empty
  EXPECT_EQ(calendar.CellDay(0, 1), 0);
  EXPECT_EQ(Pixel_Of_Cell(calendar, 0, 1), qRgb(224, 224, 224));
  int offered_empty = 0;
  // back comes in with the offered colour and goes out with the one to paint, so the lime written
  // here must reach the pixel below.
  calendar.OnDrawCell = [&](TRxCalendar*, bool empty, const QDate&, QFont&, TColor& back, bool) {
    if (empty) {
      EXPECT_EQ(back, calendar.Colors().fixed);
      ++offered_empty;
      back = clLime;
    }
  };
  EXPECT_EQ(Pixel_Of_Cell(calendar, 0, 1), qRgb(0, 255, 0));
  EXPECT_GT(offered_empty, 0);
}

TEST_F(CalendarTest, DayNamesFollowTheWidthAndTheTitleRowKeepsItsHeight) {
  TRxCalendar calendar;
  calendar.setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
  calendar.resize(319, 200);
  EXPECT_EQ(calendar.CellCaption(0, 0), "Mon");
  // Full day names start exactly at a width of 320; one pixel less gives the short ones.
  calendar.resize(320, 200);
  EXPECT_EQ(calendar.CellCaption(0, 0), "Monday");

  calendar.SetRow0_Auto_Height(false);
  calendar.SetRow0Height(30);
  for (int height : {180, 240, 263}) {
    calendar.resize(320, height);
    EXPECT_EQ(calendar.RowHeight(0), 30);
    // At height 263, 227 / 6 gives 37 with 5 pixels over, which the rows below must take up for
    // the last to end at 262.
    EXPECT_EQ(calendar.RowHeight(1), (height - 6 - 30) / 6);
    EXPECT_EQ(calendar.CellRect(6, 6).bottom(), height - 1) << "the last row reaches the bottom";
  }
}

TEST_F(CalendarTest, KeysWithStayInMonth) {
  TRxCalendar calendar;
  calendar.SetCalendarDate(QDate(2024, 4, 30));
  calendar.StayInMonth = true;
  // From 30 April, Right would reach 1 May and Page Down would land in May, so with StayInMonth
  // both leave the date alone.
  QTest::keyClick(&calendar, Qt::Key_Right);
  QTest::keyClick(&calendar, Qt::Key_PageDown);
  QTest::keyClick(&calendar, Qt::Key_T, Qt::ShiftModifier);
  EXPECT_EQ(calendar.CalendarDate(), QDate(2024, 4, 30));
  calendar.StayInMonth = false;
  QTest::keyClick(&calendar, Qt::Key_Right);
  EXPECT_EQ(calendar.CalendarDate(), QDate(2024, 5, 1));
  QTest::keyClick(&calendar, Qt::Key_T);
  EXPECT_EQ(calendar.CalendarDate(), QDate::currentDate());
}

TEST_F(CalendarTest, AClickSelectsADayAndChangesFireOnce) {
  TRxCalendar calendar;
  calendar.resize(280, 200);
  calendar.SetCalendarDate(QDate(2024, 1, 10));  // 1 January 2024 is a Monday: day 16 at (1, 3)
  int changes = 0;
  calendar.OnChange = [&](QObject*) { ++changes; };
  QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.CellRect(1, 3).center());
  EXPECT_EQ(calendar.CalendarDate(), QDate(2024, 1, 16));
  EXPECT_EQ(changes, 1);
  calendar.ReadOnly = true;
  QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.CellRect(2, 3).center());
  EXPECT_EQ(calendar.CalendarDate(), QDate(2024, 1, 16));
  calendar.SetDatePart(0, 0, 16);
  EXPECT_EQ(changes, 1) << "an unchanged part fires nothing";
  EXPECT_FALSE(calendar.UseCurrentDate());
}

TEST_F(CalendarTest, PopupSizeTitleValueAndHints) {
  QWidget edit;
  // The popup is declared after its editor and so destroyed before it, as locals go in reverse
  // order.
  TPopupCalendar popup(&edit);
  popup.setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
  EXPECT_EQ(popup.size(), QSize(226, 163));
  popup.SetValue(QDate(2024, 3, 5));
  EXPECT_EQ(popup.TitleLabel()->text(), "March, 2024");
  EXPECT_EQ(popup.GetValue().toDate(), QDate(2024, 3, 5));
  // Values that hold no date fall back to today. Setting 1 January 2020 first shows that the
  // answer is not one left by the pass before.
  for (const QVariant& none : {QVariant(), QVariant(QString()), QVariant(QString(" / / ")), QVariant(QString("xx"))}) {
    popup.SetValue(QDate(2020, 1, 1));
    popup.SetValue(none);
    EXPECT_EQ(popup.GetValue().toDate(), QDate::currentDate()) << none.toString().toStdString();
  }
  // Page Down with Ctrl: a year; the popup consumes it.
  popup.SetValue(QDate(2024, 2, 29));
  // 2025 has no 29 February, so the year step settles on the 28th.
  QKeyEvent ctrl_down(QEvent::KeyPress, Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_TRUE(popup.Handle_Key(&ctrl_down));
  EXPECT_EQ(popup.GetValue().toDate(), QDate(2025, 2, 28));

  Setup_Popup_Calendar(&popup, Sun, Day_Bit(Fri), clGreen, {"a|long a", "", "b", "c", "d", "e"}, true);
  EXPECT_EQ(popup.Calendar()->StartOfWeek(), Sun);
  EXPECT_EQ(popup.Calendar()->Weekends(), Day_Bit(Fri));
  EXPECT_EQ(popup.Calendar()->WeekendColor(), clGreen);
  EXPECT_EQ(popup.BarButton(cbPrevYear)->toolTip(), "a");
  EXPECT_EQ(popup.BarButton(cbPrevMonth)->toolTip(), "b");
  EXPECT_EQ(popup.BarButton(cbNextYear)->toolTip(), "d");
}

TEST_F(CalendarTest, PopupClosesOnAReleaseOverADay) {
  QWidget edit;
  TPopupCalendar popup(&edit);
  popup.SetValue(QDate(2024, 1, 10));
  int closes = 0;
  bool accepted = false;
  popup.OnCloseUp = [&](TPopupWindow*, bool accept) {
    ++closes;
    accepted = accept;
  };
  TLocCalendar* calendar = popup.Calendar();
  QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->CellRect(0, 0).center());  // a title cell
  EXPECT_EQ(closes, 0);
  // This cell holds day 16, but with Shift held the release closes nothing; the plain click on day
  // 17 does.
  QTest::mouseClick(calendar, Qt::LeftButton, Qt::ShiftModifier, calendar->CellRect(1, 3).center());
  EXPECT_EQ(closes, 0);
  QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->CellRect(2, 3).center());
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(popup.GetValue().toDate(), QDate(2024, 1, 17));
  EXPECT_EQ(calendar->focusPolicy(), Qt::NoFocus);
}

class DateDialogTest : public testkit::QtAppTest {};

TEST_F(DateDialogTest, LayoutAndKeys) {
  TSelectDateDlg dialog;
  EXPECT_EQ(dialog.size(), QSize(222, 154));
  EXPECT_EQ(dialog.windowTitle(), "Επιλέξτε ημερομηνία");
  dialog.SetDate(QDate(2024, 1, 31));
  // The rows run in order, each starting from the date the one before left. 31 January steps to 29
  // February, the last day there, and the step back gives 29 January: the 31 is not remembered. A
  // row added or moved changes the dates expected after it.
  struct Row {
    int key;
    Qt::KeyboardModifiers mods;
    QDate to;
  } rows[] = {
      {Qt::Key_Tab, Qt::NoModifier, {2024, 2, 29}},
      {Qt::Key_Backtab, Qt::ShiftModifier, {2024, 1, 29}},
      {Qt::Key_PageDown, Qt::ControlModifier, {2025, 1, 29}},
      {Qt::Key_PageUp, Qt::NoModifier, {2024, 12, 29}},
      {Qt::Key_PageUp, Qt::ControlModifier, {2023, 12, 29}},
      {Qt::Key_PageDown, Qt::NoModifier, {2024, 1, 29}},
  };
  for (const Row& row : rows) {
    QTest::keyClick(dialog.Calendar, static_cast<Qt::Key>(row.key), row.mods);
    EXPECT_EQ(dialog.Date(), row.to) << row.key;
  }
  EXPECT_EQ(dialog.TitleLabel->text(), Calendar_Title(dialog.locale(), QDate(2024, 1, 29)));
  dialog.SetDate(QDate());
  EXPECT_EQ(dialog.Date(), QDate::currentDate());
}

TEST_F(DateDialogTest, EscapeAnswersFalseAndADoubleClickOk) {
  QDate date(2024, 6, 15);
  // Select_Date blocks in the dialog's own event loop, so the keys are queued beforehand and
  // arrive once the dialog is the active modal widget.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TSelectDateDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog->Calendar, Qt::Key_Right);
    QTest::keyClick(dialog->Calendar, Qt::Key_Escape);
  });
  EXPECT_FALSE(Select_Date(date, {}, Mon, Default_Weekends, clRed, {}));
  // Right had moved the dialog to the 16th, but a cancelled choice is not written back to the
  // caller's date.
  EXPECT_EQ(date, QDate(2024, 6, 15));

  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TSelectDateDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Pick");
    // 1 June 2024 is a Saturday: with Monday first, day 20 stands at (3, 4).
    QTest::mouseDClick(dialog->Calendar, Qt::LeftButton, {}, dialog->Calendar->CellRect(3, 4).center());
  });
  EXPECT_TRUE(Select_Date(date, "Pick", Mon, Default_Weekends, clRed, {}));
  EXPECT_EQ(date, QDate(2024, 6, 20));
}

}  // namespace
}  // namespace zento
