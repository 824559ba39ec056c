// The string grid: its cell formats painted (column, row and own formats, the colour rule
// of a format whose font and background match, title alignment), the wrap-around keys,
// AutoSizeColumns, views and the freeing of cell objects.
#include <gtest/gtest.h>

#include <QTest>

#include "components/my_object.h"
#include "components/my_string_grid.h"
#include "components/my_string_grid_logic.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Shared helpers for tests that read the painted grid: Prepare fixes the geometry, Picture takes
// the image, and Background and Count look up pixels in it by the rectangles that CellRect gives.
class MyStringGridTest : public testkit::QtAppTest {
 protected:
  // Without scroll bars and frame the viewport fills the whole 400 x 300, so nothing covers the
  // cells that are measured. Call it before taking a picture.
  static void Prepare(TMyStringGrid& grid) {
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setFrameShape(QFrame::NoFrame);
    grid.resize(400, 300);
  }
  // RGB32 pixels read back as fully opaque, as does QColor::rgb(), so the two can be compared with
  // a plain equality.
  static QImage Picture(TMyStringGrid& grid) {
    return grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  static QRgb Rgb(TColor c) { return To_QColor(c).rgb(); }
  // A pixel of the cell's background: inside, clear of its edges and its text.
  static QRgb Background(TMyStringGrid& grid, const QImage& image, int col, int row) {
    const QRect r = grid.CellRect(col, row);
    return image.pixel(r.right() - 3, r.top() + 3);
  }
  // How many pixels of the cell have this colour.
  static int Count(const QImage& image, QRect r, QRgb colour) {
    int n = 0;
    // The right and bottom of a QRect are its last pixels, not one past them, hence the <= in both
    // loops.
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += image.pixel(x, y) == colour;
    return n;
  }
};

TEST_F(MyStringGridTest, AColumnFormatColoursEveryDataCellButARowFormatOnlyCellsWithText) {
  TMyStringGrid grid;
  Prepare(grid);
  const TColor yellow = Rgb_Color(255, 255, 0);
  const TColor green = Rgb_Color(0, 255, 0);
  // Where the object sits decides its reach: in the fixed row 0 it formats column 2, in the fixed
  // column 0 it formats row 3. The two cross in cell (2, 3).
  grid.SetObjects(2, 0, MyObject::CreateFormat(&grid, 8, 0, clBlack, true, yellow, tfLeft, false, false));
  grid.SetObjects(0, 3, MyObject::CreateFormat(&grid, 8, 0, clBlack, true, green, tfLeft, false, false));
  grid.SetCells(2, 0, QStringLiteral("Title"));
  grid.SetCells(2, 2, QStringLiteral("x"));
  grid.SetCells(3, 3, QStringLiteral("y"));
  ASSERT_TRUE(grid.Move_Current(2, 4));  // selected (the grid has no focus)
  const QImage image = Picture(grid);
  EXPECT_EQ(Background(grid, image, 2, 1), Rgb(yellow)) << "empty cell of the column";
  EXPECT_EQ(Background(grid, image, 2, 2), Rgb(yellow)) << "cell of the column with text";
  EXPECT_EQ(Background(grid, image, 2, 4), Rgb(grid.SelectedColor())) << "a selected cell keeps the selection";
  EXPECT_EQ(Background(grid, image, 3, 3), Rgb(green)) << "row format, text";
  EXPECT_EQ(Background(grid, image, 4, 3), Rgb(clWhite)) << "row format, no text";
  EXPECT_EQ(Background(grid, image, 2, 3), Rgb(yellow)) << "the column's format comes before the row's";
}

TEST_F(MyStringGridTest, AnOwnFormatWithFontAndBackgroundAlikeDrawsItsTextExclusiveOrTheBase) {
  TMyStringGrid grid;
  Prepare(grid);
  // In a data cell the format applies to that cell alone. Font and background are both black, so
  // plainly drawn text could not be seen.
  grid.SetObjects(2, 2, MyObject::CreateFormat(&grid, 12, fsBold, clBlack, true, clBlack, tfCenter, false, false));
  grid.SetCells(2, 2, QStringLiteral("MMM"));
  const QImage image = Picture(grid);
  // Leaves out two pixels on each side, so grid lines are not counted as text or background.
  const QRect cell = grid.CellRect(2, 2).adjusted(2, 2, -2, -2);
  // Only pure white counts, not the grey of smoothed glyph edges, so the limit is low.
  EXPECT_GT(Count(image, cell, Rgb(clWhite)), 10) << "white text on the black background";
  EXPECT_GT(Count(image, cell, Rgb(clBlack)), cell.width() * cell.height() / 3);
}

TEST_F(MyStringGridTest, ATitleOfARightAlignedColumnEndsTwoPixelsBeforeTheEdgeUnlessAlwaysCentred) {
  for (bool centred : {false, true}) {
    TMyStringGrid grid;
    Prepare(grid);
    QFont sharp = grid.font();
    // Without smoothing the glyphs have hard edges, and the darkness test below finds their true
    // last column of pixels.
    sharp.setStyleStrategy(QFont::NoAntialias);
    grid.setFont(sharp);
    // Wide enough to tell the two cases apart: a short centred title ends before pixel 100, a
    // right-aligned one at pixel 145 or later of 0 to 149.
    grid.SetColWidths(2, 150);
    grid.SetTitlesAlwaysCenter(centred);
    grid.SetObjects(2, 0, MyObject::CreateFormat(&grid, 9, 0, clBlack, false, clWhite, tfRight, false, false));
    grid.SetCells(2, 0, QStringLiteral("III"));
    const QImage image = Picture(grid);
    const QRect cell = grid.CellRect(2, 0);
    // Stays -1 if no dark pixel is found, which the ASSERT below turns into a failure.
    int right_most = -1;
    // Skips the border pixels, where a dark grid line would pass for text: in a cell from 0 to 149
    // the columns 2 to 147 are scanned.
    for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
      for (int x = cell.left() + 2; x < cell.right() - 1; ++x)
        if (qGray(image.pixel(x, y)) < 60) right_most = std::max(right_most, x);
    ASSERT_GE(right_most, 0) << centred;
    if (centred) {
      EXPECT_LT(right_most, cell.left() + 100) << "centred";
    } else {
      EXPECT_GE(right_most, cell.right() - 4) << "ends 2 pixels before the right edge";
      EXPECT_LE(right_most, cell.right() - 2);
    }
  }
}

TEST_F(MyStringGridTest, WrapAroundMovesRoundTheEdgesReportingRowThenColumn) {
  TMyStringGrid grid;
  Prepare(grid);
  grid.SetWrapAround(true);
  ASSERT_TRUE(testkit::Show_Active(&grid));
  grid.setFocus();
  QStringList events;
  grid.OnColChange = [&](QObject*, int a, int b) { events << QStringLiteral("col %1>%2").arg(a).arg(b); };
  grid.OnRowChange = [&](QObject*, int a, int b) { events << QStringLiteral("row %1>%2").arg(a).arg(b); };
  // Attached so that a call would leave "both" in the list; the exact comparison below shows that
  // the wrapping moves do not make one.
  grid.OnColRowChange = [&](QObject*, int, int, int, int) { events << QStringLiteral("both"); };
  ASSERT_TRUE(grid.Move_Current(4, 4));
  // Drops what the move to the starting cell reported.
  events.clear();
  // Down in the last row goes to the top of the next column. After column 4 there is none, so it
  // lands on the first data cell (1, 1), and Up from there goes back to (4, 4).
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(grid.Col(), 1);
  EXPECT_EQ(grid.Row(), 1);
  QTest::keyClick(&grid, Qt::Key_Up);
  EXPECT_EQ(grid.Col(), 4);
  EXPECT_EQ(grid.Row(), 4);
  EXPECT_EQ(events, QStringList({"row 4>1", "col 4>1", "row 1>4", "col 1>4"}));
  QTest::keyClick(&grid, Qt::Key_Right);
  EXPECT_EQ(grid.Col(), 4) << "the last column stays";
  QTest::keyClick(&grid, Qt::Key_Up);
  EXPECT_EQ(grid.Row(), 3) << "an ordinary Up away from the first data row";
}

TEST(WrapAroundTest, MovesOfEachArrowAtTheEdges) {
  // 5 x 5 grid, one fixed column and row.
  struct Case {
    TArrow key;
    int col, row;
    // False means that no move comes back and the grid handles the key itself. True with both
    // targets empty means that the key is used up and the cell stays, as for Left in column 1.
    bool handled;
    // An empty value leaves that coordinate as it is: Left from (3, 2) gives only column 2 and no
    // row.
    std::optional<int> new_row, new_col;
  } cases[] = {
      {TArrow::Down, 4, 4, true, 1, 1},  {TArrow::Down, 2, 4, true, 1, 3}, {TArrow::Up, 1, 1, true, 4, 4},
      {TArrow::Up, 3, 1, true, 4, 2},    {TArrow::Down, 2, 2, false, {}, {}}, {TArrow::Left, 1, 2, true, {}, {}},
      {TArrow::Left, 3, 2, true, {}, 2}, {TArrow::Right, 4, 2, true, {}, {}},
  };
  for (const Case& c : cases) {
    // After the cell come the fixed columns and rows, then the column and row counts. Down from
    // (2, 4) gives row 1 of column 3, Up from (3, 1) gives row 4 of column 2.
    const auto move = Wrap_Around_Move(c.key, c.col, c.row, 1, 1, 5, 5);
    ASSERT_EQ(move.has_value(), c.handled) << c.col << "," << c.row;
    if (!move) continue;
    EXPECT_EQ(move->row, c.new_row) << c.col << "," << c.row;
    EXPECT_EQ(move->col, c.new_col) << c.col << "," << c.row;
  }
  EXPECT_FALSE(Wrap_Around_Move(TArrow::Left, 3, 2, 1, 0, 5, 5)) << "without fixed rows Left is the grid's";
}

TEST_F(MyStringGridTest, AutoSizeColumnsWidensToTheWidestTextPlusEightAndNeverNarrows) {
  TMyStringGrid grid;
  Prepare(grid);
  grid.SetCells(1, 1, QStringLiteral("short"));
  grid.SetCells(1, 2, QStringLiteral("a much longer cell text"));
  grid.SetCells(2, 1, QStringLiteral("i"));
  // Narrower than the default and without text, so any minimum width applied to empty columns
  // would show.
  grid.SetColWidths(3, 10);
  grid.AutoSizeColumns();
  const QFontMetrics metrics(grid.font());
  EXPECT_EQ(grid.ColWidths(1), metrics.boundingRect(QStringLiteral("a much longer cell text")).width() + 8);
  // The text "i" plus 8 needs less than the 64 the column already has.
  EXPECT_EQ(grid.ColWidths(2), 64) << "never narrower";
  EXPECT_EQ(grid.ColWidths(3), 10) << "no text, no change";
}

// Counts its own destructions.
class CountedObject : public TGridObject {
 public:
  // The counter is only borrowed and has to outlive the object, since the destructor writes to it.
  explicit CountedObject(int* freed) : freed_(freed) {}
  ~CountedObject() override { ++*freed_; }

 private:
  int* freed_;
};

TEST_F(MyStringGridTest, DestroyingTheGridFreesEachDistinctObjectOnceButNeverTheDataOfAHolder) {
  int freed = 0;
  int data_freed = 0;
  auto* data = new CountedObject(&data_freed);
  {
    TMyStringGrid grid;
    auto* shared = new CountedObject(&freed);
    for (int col = 1; col < 5; ++col) grid.SetObjects(col, 2, shared);  // one object in four cells
    grid.SetObjects(1, 3, new CountedObject(&freed));
    // The grid frees the holder but not the data inside it, so the test deletes the data itself
    // further down.
    grid.SetObjects(2, 3, MyObject::CreateWithData(&grid, data));
  }
  // Two distinct objects: the one in four cells counts once, the one in (1, 3) makes the second.
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(data_freed, 0);
  delete data;
  {
    TMyStringGrid grid;
    grid.SetFreeObjects(false);
    // Declared after the grid, so it is destroyed first. With FreeObjects off the grid then leaves
    // the pointer in its cell alone, and the count goes from 2 to 3 just once.
    auto object = std::make_unique<CountedObject>(&freed);
    grid.SetObjects(1, 1, object.get());
  }
  EXPECT_EQ(freed, 3) << "only the unique_ptr freed it";
}

TEST_F(MyStringGridTest, ARowDeletedAtTheEndComesBackEmptyAndItsOwnObjectsAreFreed) {
  int freed = 0;
  // Declared after the counter, because the grid still frees the shared object in its destructor
  // and that adds to the counter.
  TMyStringGrid grid;
  auto* shared = new CountedObject(&freed);
  grid.SetObjects(1, 2, shared);
  grid.SetObjects(1, 3, shared);  // also in a row that stays
  grid.SetObjects(2, 2, new CountedObject(&freed));
  grid.SetCells(3, 2, QStringLiteral("old"));
  // A window deletes row 2 so: moved to the end, one row fewer.
  grid.MoveGridRow(2, 4);
  ASSERT_TRUE(grid.SetRowCount(4));
  EXPECT_EQ(freed, 1) << "only the object no kept cell holds";
  // Growing again must give a blank row 4, without the "old" text or the object pointers of the
  // row cut off before.
  ASSERT_TRUE(grid.SetRowCount(5));
  EXPECT_EQ(grid.Cells(3, 4), "");
  EXPECT_EQ(grid.Objects(1, 4), nullptr);
  EXPECT_EQ(grid.Objects(1, 2), shared) << "row 3 moved up into row 2";
}

TEST_F(MyStringGridTest, ViewsReadAndWriteTheCellsAndRefuseToInsertOrDelete) {
  TMyStringGrid grid;
  TMyStringGridStrings& row = grid.Rows(2);
  // A row view has one entry for each column of the grid, and its index is the column.
  EXPECT_EQ(row.Count(), 5);
  row.Put(1, QStringLiteral("a"));
  EXPECT_EQ(grid.Cells(1, 2), "a");
  // Add fills the first empty cell and returns its index. The blank makes cell 0 count as taken
  // and cell 1 holds "a", so the next Add lands in 2.
  EXPECT_EQ(row.Add(QString()), 0) << "an empty text goes in as a blank";
  EXPECT_EQ(grid.Cells(0, 2), " ");
  EXPECT_EQ(row.Add(QStringLiteral("b")), 2);
  EXPECT_FALSE(row.Insert(0, QStringLiteral("x")));
  EXPECT_EQ(grid.Last_Error(), "Cannot insert or delete rows from grid");
  EXPECT_FALSE(grid.Cols(1).Delete(0));
  EXPECT_EQ(grid.Last_Error(), "Cannot insert or delete rows from grid");
  // Six texts for five rows: the first five fill rows 0 to 4 and "beyond" is dropped. Row 2 gets
  // "v", which the Clear of the row view then removes.
  grid.Cols(3).Assign({QStringLiteral("t"), QStringLiteral("u"), QStringLiteral("v"), QStringLiteral("w"),
                       QStringLiteral("x"), QStringLiteral("beyond")});
  EXPECT_EQ(grid.Cells(3, 4), "x");
  row.Clear();
  EXPECT_EQ(grid.Cells(1, 2), "");
  EXPECT_EQ(grid.Cells(3, 2), "") << "the column view's write in row 2 is cleared too";
  // A bad index is refused with false and a message naming it, not with an exception.
  EXPECT_FALSE(grid.SetCells(-1, 0, QStringLiteral("x")));
  EXPECT_EQ(grid.Last_Error(), "List index out of bounds (-1)");
}

TEST_F(MyStringGridTest, MovingAColumnMovesItsCells) {
  TMyStringGrid grid;
  for (int col = 0; col < 5; ++col) grid.SetCells(col, 1, QString::number(col));
  // The column is taken out first and put back at index 3, so columns 2 and 3 each move one to the
  // left.
  grid.MoveColumn(1, 3);
  QStringList row;
  for (int col = 0; col < 5; ++col) row << grid.Cells(col, 1);
  EXPECT_EQ(row, QStringList({"0", "2", "3", "1", "4"}));
  grid.MoveRow(1, 4);
  // The "1" is in column 3 since the column move and goes to row 4 with its row; the row that
  // moved up into its place was empty.
  EXPECT_EQ(grid.Cells(3, 4), "1");
  EXPECT_EQ(grid.Cells(3, 1), "");
}

TEST(TextFlagsTest, FlagsAreNormalisedByWordBreak) {
  // Without word break, vertical centring and a single line are added; with it, the single-line
  // flag is taken out, as the next case shows.
  EXPECT_EQ(Normalize_Text_Flags(tfRight), tfRight | tfVCenter | tfSingleLine);
  EXPECT_EQ(Normalize_Text_Flags(tfWordBreak | tfSingleLine | tfCenter), tfWordBreak | tfCenter);
  // Titles keep 2 pixels from the edge: 100 - 2 = 98 on the right, 2 on the left. Always centring
  // overrides the column's own alignment.
  EXPECT_EQ(Title_Span(100, false, tfRight).right, 98);
  EXPECT_EQ(Title_Span(100, false, tfLeft).left, 2);
  EXPECT_EQ(Title_Span(100, true, tfRight).align, tfCenter);
  // A block 10 high at the bottom of a cell 40 high starts at 40 - 10 - 2 = 28.
  EXPECT_EQ(Title_Block_Top(tlTitleBottom, 40, 10), 28);
  EXPECT_EQ(Title_Block_Top(tlTitleTop, 40, 10), 2);
}

}  // namespace
}  // namespace zento
