/*
 * Checks the date edit on two levels. The first tests call plain functions that derive a date
 * format from a locale, read and write dates in it, and step or clamp them. The others drive the
 * widget on a form through keys, focus changes and its popup calendar, with a second edit there to
 * take the focus, so that leaving the first one can be seen. Message boxes go to a fake that
 * records them, and tests that depend on focus have to show the form as the active window first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "components/date_edit.h"
#include "components/date_edit_logic.h"
#include "components/form_base.h"
#include "components/popup_calendar.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// The text keeps the locale's separator, but the mask has "/" for all of them and just follows the
// order and length of the parts. Its last character is the blank passed to mask(). Day and month
// have two digits even where a locale's short format uses one.
TEST(DateFormat, FollowsTheLocalesOrderAndSeparator) {
  struct Row {
    QLocale locale;
    TYearDigits digits;
    const char* text;
    const char* mask;
  } rows[] = {
      {QLocale(QLocale::German, QLocale::Germany), dyFour, "DD.MM.YYYY", "!99/99/9999;1; "},
      {QLocale(QLocale::Greek, QLocale::Greece), dyFour, "DD/MM/YYYY", "!99/99/9999;1; "},
      {QLocale(QLocale::English, QLocale::UnitedStates), dyFour, "MM/DD/YYYY", "!99/99/9999;1; "},
      {QLocale(QLocale::English, QLocale::UnitedStates), dyTwo, "MM/DD/YY", "!99/99/99;1; "},
      {QLocale(QLocale::Swedish, QLocale::Sweden), dyFour, "YYYY-MM-DD", "!9999/99/99;1; "},
  };
  for (const Row& row : rows) {
    const TDateFormat format = Date_Format_For(row.locale, row.digits);
    EXPECT_EQ(format.text(), row.text) << row.locale.name().toStdString();
    EXPECT_EQ(format.mask(QLatin1Char(' ')), row.mask) << row.locale.name().toStdString();
  }
}

TEST(DateFormat, ParsesStrictlyAndSteps) {
  // Just the separator is set, so these cases depend on the defaults of TDateFormat: day, month,
  // year, with four digits for the year.
  TDateFormat dmy;
  dmy.separator = QLatin1Char('.');
  EXPECT_EQ(Parse_Date("05.03.2024", dmy), QDate(2024, 3, 5));
  // There is no repair of a wrong date: 29.02.2023 is refused because 2023 is no leap year, and
  // "5.3" because the year is missing.
  for (const char* bad : {"32.13.2024", "29.02.2023", "..", "5.3", "a.b.c", ""})
    EXPECT_FALSE(Parse_Date(bad, dmy).isValid()) << bad;
  TDateFormat two = dmy;
  two.four_digits = false;
  EXPECT_EQ(Parse_Date("05.03.24", two), QDate(2024, 3, 5));
  // Two digits are read into a century: 24 gives 2024 but 75 gives 1975.
  EXPECT_EQ(Parse_Date("05.03.75", two), QDate(1975, 3, 5));
  EXPECT_EQ(Format_Date(QDate(2024, 3, 5), dmy), "05.03.2024");
  EXPECT_EQ(Format_Date(QDate(), dmy), "");
  // Blanks, the mask's blank character and separators count as nothing entered; a single digit is
  // enough to make the text not empty.
  EXPECT_TRUE(Date_Text_Empty(" . _.  ", QLatin1Char('_'), QLatin1Char('.')));
  EXPECT_FALSE(Date_Text_Empty(" .1.  ", QLatin1Char('_'), QLatin1Char('.')));

  const QDate today(2024, 6, 10);
  // The arguments after the step are today, the minimum and the maximum, and an invalid QDate
  // means no limit. Without a date the step starts from today, so +1 gives 11 June. A step past a
  // limit gives no result instead of stopping at the limit.
  EXPECT_EQ(Step_Date(QDate(), 1, today, {}, {}), QDate(2024, 6, 11));
  EXPECT_EQ(Step_Date(QDate(), 1, today, {}, today), std::nullopt);
  EXPECT_EQ(Step_Date(QDate(2024, 3, 1), -1, today, {}, {}), QDate(2024, 2, 29));
  EXPECT_EQ(Step_Date(QDate(2024, 3, 1), -1, today, QDate(2024, 3, 1), {}), std::nullopt);
  // A missing date counts as earlier than a minimum and is raised to it. A maximum alone leaves it
  // missing.
  EXPECT_EQ(Clamp_Date(QDate(), QDate(2024, 1, 1), {}), QDate(2024, 1, 1));
  EXPECT_EQ(Clamp_Date(QDate(2025, 1, 1), {}, QDate(2024, 1, 1)), QDate(2024, 1, 1));
  EXPECT_EQ(Clamp_Date(QDate(), {}, QDate(2024, 1, 1)), QDate());
  EXPECT_EQ(Invalid_Date_Text("32/13/2024"), "''32/13/2024'' is not a valid date");
}

// Both edits are children of the form, which deletes them. The first gets a German locale so that
// the expected texts don't depend on the machine.
class DateEditTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    form.resize(300, 120);
    edit = new TDateEdit(&form);
    edit->setLocale(QLocale(QLocale::German, QLocale::Germany));
    edit->setGeometry(10, 10, 120, 22);
    next = new TDateEdit(&form);
    next->setGeometry(10, 50, 120, 22);
  }
  // Sends the press straight to the widget and at once, so it works without focus or a visible
  // window. The text is passed separately because some keys are told apart by it.
  void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
  }
  testkit::ScopedFakeDialogs dialogs;
  TFormBase form;
  TDateEdit* edit = nullptr;
  TDateEdit* next = nullptr;
};

TEST_F(DateEditTest, LocaleChangeRebuildsTheFormatKeepingTheDate) {
  EXPECT_EQ(edit->Format().text(), "DD.MM.YYYY");
  edit->SetDate(QDate(2024, 3, 5));
  EXPECT_EQ(edit->text(), "05.03.2024");
  // The text is written anew from the date and not read again in the new order, which would turn 5
  // March into 3 May.
  edit->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(edit->Format().text(), "MM/DD/YYYY");
  EXPECT_EQ(edit->text(), "03/05/2024");
  EXPECT_EQ(edit->Date(), QDate(2024, 3, 5));
}

TEST_F(DateEditTest, KeypadStepsAndToday) {
  const QDate today = QDate::currentDate();
  Key(edit, Qt::Key_Plus, Qt::KeypadModifier, "+");
  EXPECT_EQ(edit->Date(), today.addDays(1)) << "an empty edit steps from today";
  Key(edit, Qt::Key_Minus, Qt::KeypadModifier, "-");
  Key(edit, Qt::Key_Minus, Qt::KeypadModifier, "-");
  EXPECT_EQ(edit->Date(), today.addDays(-1));

  // The step from an empty edit would start at today and reach tomorrow, past MaxDate, so the edit
  // stays empty.
  edit->SetDate(QDate());
  edit->MaxDate = today;
  Key(edit, Qt::Key_Plus, Qt::KeypadModifier, "+");
  EXPECT_FALSE(edit->Date().isValid()) << "tomorrow is after MaxDate";
  Key(edit, Qt::Key_Plus, Qt::NoModifier, "+");
  EXPECT_FALSE(edit->Date().isValid()) << "a typed plus is swallowed";

  // The key code is the same in each round and just the text differs, so the Greek tau has to work
  // like the Latin T, in both cases.
  for (const char* letter : {"τ", "Τ", "t", "T"}) {
    edit->SetDate(QDate(2020, 1, 1));
    Key(edit, Qt::Key_T, Qt::NoModifier, QString::fromUtf8(letter));
    EXPECT_EQ(edit->Date(), today) << letter;
    EXPECT_EQ(edit->selectedText(), edit->text()) << letter;
  }
  edit->SetReadOnly(true);
  // Read-only stops the keys but not the program: SetDate still changes the date, and the key
  // after it doesn't.
  edit->SetDate(QDate(2020, 1, 1));
  Key(edit, Qt::Key_T, Qt::NoModifier, "t");
  EXPECT_EQ(edit->Date(), QDate(2020, 1, 1)) << "read-only";
}

TEST_F(DateEditTest, SetDateMarksModifiedOnlyForAnotherDate) {
  edit->SetDate(QDate(2024, 3, 5));
  EXPECT_TRUE(edit->isModified());
  edit->setModified(false);
  edit->SetDate(QDate(2024, 3, 5));
  EXPECT_FALSE(edit->isModified());
  edit->SetDate(QDate());
  // Even without a date the text holds the mask's separators, so it can't be compared with an
  // empty string.
  EXPECT_TRUE(Date_Text_Empty(edit->text(), edit->BlanksChar(), QLatin1Char('.')));
  edit->DefaultToday = true;
  edit->SetDate(QDate());
  EXPECT_EQ(edit->Date(), QDate::currentDate());
}

TEST_F(DateEditTest, LeavingAppliesMinDateAndRefusesAnInvalidText) {
  // Focus moves between the edits only in an active window, and leaving the edit is what starts
  // the checks.
  ASSERT_TRUE(testkit::Show_Active(&form));
  edit->MinDate = QDate(2024, 1, 10);
  edit->setFocus();
  next->setFocus();
  EXPECT_EQ(edit->Date(), QDate(2024, 1, 10)) << "the empty text is before MinDate";

  edit->MinDate = QDate();
  // The day comes first in this locale, so 13 stands for the month and the text is no date.
  edit->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
  edit->CheckOnExit = true;
  edit->setFocus();
  edit->setText("32/13/2024");
  next->setFocus();
  QApplication::processEvents();
  // Exactly one message: putting the focus back on the edit must not start the check a second
  // time.
  ASSERT_EQ(dialogs.fake.messages().size(), 1);
  EXPECT_TRUE(dialogs.fake.messages()[0].contains("|''32/13/2024'' is not a valid date|"))
      << dialogs.fake.messages()[0].toStdString();
  EXPECT_TRUE(edit->hasFocus()) << "the edit keeps the focus";
  EXPECT_EQ(edit->text(), "32/13/2024");
}

TEST_F(DateEditTest, HintsKeepFourLinesAndReachThePopup) {
  edit->SetCalendarHints({"1", "2", "3", "4", "5", "6"});
  EXPECT_EQ(edit->CalendarHints(), QStringList({"1", "2", "3", "4"}));
  auto* popup = dynamic_cast<TPopupCalendar*>(edit->Popup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->BarButton(cbNextYear)->toolTip(), "4");
  // The dialog style has no popup, so the pointer taken above must not be used from here on; the
  // popup has to be asked for again after switching back.
  edit->SetCalendarStyle(csDialog);
  EXPECT_EQ(edit->Popup(), nullptr);
  edit->SetCalendarStyle(csPopup);
  ASSERT_NE(edit->Popup(), nullptr);
}

TEST_F(DateEditTest, PopupOpensOnTodayForAnEmptyOrBadTextAndEnterTakesItsDate) {
  ASSERT_TRUE(testkit::Show_Active(&form));
  edit->setFocus();
  auto* popup = dynamic_cast<TPopupCalendar*>(edit->Popup());
  ASSERT_NE(popup, nullptr);
  for (const char* shown : {"", "31.02.2024"}) {
    edit->setText(QString::fromUtf8(shown));
    edit->OpenPopup(true);
    ASSERT_TRUE(edit->GetPopupVisible());
    EXPECT_EQ(popup->GetValue().toDate(), QDate::currentDate()) << shown;
    // Closing with false drops the calendar's date, so the next round starts with a closed popup.
    edit->ClosePopup(false);
  }
  edit->SetDate(QDate(2024, 3, 5));
  edit->OpenPopup(true);
  // Right moves one day, to 6 March, and PageDown one month, to 6 April. The edit's own text
  // changes only when Enter takes the date.
  Key(edit, Qt::Key_Right);
  Key(edit, Qt::Key_PageDown);
  EXPECT_EQ(popup->GetValue().toDate(), QDate(2024, 4, 6));
  EXPECT_EQ(edit->Date(), QDate(2024, 3, 5)) << "the keys went to the popup";
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_FALSE(edit->GetPopupVisible());
  EXPECT_EQ(edit->Date(), QDate(2024, 4, 6));
  EXPECT_TRUE(next->hasFocus()) << "Enter as Tab moved on";
}

TEST_F(DateEditTest, AcceptDateMayChangeOrRefuseThePickedDate) {
  ASSERT_TRUE(testkit::Show_Active(&form));
  edit->setFocus();
  edit->SetDate(QDate(2024, 3, 5));
  int offers = 0;
  // The handler gets the date by reference and may replace it, or refuse it by clearing "action".
  // Picking one day after the 5th offers the 6th, which becomes the 16th; one day after the 6th
  // offers the 7th, which is refused, so the 6th stays.
  edit->OnAcceptDate = [&](QObject*, QDate& date, bool& action) {
    ++offers;
    if (date.day() == 6) date = date.addDays(10);
    if (date.day() == 7) action = false;
  };
  auto pick = [&](int steps) {
    edit->OpenPopup(true);
    for (int i = 0; i < steps; ++i) Key(edit, Qt::Key_Right);
    edit->ClosePopup(true);
  };
  pick(0);
  EXPECT_EQ(offers, 0) << "an unchanged date is not offered";
  pick(1);
  EXPECT_EQ(edit->Date(), QDate(2024, 3, 16));
  edit->SetDate(QDate(2024, 3, 6));
  pick(1);
  EXPECT_EQ(edit->Date(), QDate(2024, 3, 6)) << "refused";
}

}  // namespace
}  // namespace zento
