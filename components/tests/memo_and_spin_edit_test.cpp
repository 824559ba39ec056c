// The memo (Shift+Enter, the arrows at its first and last line, growing) and the spin
// edits (values of each kind within their limits, the characters they take, the own spin
// edit's decimal cap and its posted Enter).

#include "components/my_memo.h"
#include "components/my_rx_spin_edit.h"

#include <QTextBlock>

#include "components/tests/db_controls_fixture.h"
#include "components/window_helpers.h"
#include "platform/format_settings.h"

namespace zento::test {
namespace {

class MemoAndSpinEditTest : public DBControlsTest {
 protected:
  // The form owns the memo. The height of 60 is the resting height that the growing test expects
  // back, and the name serves both Focused() and findChild().
  TMyMemo* Make_Memo() {
    auto* memo = new TMyMemo(form.get());
    memo->setObjectName("Memo");
    memo->setGeometry(10, 50, 200, 60);
    return memo;
  }
  // Line and column count from 0. The cursor starts at the beginning of the block and steps right
  // without selecting; a column beyond the line's length would run on into the next line.
  static void Put_Caret(TMyMemo* memo, int line, int column) {
    QTextCursor cursor(memo->document()->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    memo->setTextCursor(cursor);
  }
};

// `line` and `column` place the caret before Shift+Enter; `lines_after` is the whole text expected
// afterwards.
struct LineBreakCase {
  const char* name;
  int line;
  int column;
  QStringList lines_after;
};

TEST_F(MemoAndSpinEditTest, ShiftEnterBreaksTheLineAtTheCaret) {
  const LineBreakCase cases[] = {
      {"inside a line it splits there", 0, 2, {"ab", "cd", "ef"}},
      {"at column 0 an empty line comes above", 0, 0, {"", "abcd", "ef"}},
      {"at the end an empty line comes below", 0, 4, {"abcd", "", "ef"}},
      {"on the last line too", 1, 1, {"abcd", "e", "f"}},
  };
  for (const LineBreakCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Called again for each case, so that a case does not start with the memo and the text of the
    // one before.
    SetUp();
    TMyMemo* memo = Make_Memo();
    memo->SetText("abcd\nef");
    Show_Form();
    Focus(memo);
    Put_Caret(memo, c.line, c.column);
    QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(memo->Lines(), c.lines_after);
    EXPECT_TRUE(memo->Modified());
    EXPECT_TRUE(Form_Is_Modified(form.get()));
    EXPECT_EQ(Focused(), "Memo");
  }
  // Enter alone moves on; without EnterAsTab it is the memo's own line break.
  TMyMemo* memo = form->findChild<TMyMemo*>("Memo");
  QTest::keyClick(memo, Qt::Key_Return);
  EXPECT_EQ(Focused(), "After");
  memo->SetEnterAsTab(false);
  Focus(memo);
  memo->moveCursor(QTextCursor::End);
  QTest::keyClick(memo, Qt::Key_Return);
  // The last case left three lines, "abcd", "e" and "f"; Enter at the end adds an empty fourth.
  EXPECT_EQ(memo->Lines().size(), 4);
  EXPECT_EQ(Focused(), "Memo");
  // Resetting the form must clear the memo's own mark too, not just the form's.
  Reset_Form_Modified(form.get());
  EXPECT_FALSE(memo->Modified());
}

TEST_F(MemoAndSpinEditTest, UpAndDownLeaveOnlyFromTheFirstAndTheLastLine) {
  TMyMemo* memo = Make_Memo();
  memo->SetText("one\ntwo");
  Show_Form();
  Focus(memo);
  Put_Caret(memo, 1, 1);
  QTest::keyClick(memo, Qt::Key_Up);
  EXPECT_EQ(Focused(), "Memo");
  EXPECT_EQ(memo->textCursor().blockNumber(), 0);
  QTest::keyClick(memo, Qt::Key_Up);
  EXPECT_EQ(Focused(), "Before");
  Focus(memo);
  Put_Caret(memo, 1, 0);
  QTest::keyClick(memo, Qt::Key_Down);
  EXPECT_EQ(Focused(), "After");
}

TEST_F(MemoAndSpinEditTest, AGrowingMemoGrowsWhileFocusedOrHoveredAndGoesBack) {
  TMyMemo* memo = Make_Memo();
  memo->GrowAuto = true;
  memo->GrowHeight = 150;
  int enters = 0;
  memo->OnMouseEnter = [&](QObject*) {
    EXPECT_EQ(memo->height(), 150);  // after the change
    enters++;
  };
  Show_Form();
  EXPECT_EQ(memo->Rest_Height(), 60);
  Focus(memo);
  EXPECT_EQ(memo->height(), 150);
  Focus(after);
  EXPECT_EQ(memo->height(), 60);

  // The focus is on the next field here, so the growth comes from the mouse alone.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(memo->mapToGlobal(QPoint(5, 5))));
  QCoreApplication::sendEvent(memo, &enter);
  EXPECT_EQ(memo->height(), 150);
  EXPECT_EQ(enters, 1);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(memo, &leave);
  EXPECT_EQ(memo->height(), 60);

  // Hovered while focused it stays grown when the mouse leaves.
  Focus(memo);
  // The same leave event as above, but now the focus has to hold the height at 150.
  QCoreApplication::sendEvent(memo, &leave);
  EXPECT_EQ(memo->height(), 150);
}

TEST(SpinEditLogic, ValuesOfEachKindWithinTheirLimits) {
  TSpinSettings floats;
  floats.ValueType = vtFloat;
  // The last argument is the decimal separator, used both for writing and for reading. The
  // settings left at their defaults give two decimals and no limits.
  EXPECT_EQ(Spin_Value_Text(3.14159, floats, QLatin1Char(',')), "3,14");
  EXPECT_DOUBLE_EQ(Spin_Text_Value("2,5", floats, QLatin1Char(',')), 2.5);
  TSpinSettings hex;
  hex.ValueType = vtHex;
  EXPECT_EQ(Spin_Value_Text(255, hex, QLatin1Char('.')), "FF");
  // Lower case is read although upper case is written: 1f is 1 * 16 + 15 = 31.
  EXPECT_DOUBLE_EQ(Spin_Text_Value("1f", hex, QLatin1Char('.')), 31);
  TSpinSettings whole;
  whole.MinValue = 1;
  whole.MaxValue = 9;
  // 12 lies above the maximum of 9 and is brought down to it before it becomes text.
  EXPECT_EQ(Spin_Value_Text(12, whole, QLatin1Char('.')), "9");
  EXPECT_EQ(Spin_Value_Text(2.5, whole, QLatin1Char('.')), "2");  // half to even
  EXPECT_DOUBLE_EQ(Spin_Text_Value("x", whole, QLatin1Char('.')), 1);  // no number: the minimum
  TSpinSettings unlimited;
  EXPECT_EQ(Spin_Value_Text(-40, unlimited, QLatin1Char('.')), "-40");  // equal limits: none
}

// `setup` configures the edit before the form is shown, `typed` goes in key by key at `caret`, and
// `beeps` counts the refused keys.
struct SpinTypingCase {
  const char* name;
  std::function<void(TMyRxSpinEdit&)> setup;
  QString text;
  int caret;
  QString typed;
  QString text_after;
  int beeps;
};

TEST_F(MemoAndSpinEditTest, TheOwnSpinEditCapsTypedDecimalsAndRefusesWhatItsKindCannotHold) {
  TFormatSettings point;
  point.DecimalSeparator = QLatin1Char('.');
  point.ThousandSeparator = QLatin1Char(',');
  // Fixes the separators for this scope, since the cases depend on a point for decimals and a
  // comma for thousands.
  ScopedFormatSettings separators(point);
  auto as_float = [](TMyRxSpinEdit& e) {
    e.SetValueType(vtFloat);
    e.SetDecimal(2);
  };
  // The cap of two decimals holds for a digit typed at the end: 3.14 refuses a 5 there. Typed
  // right after the point, the same 5 is taken and gives 3.514. In the last but one case the f
  // goes in as typed and only the G beeps.
  const SpinTypingCase cases[] = {
      {"a digit at the end of 3.14 is refused", as_float, "3.14", 4, "5", "3.14", 1},
      {"a digit between the point and the 1 is taken", as_float, "3.14", 2, "5", "3.514", 0},
      {"a sign after the point is refused", as_float, "3.14", 2, "+", "3.14", 1},
      {"the thousand separator types the point", as_float, "3", 1, ",5", "3.5", 0},
      {"a second point is refused", as_float, "3.1", 3, ".", "3.1", 1},
      {"without Allow_Negatives a minus is refused at the start",
       [](TMyRxSpinEdit& e) { e.SetAllow_Negatives(false); }, "12", 0, "-", "12", 1},
      {"without Allow_Negatives a minus is refused at the end",
       [](TMyRxSpinEdit& e) { e.SetAllow_Negatives(false); }, "12", 2, "-", "12", 1},
      {"an integer takes no letter", [](TMyRxSpinEdit&) {}, "12", 2, "a", "12", 1},
      {"hexadecimal takes A to F", [](TMyRxSpinEdit& e) { e.SetValueType(vtHex); }, "1", 1, "fG", "1f", 1},
      {"without the editor nothing is typed", [](TMyRxSpinEdit& e) { e.SetEditorEnabled(false); }, "12", 2, "3",
       "12", 1},
  };
  for (const SpinTypingCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    auto* spin = new TMyRxSpinEdit(form.get());
    spin->setGeometry(10, 50, 100, 24);
    c.setup(*spin);
    Show_Form();
    Focus(spin);
    spin->setText(c.text);
    // Selected text would be replaced by the first key, so the selection is dropped before the
    // caret is placed.
    spin->deselect();
    spin->setCursorPosition(c.caret);
    // Cleared last, so that the count covers the typed keys and nothing from showing or filling
    // the edit.
    dialogs.fake.beeps = 0;
    for (QChar ch : c.typed) QTest::keyClick(spin, ch.toLatin1());
    EXPECT_EQ(spin->text(), c.text_after);
    EXPECT_EQ(dialogs.fake.beeps, c.beeps);
  }
}

TEST_F(MemoAndSpinEditTest, TheArrowsStepTheValueAndEnterMovesOnAfterTheKey) {
  auto* spin = new TMyRxSpinEdit(form.get());
  spin->setObjectName("Spin");
  spin->setGeometry(10, 50, 100, 24);
  spin->SetMinValue(0);
  spin->SetMaxValue(10);
  spin->Increment = 4;
  spin->SetUpDown(true);  // kept, but the arrows step
  // Turns off typing only; the arrows below still step the value.
  spin->SetEditorEnabled(false);
  Show_Form();
  Focus(spin);
  QTest::keyClick(spin, Qt::Key_Up);
  QTest::keyClick(spin, Qt::Key_Up);
  EXPECT_EQ(spin->AsInteger(), 8);
  // 8 + 4 would be 12, so the step stops at the maximum of 10.
  QTest::keyClick(spin, Qt::Key_Up);
  EXPECT_EQ(spin->AsInteger(), 10);
  EXPECT_EQ(Focused(), "Spin");
  spin->SetReadOnly(true);
  QTest::keyClick(spin, Qt::Key_Down);
  EXPECT_EQ(spin->AsInteger(), 10);
  // The count covers the whole test: the refused Down beeps once, and the three steps before it,
  // the shortened one included, not at all.
  EXPECT_EQ(dialogs.fake.beeps, 1);

  QTest::keyClick(spin, Qt::Key_Return);
  // Enter only posts the move, so the focus is still here when the key returns and goes on once
  // the events are processed. Checking after processEvents() alone would not show the delay.
  EXPECT_EQ(Focused(), "Spin");
  QCoreApplication::processEvents();
  EXPECT_EQ(Focused(), "After");

  // A typed value beyond the limits comes inside them when the field is left.
  spin->SetReadOnly(false);
  spin->setText("25");
  // The focus went to the next field above, so the edit must get it back before it can be left.
  // Leaving is what brings 25 down to 10.
  Focus(spin);
  Focus(after);
  EXPECT_EQ(spin->text(), "10");
}

}  // namespace
}  // namespace zento::test
