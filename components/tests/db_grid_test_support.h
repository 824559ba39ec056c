#pragma once
// What the data grid tests share: a spy on what the grids write into their cells, a
// memory dataset of a few staff records, a shown window holding the grid, and keys and
// clicks sent as the window system would.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <memory>
#include <vector>

#include "components/data_source_logic.h"
#include "components/db_cell_painting_logic.h"
#include "components/my_custom_db_grid.h"
#include "database/mem_data_set.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento::test {

// Every cell write of every grid while it lives.
class CellWriteRecorder : public TCellWriteObserver {
 public:
  CellWriteRecorder() { Set_Cell_Write_Observer(this); }
  ~CellWriteRecorder() override { Set_Cell_Write_Observer(nullptr); }
  CellWriteRecorder(const CellWriteRecorder&) = delete;
  CellWriteRecorder& operator=(const CellWriteRecorder&) = delete;

  void Cell_Written(const TCellWrite& write) override { writes.push_back(write); }
  // The writes of a kind inside a cell, in order.
  std::vector<TCellWrite> In(const QRect& cell, TCellWrite::TKind kind) const {
    std::vector<TCellWrite> found;
    for (const TCellWrite& write : writes)
      if (write.kind == kind && cell.contains(write.rect.center())) found.push_back(write);
    return found;
  }
  // The last write of a kind inside a cell; a default one (kind Fill, no rect) for none.
  TCellWrite Last(const QRect& cell, TCellWrite::TKind kind) const {
    const std::vector<TCellWrite> found = In(cell, kind);
    return found.empty() ? TCellWrite{} : found.back();
  }

  std::vector<TCellWrite> writes;
};

class DBGridWindowTest : public testkit::QtAppTest {
 protected:
  // Records N 1..count, NAME "name N", OK true for odd N.
  void Fill_Rows(int count) {
    rows.AddField(QStringLiteral("N"), TFieldType::ftInteger);
    rows.AddField(QStringLiteral("NAME"), TFieldType::ftString, 20);
    rows.AddField(QStringLiteral("OK"), TFieldType::ftBoolean);
    ASSERT_TRUE(rows.Open());
    for (int n = 1; n <= count; ++n)
      ASSERT_TRUE(rows.AppendRecord({n, QStringLiteral("name %1").arg(n), FbValue::boolean(n % 2 == 1)}));
    rows.First();
    source.SetDataSet(&rows);
  }
  // Puts the grid in a shown, active window of 420 x 300 and ends its loading.
  void Show(TMyCustomDBGrid* grid, QSize size = QSize(420, 300)) {
    window.resize(size);
    grid->setParent(&window);
    grid->setGeometry(QRect(QPoint(0, 0), size));
    grid->setFrameShape(QFrame::NoFrame);
    grid->Finish_Loading();
    grid->show();  // a child given to a shown window stays hidden until shown
    ASSERT_TRUE(testkit::Show_Active(&window));
    grid->setFocus();
    QApplication::processEvents();
  }
  // Paints the grid's client area now.
  static void Paint(TMyCustomDBGrid& grid) { grid.viewport()->grab(); }
  static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
  }
  static void Type(const QString& text) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClicks(target, text);
  }
  // A press long enough after the last one not to make a double click.
  static void Press(TMyCustomDBGrid& grid, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mousePress(grid.viewport(), button, modifiers, at, QApplication::doubleClickInterval() + 10);
  }
  static void Release(TMyCustomDBGrid& grid, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseRelease(grid.viewport(), button, modifiers, at);
  }
  static void Click(TMyCustomDBGrid& grid, int col, int row, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPoint at = grid.CellRect(col, row).center();
    Press(grid, at, button, modifiers);
    Release(grid, at, button, modifiers);
  }
  int N() { return rows.FieldByName(QStringLiteral("N"))->AsInteger(); }
  // The grids go before the datasets and sources of the derived fixtures.
  void TearDown() override { qDeleteAll(window.findChildren<TMyCustomDBGrid*>(Qt::FindDirectChildrenOnly)); }

  TMemDataSet rows;
  TDataSource source;
  QWidget window;
};

}  // namespace zento::test
