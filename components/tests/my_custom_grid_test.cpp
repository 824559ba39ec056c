// The grid base on the screen: its colours sampled from the painted viewport, the events
// of keys, clicks, the wheel and the mouse over cells, columns moved by the mouse and the
// refusals of sizes and cells it cannot take.
#include <gtest/gtest.h>

#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include "components/my_draw_grid.h"
#include "components/parent_color.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Drives the grids from outside: a test sets properties or sends mouse, key and wheel input, then
// compares what the grid did. Painting is checked by grabbing the viewport into an image and
// reading pixels, at places taken from CellRect or worked out from a pitch of 65 x 25, which is a
// 64 x 24 cell and its 1-pixel line. Behaviour is checked through getters and through handlers
// that append to lists, so the order and the number of calls count too. Prepare has to run before
// such sums, since they assume its viewport.
class MyCustomGridTest : public testkit::QtAppTest {
 protected:
  // A grid of 64 x 24 cells with one fixed row and column, no scroll bars, its viewport
  // 400 x 300.
  static void Prepare(TMyCustomGrid& grid) {
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A frame would take its width out of the 400 x 300, and y 299 would no longer be the last
    // pixel row of the viewport.
    grid.setFrameShape(QFrame::NoFrame);
    grid.resize(400, 300);
  }
  // grab() renders the viewport even while the grid is not shown. RGB32 gives each pixel an alpha
  // of 255, as QColor::rgb() does for these colours, so the two compare as whole numbers.
  static QImage Picture(TMyCustomGrid& grid) {
    return grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  static QRgb Rgb(TColor c) { return To_QColor(c).rgb(); }
  // Columns and rows are counted with the fixed ones included: cell (3, 3) spans x 195 to 258 and
  // y 75 to 98, which puts its centre at (226, 86), clear of lines and edges.
  static QPoint Center(TMyCustomGrid& grid, int col, int row) { return grid.CellRect(col, row).center(); }
};

TEST_F(MyCustomGridTest, DontPaintFixed00PaintsTheCornerInTheEmptyColourAndKeepsTheOtherFixedCells) {
  TMyCustomGrid grid;
  Prepare(grid);
  grid.SetFixedCols(2);
  grid.SetFixedRows(2);
  grid.SetEmptyColor(Rgb_Color(10, 200, 10));
  // Raised edges are on so that the samples at the corner cells' borders would catch an edge drawn
  // there.
  grid.SetRaiseCells(true);
  grid.SetDontPaintFixed00(true);
  const QImage image = Picture(grid);
  for (int col = 0; col < 2; ++col)
    for (int row = 0; row < 2; ++row) {
      const QRect cell = grid.CellRect(col, row);
      // Every pixel of a corner cell, its edges included, is the empty colour.
      for (QPoint p : {cell.topLeft(), cell.bottomRight(), cell.center(), QPoint(cell.left(), cell.bottom())})
        EXPECT_EQ(image.pixel(p), Rgb(Rgb_Color(10, 200, 10))) << col << "," << row;
    }
  // Cells (2, 0) and (0, 2) are fixed by one direction only, so they lie outside the 2 x 2 corner
  // and keep the fixed colour.
  EXPECT_EQ(image.pixel(Center(grid, 2, 0)), Rgb(grid.FixedColor()));
  EXPECT_EQ(image.pixel(Center(grid, 0, 2)), Rgb(grid.FixedColor()));
  EXPECT_EQ(image.pixel(Center(grid, 3, 3)), Rgb(clWhite));
}

TEST_F(MyCustomGridTest, AGridWithoutFixedCellsPaintsEveryCellAsAScrollingOne) {
  TMyCustomGrid grid;
  Prepare(grid);
  grid.SetFixedCols(0);
  grid.SetFixedRows(0);
  // A colour unlike the default white shows that the cells follow SetColor. The default 5 x 5
  // cells cover 325 x 125 pixels, so their centres all lie inside the viewport.
  grid.SetColor(Rgb_Color(0, 100, 0));
  const QImage image = Picture(grid);
  for (int col = 0; col < 5; ++col)
    for (int row = 0; row < 5; ++row) {
      if (col == grid.Col() && row == grid.Row()) continue;  // the selected cell
      EXPECT_EQ(image.pixel(Center(grid, col, row)), Rgb(Rgb_Color(0, 100, 0))) << col << "," << row;
    }
}

TEST_F(MyCustomGridTest, ColLinesFullDrawsColumnLinesToTheBottomAndNoRowLinesBelowTheLastRow) {
  for (bool full : {false, true}) {
    TMyCustomGrid grid;
    Prepare(grid);
    grid.SetRowCount(3);
    grid.SetEmptyColor(Rgb_Color(250, 250, 0));
    grid.SetLineColor(Rgb_Color(0, 0, 255));
    grid.SetColLines_Full(full);
    const QImage image = Picture(grid);
    // Column 0 covers x 0 to 63 with its line at 64, and column 1 covers 65 to 128 with its line
    // at 129.
    const int line_x = 64 + 64 + 1;  // the line right of column 1
    const int last_bottom = 3 * 25;  // below the third row's line
    EXPECT_EQ(image.pixel(line_x, 40), Rgb(Rgb_Color(0, 0, 255))) << "a line between data rows";
    // y 299 lies far below the three rows, which end at 75, so a line colour found here can only
    // come from column lines carried on into the empty area.
    EXPECT_EQ(image.pixel(line_x, 299), Rgb(full ? Rgb_Color(0, 0, 255) : Rgb_Color(250, 250, 0))) << full;
    EXPECT_EQ(image.pixel(64, 299), Rgb(full ? Rgb_Color(0, 0, 255) : Rgb_Color(250, 250, 0)))
        << "the fixed column's line in the line colour";
    // x 100 is inside column 1, away from both column lines, so a row line would show here. ASSERT
    // stops at the first wrong pixel instead of reporting up to 225 of them.
    for (int y = last_bottom; y < 300; ++y)
      ASSERT_EQ(image.pixel(100, y), Rgb(Rgb_Color(250, 250, 0))) << "no row line at " << y;
  }
}

TEST_F(MyCustomGridTest, RaisedCellsHaveADarkEdgeBottomRightAndAnEtchedEdgeTopLeft) {
  TMyCustomGrid grid;
  Prepare(grid);
  grid.SetRaiseCells(true);
  const QImage image = Picture(grid);
  const QRect cell = grid.CellRect(2, 2);
  // Cell (2, 2) spans x 130 to 193 and y 50 to 73. Its dark right edge is therefore at x 194, on
  // the grid line, while the dark bottom edge at y 73 is still inside the cell.
  EXPECT_EQ(image.pixel(cell.right() + 1, cell.center().y()), Rgb(cl3DDkShadow)) << "over the line at the right";
  EXPECT_EQ(image.pixel(cell.center().x(), cell.bottom()), Rgb(cl3DDkShadow));
  EXPECT_EQ(image.pixel(cell.center().x(), cell.bottom() - 1), Rgb(clBtnShadow));
  EXPECT_EQ(image.pixel(cell.center().x(), cell.top()), Rgb(clBtnShadow));
  EXPECT_EQ(image.pixel(cell.left() + 1, cell.center().y()), Rgb(clBtnHighlight));
  EXPECT_EQ(image.pixel(cell.center()), Rgb(clWhite));
}

TEST_F(MyCustomGridTest, TheActiveRowAndColumnLinesFrameTheCurrentCellsInTheirColours) {
  TMyDrawGrid grid;
  Prepare(grid);
  grid.SetDrawActiveRowLine(true);
  grid.SetDrawActiveRowLineColor(Rgb_Color(0, 200, 0));
  grid.SetDrawActiveColLine(true);
  grid.SetDrawActiveColLineColor(Rgb_Color(0, 0, 200));
  ASSERT_TRUE(grid.Move_Current(2, 3));
  const QImage image = Picture(grid);
  // Samples are taken in the current row and the current column but not in cell (2, 3) itself,
  // where the two frames meet and either colour could be on top.
  const QRect in_row = grid.CellRect(4, 3);
  EXPECT_EQ(image.pixel(in_row.center().x(), in_row.top()), Rgb(Rgb_Color(0, 200, 0)));
  EXPECT_EQ(image.pixel(in_row.center().x(), in_row.bottom()), Rgb(Rgb_Color(0, 200, 0)));
  EXPECT_EQ(image.pixel(in_row.center()), Rgb(clWhite));
  const QRect in_col = grid.CellRect(2, 1);
  EXPECT_EQ(image.pixel(in_col.left(), in_col.center().y()), Rgb(Rgb_Color(0, 0, 200)));
  EXPECT_EQ(image.pixel(in_col.right(), in_col.center().y()), Rgb(Rgb_Color(0, 0, 200)));
  const QRect fixed = grid.CellRect(0, 3);
  EXPECT_EQ(image.pixel(fixed.center().x(), fixed.top()), Rgb(grid.FixedColor())) << "fixed cells stay unframed";
  // Cell (4, 1) shares neither the row nor the column of the current cell, so its top edge has to
  // stay plain.
  const QRect other = grid.CellRect(4, 1);
  EXPECT_EQ(image.pixel(other.center().x(), other.top()), Rgb(clWhite));
}

TEST_F(MyCustomGridTest, ACellDrawnOverSeveralColumnsByTheEventSkipsThoseColumns) {
  TMyDrawGrid grid;
  Prepare(grid);
  QStringList drawn;
  grid.BeforeDrawCellEvent = [&](QObject*, int col, int row, QPainter*, QRect& rect, int& new_cur_col) {
    if (row == 2 && col == 1) {
      // The value written back is the last column covered, not the next one to draw: after 3 the
      // grid goes on with column 4.
      new_cur_col = 3;  // columns 1..3 as one cell
      // The rectangle comes by reference, and OnDrawCell receives the widened one: x 65 to 258,
      // three cells of 64 and the two lines between them, 194 pixels.
      rect.setRight(grid.CellRect(3, 2).right());
    }
  };
  grid.OnDrawCell = [&](QObject*, int col, int row, QPainter* canvas, QRect rect, TGridDrawState) {
    if (row == 2) drawn << QStringLiteral("%1:%2").arg(col).arg(rect.width());
    canvas->fillRect(rect, Qt::green);
  };
  const QImage image = Picture(grid);
  EXPECT_EQ(drawn, QStringList({"0:64", "1:194", "4:64"}));
  // The sampled x is 129, where the line right of column 1 would be. It stays green only if no
  // line is drawn over the joined cell.
  EXPECT_EQ(image.pixel(grid.CellRect(2, 2).left() - 1, grid.CellRect(2, 2).center().y()), QColor(Qt::green).rgb())
      << "no line between the joined columns";
}

TEST_F(MyCustomGridTest, EmptyOnlyParentColorFollowsTheParentsColour) {
  QWidget parent;
  QPalette palette = parent.palette();
  palette.setColor(QPalette::Window, QColor(236, 233, 216));
  parent.setPalette(palette);
  auto* grid = new TMyCustomGrid(&parent);
  // By default the empty colour is the parent's with 3 added to each channel: 236, 233, 216
  // becomes 239, 236, 219.
  EXPECT_EQ(grid->EmptyColor(), Rgb_Color(239, 236, 219));
  palette.setColor(QPalette::Window, Qt::white);
  parent.setPalette(palette);
  // The addition stops at 255, so a white parent gives white and no channel wraps round.
  EXPECT_EQ(grid->EmptyColor(), clWhite) << std::hex << Widget_Color(&parent);
  grid->SetEmptyParentColor(true);
  palette.setColor(QPalette::Window, QColor(10, 20, 30));
  parent.setPalette(palette);
  // With EmptyParentColor the parent's colour is taken as it is, without the added 3, and the line
  // colour follows it too.
  EXPECT_EQ(grid->EmptyColor(), Rgb_Color(10, 20, 30));
  EXPECT_EQ(grid->LineColor(), Rgb_Color(10, 20, 30));
  grid->SetLineColor(clGray);
  EXPECT_FALSE(grid->EmptyParentColor()) << "an own line colour ends the parent's";
}

TEST_F(MyCustomGridTest, ADiagonalMoveFiresOnlyColRowChangeWhenAssignedElseColThenRow) {
  TMyCustomGrid grid;
  Prepare(grid);
  QStringList events;
  grid.OnColChange = [&](QObject*, int from, int to) { events << QStringLiteral("col %1>%2").arg(from).arg(to); };
  grid.OnRowChange = [&](QObject*, int from, int to) { events << QStringLiteral("row %1>%2").arg(from).arg(to); };
  ASSERT_TRUE(grid.Move_Current(2, 3));
  // The current cell starts at (1, 1), so this move changes both parts and fires both events, the
  // column first.
  EXPECT_EQ(events, QStringList({"col 1>2", "row 1>3"}));
  events.clear();
  grid.OnColRowChange = [&](QObject*, int c0, int r0, int c1, int r1) {
    events << QStringLiteral("both %1,%2>%3,%4").arg(c0).arg(r0).arg(c1).arg(r1);
  };
  ASSERT_TRUE(grid.Move_Current(3, 4));
  ASSERT_TRUE(grid.Move_Current(3, 2));
  // The combined event replaces the two single ones only when both parts change. The move from (3,
  // 4) to (3, 2) leaves the column alone and still goes to OnRowChange.
  EXPECT_EQ(events, QStringList({"both 2,3>3,4", "row 4>2"}));
}

TEST_F(MyCustomGridTest, ARightClickReportsTheCellAndMovesNothing) {
  TMyCustomGrid grid;
  Prepare(grid);
  grid.show();
  QStringList clicks;
  grid.OnColRowClick = [&](QObject*, int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers) {
    clicks << QStringLiteral("%1,%2 %3").arg(col).arg(row).arg(button == Qt::RightButton ? "right" : "left");
  };
  QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, Center(grid, 3, 2));
  EXPECT_EQ(clicks, QStringList({"3,2 right"}));
  EXPECT_EQ(grid.Col(), 1);
  EXPECT_EQ(grid.Row(), 1);
  // The selection is still the single start cell, so the right click neither moved nor extended
  // it.
  EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 1, 1}));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Center(grid, 3, 2));
  EXPECT_EQ(clicks.last(), "3,2 left");
  EXPECT_EQ(grid.Col(), 3);
}

TEST_F(MyCustomGridTest, InBrowseModeEachDownScrollsOneRowUntilTheLastRowIsVisible) {
  TMyCustomGrid grid;
  Prepare(grid);
  grid.SetRowCount(20);  // 12 rows of 25 fit in 300: the fixed row and 11
  grid.SetBrowse(true);
  ASSERT_TRUE(testkit::Show_Active(&grid));
  grid.setFocus();
  std::vector<std::pair<int, int>> seen;
  // From top row 1, eight presses reach row 9, the highest top row that still fills the window
  // (rows 9 to 19 are 11 rows). The other four have to change nothing.
  for (int i = 0; i < 12; ++i) {
    QTest::keyClick(&grid, Qt::Key_Down);
    seen.emplace_back(grid.TopRow(), grid.Row());
  }
  for (int i = 0; i < 8; ++i) EXPECT_EQ(seen[i], std::make_pair(i + 2, i + 2)) << i;
  EXPECT_EQ(seen[8], std::make_pair(9, 9)) << "rows 9..19 shown: nothing moves any more";
  EXPECT_EQ(seen[11], std::make_pair(9, 9));
  // The wheel in browse mode scrolls and takes the top row too; outside it moves the row.
  QTest::keyClick(&grid, Qt::Key_Up);
  EXPECT_EQ(grid.TopRow(), 8);
  grid.SetBrowse(false);
  // An angle delta of 120 is one notch of a common wheel, and a positive one turns away from the
  // user. sendEvent returns after the event is handled, so the getters can be read at once.
  QWheelEvent up(QPointF(100, 100), grid.viewport()->mapToGlobal(QPointF(100, 100)), {}, {0, 120}, Qt::NoButton,
                 Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(grid.viewport(), &up);
  EXPECT_EQ(grid.Row(), 7);
  // The row went from 8 to 7, above the top row of 8, so the view had to scroll up with it.
  EXPECT_EQ(grid.TopRow(), 7);
  grid.SetBrowse(true);
  QWheelEvent down(QPointF(100, 100), grid.viewport()->mapToGlobal(QPointF(100, 100)), {}, {0, -120}, Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(grid.viewport(), &down);
  EXPECT_EQ(grid.TopRow(), 8);
  EXPECT_EQ(grid.Row(), 8);
}

TEST_F(MyCustomGridTest, MouseCellEventsReportLeavingTheStartCellFirst) {
  TMyCustomGrid grid;
  Prepare(grid);
  grid.show();
  QStringList events;
  grid.OnMouseLeaveCell = [&](QObject*, int c, int r) { events << QStringLiteral("leave %1,%2").arg(c).arg(r); };
  grid.OnMouseEnterCell = [&](QObject*, int c, int r) { events << QStringLiteral("enter %1,%2").arg(c).arg(r); };
  QTest::mouseMove(grid.viewport(), Center(grid, 1, 1));
  // Three pixels to the side is still cell (1, 1), so this move must add nothing to the list.
  QTest::mouseMove(grid.viewport(), Center(grid, 1, 1) + QPoint(3, 0));
  QTest::mouseMove(grid.viewport(), Center(grid, 2, 1));
  // Five columns end at x 325 and five rows at y 125. This point is beyond both and counts as cell
  // (-1, -1), unlike the -99 that stands for no earlier cell.
  QTest::mouseMove(grid.viewport(), QPoint(390, 290));
  EXPECT_EQ(events, QStringList({"leave -99,-99", "enter 1,1", "leave 1,1", "enter 2,1", "leave 2,1", "enter -1,-1"}));
}

TEST_F(MyCustomGridTest, ColumnsMovedByTheMouseStayOutOfTheFixedOnesUnlessFixedColMoving) {
  struct Case {
    bool fixed_moving;
    int from;
    int to;         // the column the mouse is released over
    int moved_to;   // where the column ends up, -1 not moved
  } cases[] = {
      {false, 3, 1, 2},   // without FixedColMoving the target stays past the fixed columns
      {false, 1, 3, -1},  // a fixed column starts no drag
      {true, 3, 1, 1},
      {true, 3, 0, 1},    // never to index 0
      {true, 1, 3, 3},
      {true, 0, 3, -1},
  };
  for (const Case& c : cases) {
    TMyCustomGrid grid;
    Prepare(grid);
    grid.SetColCount(6);
    grid.SetFixedCols(2);
    grid.SetOptions(grid.Options() | goColMoving);
    grid.SetFixedColMoving(c.fixed_moving);
    grid.show();
    std::vector<std::pair<int, int>> moved;
    // Widths tell the columns apart.
    for (int i = 0; i < 6; ++i) grid.SetColWidths(i, 40 + i);
    // The points are taken after the widths are set, because the cell rectangles depend on them.
    const QPoint from(grid.CellRect(c.from, 0).center());
    const QPoint to(grid.CellRect(c.to, 0).center());
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(grid.viewport(), to);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, to);
    if (c.moved_to < 0) {
      EXPECT_EQ(grid.ColWidths(c.from), 40 + c.from) << c.fixed_moving << " " << c.from;
    } else {
      EXPECT_EQ(grid.ColWidths(c.moved_to), 40 + c.from) << c.fixed_moving << " " << c.from << ">" << c.to;
    }
  }
}

TEST_F(MyCustomGridTest, SizesAndCellsTheGridCannotTakeAreRefusedWithTheirTexts) {
  TMyCustomGrid grid;
  Prepare(grid);
  // The default grid has 5 columns, 0 to 4, so 5 is the first index out of range. Refusals come
  // back as false with the text in Last_Error.
  EXPECT_FALSE(grid.SetColWidths(5, 30));
  EXPECT_EQ(grid.Last_Error(), "Grid index out of range");
  EXPECT_FALSE(grid.SetFixedCols(-1));
  EXPECT_EQ(grid.Last_Error(), "Grid index out of range");
  // At least one row has to scroll: with 5 rows the largest fixed count is 4.
  EXPECT_FALSE(grid.SetFixedRows(5));
  EXPECT_EQ(grid.Last_Error(), "Fixed row count must be less than row count");
  EXPECT_FALSE(grid.Move_Current(5, 1));
  EXPECT_EQ(grid.Last_Error(), "Grid index out of range");
  EXPECT_FALSE(grid.SetRow(-1));
  EXPECT_FALSE(grid.SetRowCount(Grid_Max_Entries + 1));
  EXPECT_EQ(grid.Last_Error(), "Grid too large for operation");
  EXPECT_EQ(grid.RowCount(), 5) << "the old size stays";
  EXPECT_EQ(grid.Col(), 1);
  EXPECT_EQ(grid.Row(), 1);
}

TEST_F(MyCustomGridTest, ACellThatFitsIsNotScrolledToWhileTheWindowIsStillBeingBuilt) {
  QWidget form;
  auto* grid = new TMyCustomGrid(&form);
  grid->setGeometry(10, 10, 600, 300);
  grid->SetRowCount(9);
  // The form is not shown yet. Nine rows need 225 of the 300 pixels and five columns 325 of the
  // 600, so cell (4, 7) is in view without scrolling.
  ASSERT_TRUE(grid->Move_Current(4, 7));
  EXPECT_EQ(grid->LeftCol(), 1);
  EXPECT_EQ(grid->TopRow(), 1);
  ASSERT_TRUE(grid->SetRowCount(40));
  // Row 30 begins at y 750 in an unscrolled grid, far below the 300 pixels of the window.
  ASSERT_TRUE(grid->Move_Current(4, 30));
  EXPECT_GT(grid->TopRow(), 1) << "a row beyond the window is scrolled to";
}

TEST_F(MyCustomGridTest, ASelectionDraggedBelowTheWindowGrowsRowByRow) {
  TMyCustomGrid grid;
  Prepare(grid);
  grid.SetRowCount(40);
  grid.show();
  QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, Center(grid, 2, 3));
  QTest::mouseMove(grid.viewport(), {100, 330});
  // Only one move is sent, to 30 pixels below the viewport. The selection has to keep growing
  // while qWait runs the event loop; the loop gives up after about 2 seconds.
  for (int i = 0; i < 100 && grid.Row() < 14; ++i) QTest::qWait(20);
  QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, {100, 330});
  EXPECT_GE(grid.Row(), 14);
  EXPECT_GT(grid.TopRow(), 1) << "the view follows";
  EXPECT_EQ(grid.Selection().Top, 3) << "the anchor stays where the press was";
  const int row = grid.Row();
  // The wait gives a scroll that is still running the time to show itself.
  QTest::qWait(150);
  EXPECT_EQ(grid.Row(), row) << "the release ends it";
}

TEST_F(MyCustomGridTest, SizingAColumnByTheMouseSetsItsWidthAndReportsTheColumn) {
  TMyCustomGrid grid;
  Prepare(grid);
  grid.SetOptions(grid.Options() | goColSizing);
  grid.show();
  std::vector<int> reported;
  grid.OnColWidthChanged = [&](QObject*, int col) { reported.push_back(col); };
  // x 63 is the last pixel of column 0 and y 10 lies in the fixed row, so the press takes hold of
  // the column's right border. Dragging it by 20 makes 64 into 84.
  QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, {63, 10});
  QTest::mouseMove(grid.viewport(), {83, 10});
  QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, {83, 10});
  EXPECT_EQ(grid.ColWidths(0), 84);
  EXPECT_EQ(reported, std::vector<int>{0});
  grid.SetColWidths(0, 50);
  EXPECT_EQ(reported.size(), 1u) << "only while the mouse sizes";
}

}  // namespace
}  // namespace zento
