// The grid's decisions without a display: sizes and their refusals, where cells lie, the
// empty colour taken from the parent, the sizing zones of the mouse, the events of a move
// of the current cell and browse-mode steps.
#include <gtest/gtest.h>

#include "components/my_custom_grid_logic.h"

namespace zento {
namespace {

TGridAxis Axis(int count, int fixed, int size) {
  TGridAxis axis;
  QString error;
  axis.Set_Default_Size(size);
  EXPECT_TRUE(axis.Set_Count(count, &error));
  EXPECT_TRUE(axis.Set_Fixed(fixed, true, &error));
  axis.Set_First(fixed);
  return axis;
}

TEST(GridAxisTest, SizesBeyondTheLimitOrOutOfRangeAreRefusedAndChangeNothing) {
  TGridAxis axis = Axis(5, 1, 64);
  QString error;
  EXPECT_FALSE(axis.Set_Count(Grid_Max_Entries + 1, &error));
  EXPECT_EQ(error, "Grid too large for operation");
  EXPECT_EQ(axis.Count(), 5);
  EXPECT_TRUE(axis.Set_Count(Grid_Max_Entries, &error));
  EXPECT_FALSE(axis.Has_Own_Sizes()) << "a count alone allocates no size array";
  ASSERT_TRUE(axis.Set_Count(5, &error));

  struct Case {
    const char* what;
    std::function<bool(TGridAxis&, QString*)> act;
    const char* error;
  };
  const Case cases[] = {
      {"width at the count", [](TGridAxis& a, QString* e) { return a.Set_Size(5, 10, e); }, "Grid index out of range"},
      {"negative width index", [](TGridAxis& a, QString* e) { return a.Set_Size(-1, 10, e); }, "Grid index out of range"},
      {"negative fixed count", [](TGridAxis& a, QString* e) { return a.Set_Fixed(-1, true, e); }, "Grid index out of range"},
      {"fixed columns = count", [](TGridAxis& a, QString* e) { return a.Set_Fixed(5, true, e); },
       "Fixed column count must be less than column count"},
      {"fixed rows = count", [](TGridAxis& a, QString* e) { return a.Set_Fixed(5, false, e); },
       "Fixed row count must be less than row count"},
  };
  for (const Case& c : cases) {
    TGridAxis copy = axis;
    QString text;
    EXPECT_FALSE(c.act(copy, &text)) << c.what;
    EXPECT_EQ(text, c.error) << c.what;
    EXPECT_EQ(copy.Fixed(), 1) << c.what;
    EXPECT_FALSE(copy.Has_Own_Sizes()) << c.what;
  }
}

TEST(GridAxisTest, LoweringTheCountLowersTheFixedCountAndSizesReadTheDefaultBeyondIt) {
  TGridAxis axis = Axis(5, 3, 20);
  QString error;
  ASSERT_TRUE(axis.Set_Size(4, 50, &error));
  ASSERT_TRUE(axis.Set_Count(3, &error));
  EXPECT_EQ(axis.Fixed(), 2);
  EXPECT_EQ(axis.Size(4), 20);
  ASSERT_TRUE(axis.Set_Count(6, &error));
  EXPECT_EQ(axis.Size(4), 20) << "a grown axis starts with default sizes";
}

TEST(GridGeometryTest, CellsLieAfterTheFixedOnesFromTheFirstScrollingIndex) {
  TGridAxis axis = Axis(10, 1, 20);
  axis.Set_First(3);
  const TAxisGeometry g{axis, 1, 100};
  EXPECT_EQ(g.Fixed_Extent(), 21);
  EXPECT_EQ(g.Cell_Start(0), 0);
  EXPECT_EQ(g.Cell_Start(2), -1) << "scrolled out";
  EXPECT_EQ(g.Cell_Start(3), 21);
  EXPECT_EQ(g.Cell_Start(4), 42);
  EXPECT_EQ(g.Cell_At(41), 3);
  EXPECT_EQ(g.Cell_At(42), 4);
  EXPECT_EQ(g.Last_Full_Visible(), 5);  // 21 + 3 x 21 = 84; cell 6 would end at 104
  EXPECT_EQ(g.Visible_Count(), 3);
  EXPECT_EQ(g.Max_First(), 7);  // 7, 8, 9 fit after the fixed cell
}

TEST(GridGeometryTest, RowsHeightCountsRowsUpToNOrAllWithOrWithoutLines) {
  TGridAxis rows = Axis(4, 1, 24);
  QString error;
  ASSERT_TRUE(rows.Set_Size(1, 30, &error));
  struct Case {
    bool lines;
    int n;
    int height;
  } cases[] = {{false, 0, 24 + 30 + 24 + 24}, {true, 0, 102 + 4}, {false, 1, 54}, {true, 1, 56}, {false, 3, 102},
               {false, 9, 102}};
  for (const Case& c : cases) EXPECT_EQ(Grid_Rows_Height(rows, 1, c.lines, c.n), c.height) << c.lines << " " << c.n;
}

TEST(GridColorTest, TheEmptyColourComesFromTheParentByThePercentage) {
  struct Case {
    TColor parent;
    int percent;
    TColor expected;
  } cases[] = {
      // Lightening by -1 moves the lightness by less than 36: the parent darkened by -1.
      {Rgb_Color(236, 233, 216), -1, Rgb_Color(239, 236, 219)},
      {clWhite, -1, clWhite},
      {Rgb_Color(236, 233, 216), 100, Rgb_Color(236, 233, 216)},
      // Lightening a dark grey by 20 moves it far enough: the light colour is taken.
      {Rgb_Color(40, 40, 40), 20, Rgb_Color(91, 91, 91)},
      // Lightening white by 20 changes nothing: darkened by 20.
      {clWhite, 20, Rgb_Color(204, 204, 204)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Grid_Empty_From_Parent(c.parent, c.percent), c.expected) << std::hex << c.parent << " " << c.percent;
  EXPECT_EQ(Grid_Lightness(Rgb_Color(100, 150, 200)), (2100 + 26100 + 12200) / 256);
}

TEST(GridSizingTest, ColumnsSizeInTheTitleRowPastX7AndRowsInTheLeftStrip) {
  TGridAxis cols = Axis(5, 1, 64);
  TGridAxis rows = Axis(5, 1, 24);
  const TAxisGeometry cg{cols, 1, 400};
  const TAxisGeometry rg{rows, 1, 300};
  const TGridOptions both = goColSizing | goRowSizing;
  struct Case {
    int x, y;
    TGridOptions options;
    TGridSizing state;
    int index;
  } cases[] = {
      {62, 5, both, TGridSizing::Col, 0},      // near the fixed column's right edge, title row
      {67, 5, both, TGridSizing::Col, 0},      // the zone reaches 4 pixels past the line
      {68, 5, both, TGridSizing::None, -1},
      {60, 5, both, TGridSizing::None, -1},
      {62, 30, both, TGridSizing::None, -1},   // below the title row
      {128, 5, both, TGridSizing::Col, 1},
      {62, 5, goRowSizing, TGridSizing::None, -1},
      {3, 48, both, TGridSizing::Row, 1},      // left strip, line under row 1 at 49
      {3, 23, both, TGridSizing::None, -1},    // the title row's own line is not in the strip
      {8, 48, both, TGridSizing::None, -1},
  };
  for (const Case& c : cases) {
    const TSizingHit hit = Grid_Sizing_Hit(c.x, c.y, cg, rg, c.options);
    EXPECT_EQ(hit.state, c.state) << c.x << "," << c.y;
    EXPECT_EQ(hit.index, c.index) << c.x << "," << c.y;
  }
  // A narrow first column: its line's zone reaches x 2..8, but x <= 7 never sizes.
  TGridAxis narrow = cols;
  QString error;
  ASSERT_TRUE(narrow.Set_Size(0, 5, &error));
  const TAxisGeometry ng{narrow, 1, 400};
  EXPECT_EQ(Grid_Sizing_Hit(7, 5, ng, rg, both).state, TGridSizing::None);
  EXPECT_EQ(Grid_Sizing_Hit(8, 5, ng, rg, both).index, 0);
}

TEST(GridSizingTest, TheGrabZoneIsSevenPixelsUnlessTheLineIsWider) {
  EXPECT_EQ(Grid_Grab_Zone(64, 1).first, 61);
  EXPECT_EQ(Grid_Grab_Zone(64, 1).last, 68);
  EXPECT_EQ(Grid_Grab_Zone(64, 3).first, 62);
  EXPECT_EQ(Grid_Grab_Zone(64, 3).last, 69);
  EXPECT_EQ(Grid_Grab_Zone(64, 9).last, 73);
}

TEST(GridMoveTest, ADiagonalMoveFiresTheCombinedEventOnlyWhenOneIsAssigned) {
  using E = TGridMoveEvent;
  EXPECT_EQ(Grid_Move_Events({1, 1}, {2, 3}, true), std::vector<E>{E::ColRowChange});
  EXPECT_EQ(Grid_Move_Events({1, 1}, {2, 3}, false), (std::vector<E>{E::ColChange, E::RowChange}));
  EXPECT_EQ(Grid_Move_Events({1, 1}, {1, 3}, true), std::vector<E>{E::RowChange});
  EXPECT_TRUE(Grid_Move_Events({1, 1}, {1, 1}, true).empty());
  EXPECT_EQ(Grid_Move_Repaint({1, 1}, {2, 3}, false, true), TGridRepaint::RowsAndCols);
  EXPECT_EQ(Grid_Move_Repaint({1, 1}, {2, 1}, false, true), TGridRepaint::Cells);
  EXPECT_EQ(Grid_Move_Repaint({1, 1}, {2, 1}, true, false), TGridRepaint::Cols);
}

TEST(GridTabTest, TabWalksTheStopsAndWrapsRowsBothWays) {
  // 5 x 4 grid, one fixed column and row; column 3 is no stop.
  const std::vector<bool> stops = {true, true, true, false, true};
  struct Case {
    TGridCoord from;
    bool back;
    TGridCoord to;
  } cases[] = {
      {{1, 1}, false, {2, 1}}, {{2, 1}, false, {4, 1}}, {{4, 1}, false, {1, 2}}, {{4, 3}, false, {1, 1}},
      {{1, 2}, true, {4, 1}},  {{4, 1}, true, {2, 1}},  {{1, 1}, true, {4, 3}},
  };
  for (const Case& c : cases) {
    const TGridCoord to = Grid_Tab_Target(c.from, c.back, 1, 1, 5, 4, stops);
    EXPECT_EQ(to, c.to) << c.from.X << "," << c.from.Y << (c.back ? " back" : "");
  }
  EXPECT_EQ(Grid_Tab_Target({2, 2}, false, 1, 1, 5, 4, {false, false, false, false, false}), (TGridCoord{2, 2}));
}

TEST(GridBrowseTest, StepsScrollUntilTheLastRowIsShownAndNeverIntoTheFixedRows) {
  TGridAxis rows = Axis(10, 1, 20);
  const TAxisGeometry g{rows, 0, 100};  // the fixed row and four rows fit
  EXPECT_EQ(Grid_Browse_Step(g, 1), 2);
  EXPECT_EQ(Grid_Browse_Step(g, -1), 1);
  rows.Set_First(6);  // rows 6..9 shown: the last is visible
  EXPECT_EQ(Grid_Browse_Step(g, 1), 6);
  EXPECT_EQ(Grid_Browse_Step(g, -1), 5);
}

}  // namespace
}  // namespace zento
