// The in-place editor over a string grid: its colours follow the grid's, Enter toggles the
// selection without reaching the grid, Left at the start leaves the cell only when the
// editor is always shown, and a quick second press on it is the grid's double click.
#include <gtest/gtest.h>

#include <QStyleHints>
#include <QTest>

#include "components/my_inplace_edit.h"
#include "components/my_string_grid.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

class MyInplaceEditTest : public testkit::QtAppTest {
 protected:
  // A shown, focused, editable grid with its editor open on cell (2, 2) holding "abc".
  void Open(TMyStringGrid& grid, TGridOptions extra = 0) {
    grid.resize(400, 300);
    // Adds to the options already set instead of replacing them; an extra of 0 changes nothing
    // more.
    grid.SetOptions(grid.Options() | goEditing | extra);
    grid.SetCells(2, 2, QStringLiteral("abc"));
    // A failed ASSERT returns from Open only, not from the test that called it.
    ASSERT_TRUE(testkit::Show_Active(&grid));
    grid.setFocus();
    ASSERT_TRUE(grid.Move_Current(2, 2));
    grid.SetEditorMode(true);
    ASSERT_NE(grid.InplaceEditor(), nullptr);
    ASSERT_TRUE(grid.InplaceEditor()->isVisible());
  }
};

TEST_F(MyInplaceEditTest, WithoutInplaceWhiteTheSelectionColourRecoloursTheOpenEditorAtOnce) {
  TMyStringGrid grid;
  Open(grid);
  TMyInplaceEdit* editor = grid.InplaceEditor();
  EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(Qt::white));
  grid.SetInplace_White(false);
  EXPECT_EQ(editor->palette().color(QPalette::Base), To_QColor(grid.SelectedColor()));
  // Both colours change while the editor is open, and the same editor pointer must show them
  // without being reopened.
  grid.SetSelectedColor(Rgb_Color(10, 20, 250));
  grid.SetSelectedFontColor(Rgb_Color(250, 250, 0));
  EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(10, 20, 250));
  EXPECT_EQ(editor->palette().color(QPalette::Text), QColor(250, 250, 0));
  grid.SetInplace_White(true);
  EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(MyInplaceEditTest, EnterTogglesBetweenTheCaretAtTheEndAndTheWholeTextAndTheGridNeverSeesIt) {
  TMyStringGrid grid;
  int grid_keys = 0;
  grid.OnKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Return) ++grid_keys;
  };
  Open(grid);
  TMyInplaceEdit* editor = grid.InplaceEditor();
  editor->setFocus();
  // Starts from the whole text selected, so the first Enter has a selection to drop and puts the
  // caret at 3, the length of "abc"; the second selects everything again.
  editor->selectAll();
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_FALSE(editor->hasSelectedText());
  EXPECT_EQ(editor->cursorPosition(), 3);
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_TRUE(editor->Whole_Text_Selected());
  EXPECT_EQ(grid_keys, 0);
  EXPECT_TRUE(editor->isVisible());
}

TEST_F(MyInplaceEditTest, LeftAtTheStartMovesToThePreviousCellOnlyWhenTheEditorIsAlwaysShown) {
  for (bool always : {false, true}) {
    // A new grid for each round, so neither the options nor the current cell carry over.
    TMyStringGrid grid;
    Open(grid, always ? goAlwaysShowEditor : 0);
    TMyInplaceEdit* editor = grid.InplaceEditor();
    editor->setFocus();
    editor->setCursorPosition(0);
    QTest::keyClick(editor, Qt::Key_Left);
    // From column 2 the always shown editor goes to column 1; otherwise the key is spent in the
    // editor and the caret stays at 0.
    EXPECT_EQ(grid.Col(), always ? 1 : 2) << always;
    if (!always) {
      EXPECT_EQ(editor->cursorPosition(), 0);
    }
  }
}

TEST_F(MyInplaceEditTest, TypingWritesTheCellAWrittenCellReachesTheEditorAndDownLeavesIt) {
  TMyStringGrid grid;
  QStringList set;
  grid.OnSetEditText = [&](QObject*, int c, int r, const QString& v) { set << QStringLiteral("%1,%2=%3").arg(c).arg(r).arg(v); };
  Open(grid);
  TMyInplaceEdit* editor = grid.InplaceEditor();
  editor->setFocus();
  // Without this a selected "abc" would be replaced by the typed letter, and the cell would hold
  // "d" instead of "abcd".
  editor->Deselect();
  QTest::keyClicks(editor, QStringLiteral("d"));
  EXPECT_EQ(grid.Cells(2, 2), "abcd");
  EXPECT_EQ(set.first(), "2,2=abcd");
  grid.SetCells(2, 2, QStringLiteral("xyz"));
  EXPECT_EQ(editor->text(), "xyz") << "a window's write reaches the open editor";
  // Down moves from row 2 to row 3 and hides the editor. The cell must still hold "xyz"
  // afterwards, so leaving does not bring back the typed "abcd".
  QTest::keyClick(editor, Qt::Key_Down);
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(grid.Cells(2, 2), "xyz");
}

TEST_F(MyInplaceEditTest, AQuickSecondPressOnTheEditorIsTheGridsDoubleClick) {
  TMyStringGrid grid;
  grid.resize(400, 300);
  grid.SetOptions(grid.Options() | goEditing);
  // Open is not used here because the editor has to be opened by a press on the cell, the first
  // half of a possible double click.
  ASSERT_TRUE(testkit::Show_Active(&grid));
  ASSERT_TRUE(grid.Move_Current(2, 2));
  QStringList clicks;
  grid.OnColRowDblClick = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int c, int r) {
    clicks << QStringLiteral("%1,%2").arg(c).arg(r);
  };
  // Presses with their own times (QTest spaces its clicks beyond the double-click time).
  auto click = [](QWidget* w, QPoint at, ulong time) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      // On a press the button counts as held, on a release it no longer does, which is how Qt
      // reports real mouse events.
      QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      event.setTimestamp(time);
      // Delivered straight to the given widget, so a press can reach the viewport even where the
      // editor lies over the cell.
      QApplication::sendEvent(w, &event);
    }
  };
  const QPoint at = grid.CellRect(2, 2).center();
  click(grid.viewport(), at, 10000);  // on the current cell: opens the editor
  ASSERT_NE(grid.InplaceEditor(), nullptr);
  ASSERT_TRUE(grid.InplaceEditor()->isVisible());
  // Just past the limit: with an interval of 400 ms the second press comes at 10450, 450 ms after
  // the first.
  const ulong slow = 10000 + static_cast<ulong>(QApplication::styleHints()->mouseDoubleClickInterval()) + 50;
  click(grid.InplaceEditor(), {5, 5}, slow);
  EXPECT_TRUE(clicks.isEmpty()) << "a slow press is the editor's own";
  // A new pair, far from the earlier presses. Its halves are 100 ms apart, so the platform's
  // double-click interval must be longer than that. The first goes to the grid and the second to
  // the editor, yet the grid reports one double click on cell (2, 2).
  click(grid.viewport(), at, 20000);
  click(grid.InplaceEditor(), {5, 5}, 20100);
  EXPECT_EQ(clicks, QStringList({"2,2"}));
}

}  // namespace
}  // namespace zento
