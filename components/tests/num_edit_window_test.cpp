/*
 * Drives a numeric edit as a user would, with key events, focus changes and the clipboard, and
 * checks the text shown, the number stored and the warnings raised. The fixture puts a currency
 * edit beside a plain line edit, so a test can leave the number field by moving the focus. Text
 * and value are separate here: typing changes the text, and the tests then check when the value
 * takes it over. Each test runs under fixed separators and fake dialogs that record beeps and
 * messages.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include "components/custom_num_edit.h"
#include "components/form_base.h"
#include "components/loading_state.h"
#include "platform/format_settings.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Sends one key press per character, so each one is judged against the text left by those before
// it. The key code is 0 and only the text carries the character.
void Type(QWidget* target, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
  }
}

void Press(QWidget* target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

// Handling one event can post another, so a single pass may stop before a focus change has fully
// played out.
void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Sets only the currency part; the separators keep their defaults. The currency edit's display
// format in these tests follows from these values.
TFormatSettings English() {
  TFormatSettings s;
  s.CurrencyString = QString::fromUtf8("€");
  s.CurrencyFormat = 3;
  s.CurrencyDecimals = 2;
  return s;
}

// The settings and the fake dialogs are declared before the form, so they are made first and
// outlive it and the two edits it owns.
class NumEditTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    form.resize(300, 100);
    edit = new TCurrencyEdit(&form);
    edit->setObjectName("Amount");
    edit->setGeometry(10, 10, 120, 24);
    other = new QLineEdit(&form);
    other->move(10, 50);
    Run_Loaded_Steps(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    Settle();
    edit->setFocus();
  }

  ScopedFormatSettings separators{English()};
  testkit::ScopedFakeDialogs dialogs;
  TFormBase form;
  TCurrencyEdit* edit = nullptr;
  QLineEdit* other = nullptr;
};

// Limits of 0 and 0 mean no limit. A maximum of 0 below the minimum leaves only the lower bound:
// with 10 and 0, 5 becomes 10 but 50 stays.
TEST_F(NumEditTest, RangesClampValues) {
  const struct {
    double min, max, value, expected;
  } cases[] = {
      {10, 0, 5, 10}, {10, 0, 50, 50}, {0, 0, -123456.5, -123456.5}, {0, 0, 9e9, 9e9},
      {0, 100, 150, 100},
  };
  for (const auto& c : cases) {
    edit->SetMinValue(c.min);
    edit->SetMaxValue(c.max);
    edit->SetValue(c.value);
    EXPECT_EQ(edit->Value(), c.expected) << c.min << ".." << c.max << " " << c.value;
  }
}

// Each key is accepted or refused by the text it would produce. For "1.234" the first four keys
// pass and the 4 is refused with one beep, leaving "1.23".
TEST_F(NumEditTest, TypingKeepsAValidNumber) {
  const struct {
    double min, max;
    const char* typed;
    const char* shown;
    int beeps;
  } cases[] = {
      {0, 100, "-5", "5", 1},        // no sign in [0, 100]
      {0, 0, "-5", "-5", 0},
      {0, 0, "1.234", "1.23", 1},    // two places
      {0, 0, "1,5", "1,5", 0},       // the thousand separator stays as typed
      {0, 0, "1.2.", "1.2", 1},      // one separator
      {0, 0, "5-", "5", 1},          // "5-" is no number
      {0, 0, "-1-", "-1", 0},        // a second sign is dropped silently
      {0, 0, "7a", "7", 1},
  };
  for (const auto& c : cases) {
    edit->SetMinValue(c.min);
    edit->SetMaxValue(c.max);
    edit->SetValue(0);
    edit->setText("");
    // Reset after the text is cleared, so only the typed keys count towards this row.
    dialogs.fake.beeps = 0;
    Type(edit, c.typed);
    EXPECT_EQ(edit->text(), c.shown) << "typed " << c.typed;
    EXPECT_EQ(dialogs.fake.beeps, c.beeps) << "typed " << c.typed;
  }
}

TEST_F(NumEditTest, EscapeBringsBackTheStoredValue) {
  edit->SetValue(12.5);
  EXPECT_EQ(edit->text(), "12.5");
  edit->selectAll();
  // The typed 99 stays mere text, which is why Escape can still go back to 12.5.
  Type(edit, "99");
  EXPECT_EQ(edit->text(), "99");
  Press(edit, Qt::Key_Escape);
  EXPECT_EQ(edit->text(), "12.5");
  EXPECT_EQ(edit->selectedText(), "12.5");
}

TEST_F(NumEditTest, TextWritesTheValue) {
  edit->SetValue(7);
  // A lone sign is accepted as an unfinished number and stores 0, replacing the 7.
  EXPECT_TRUE(edit->SetText("-"));
  EXPECT_EQ(edit->Value(), 0);
  EXPECT_TRUE(edit->SetText("1,234.5"));
  EXPECT_EQ(edit->Value(), 1234.5);
  EXPECT_FALSE(edit->SetText("abc"));
  EXPECT_EQ(edit->Value(), 1234.5) << "a text that is no number stores nothing";
  edit->SetValue(0);
  EXPECT_EQ(edit->text(), "") << "ZeroEmpty";
  edit->SetZeroEmpty(false);
  EXPECT_EQ(edit->text(), "0");
}

// The minimum stays 0, so the range is 0 to 100 and 150 lies outside it. Refusing means one
// message, the focus back in the edit and the text kept and selected for retyping.
TEST_F(NumEditTest, LeavingOutOfRangeIsRefusedAndKeepsTheFocus) {
  edit->SetMaxValue(100);
  edit->CheckOnExit = true;
  edit->selectAll();
  Type(edit, "150");
  other->setFocus();
  Settle();
  ASSERT_EQ(dialogs.fake.messages().size(), 1);
  // Only the end is compared, so whatever stands before the first bar is left open.
  EXPECT_TRUE(dialogs.fake.messages()[0].endsWith("|Value must be between 0.00 and 100.00|16"))
      << dialogs.fake.messages()[0].toStdString();
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(edit->text(), "150");
  EXPECT_EQ(edit->selectedText(), "150");

  // A value in range leaves, and the value is taken.
  edit->selectAll();
  Type(edit, "99.5");
  other->setFocus();
  Settle();
  EXPECT_TRUE(other->hasFocus());
  EXPECT_EQ(edit->Value(), 99.5);
  EXPECT_EQ(dialogs.fake.messages().size(), 1);
}

// A negative value takes the part after the semicolon: -1234.5 gets a thousand separator, two
// decimals and the currency sign.
TEST_F(NumEditTest, WithoutTheFocusTheDisplayFormatShows) {
  EXPECT_EQ(edit->DisplayFormat(), QString::fromUtf8(",0.00 €;-,0.00 €"));
  edit->SetValue(-1234.5);
  other->setFocus();
  Settle();
  EXPECT_EQ(edit->GetDisplayText(), QString::fromUtf8("-1,234.50 €"));
  EXPECT_EQ(edit->ButtonWidth(), 0) << "the currency edit has no button";
  TCustomNumEdit plain;
  EXPECT_EQ(plain.DisplayFormat(), ",0.##");
  EXPECT_GT(plain.ButtonWidth(), 0);
}

TEST_F(NumEditTest, FormatOnEditingAddsThousandSeparatorsWhileTyping) {
  edit->SetFormatOnEditing(true);
  edit->setText("");
  // The caret has to stay at the end while separators are inserted, or the later digits would land
  // in the wrong place.
  Type(edit, "1234567.5");
  EXPECT_EQ(edit->text(), "1,234,567.5");
  other->setFocus();
  Settle();
  EXPECT_EQ(edit->Value(), 1234567.5);
}

// A refused paste restores and selects the old text with one beep; an accepted one counts as the
// value at once, without leaving the field.
TEST_F(NumEditTest, APasteThatIsNoNumberIsUndone) {
  edit->SetValue(42);
  edit->selectAll();
  QGuiApplication::clipboard()->setText("4x2");
  QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
  QApplication::sendEvent(edit, &paste);
  EXPECT_EQ(edit->text(), "42");
  EXPECT_EQ(edit->selectedText(), "42");
  EXPECT_EQ(dialogs.fake.beeps, 1);

  QGuiApplication::clipboard()->setText("17.25");
  edit->selectAll();
  QApplication::sendEvent(edit, &paste);
  EXPECT_EQ(edit->text(), "17.25");
  EXPECT_EQ(edit->Value(), 17.25);

  edit->SetAllow_Paste(false);
  // 99 is a valid number, so only the switch can be what keeps it out.
  QGuiApplication::clipboard()->setText("99");
  edit->selectAll();
  QApplication::sendEvent(edit, &paste);
  EXPECT_EQ(edit->text(), "17.25") << "Allow_Paste off";
}

}  // namespace
}  // namespace zento
