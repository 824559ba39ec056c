// The columns of the two live grids in each layout of the settings, and which cells of a
// row each bit of a room change repaints.
#include <gtest/gtest.h>

#include <QList>

#include "core/rooms/room_change_mask.h"
#include "mainwindow/views/grid_layout_logic.h"

namespace zento {
namespace {

// The expected counts and widths of both grids for one layout; the lists must be as long as the
// counts.
struct TLayout_Case {
  const char* name;
  TGrid_Layout layout;
  int room_cols;
  int special_cols;
  QList<int> room_widths;     // every column in order
  QList<int> special_widths;
};

const TGrid_Layout Normal{false, false, false};
const TGrid_Layout Temperature{false, false, true};
const TGrid_Layout Outputs{false, true, false};
const TGrid_Layout Outputs_Temperature{false, true, true};
// Temperature is switched on here on purpose: the expected monitor columns contain none, so the
// monitor flag wins over it.
const TGrid_Layout Monitor{true, false, true};

// Works on its own copy of the list and adds the nine output columns, each 50 wide.
QList<int> With_Outputs(QList<int> widths) {
  for (int i = 0; i < 9; ++i) widths << 50;
  return widths;
}

TEST(RoomGridLayoutTest, ColumnCountsAndWidthsFollowTheLayout) {
  // The columns that all layouts but the monitor share: 13 for rooms and 10 for special devices.
  // The status column after them is 64 wide, or 50 when outputs follow. Outputs with temperature
  // thus give 13 + 1 + 1 + 9 = 24 room columns.
  const QList<int> room_base{262, 42, 40, 42, 40, 42, 44, 42, 40, 44, 44, 44, 44};
  const QList<int> special_base{280, 42, 40, 40, 40, 42, 44, 50, 44, 46};
  const TLayout_Case cases[] = {
      {"normal", Normal, 14, 11, room_base + QList<int>{64}, special_base + QList<int>{64}},
      {"temperature", Temperature, 15, 12, room_base + QList<int>{64, 44}, special_base + QList<int>{64, 44}},
      {"outputs", Outputs, 23, 20, With_Outputs(room_base + QList<int>{50}), With_Outputs(special_base + QList<int>{50})},
      {"outputs and temperature", Outputs_Temperature, 24, 21, With_Outputs(room_base + QList<int>{50, 44}),
       With_Outputs(special_base + QList<int>{50, 44})},
      {"output monitor", Monitor, 11, 10, QList<int>{262} + QList<int>(10, 50), QList<int>{280} + QList<int>(9, 50)},
  };
  for (const TLayout_Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Room_Col_Count(c.layout), c.room_cols);
    EXPECT_EQ(Special_Col_Count(c.layout), c.special_cols);
    QList<int> room;
    // Runs to the expected count and not to the one returned, so a wrong count is reported above
    // and the widths are still compared.
    for (int col = 0; col < c.room_cols; ++col) room << Room_Col_Width(c.layout, col);
    EXPECT_EQ(room, c.room_widths);
    QList<int> special;
    for (int col = 0; col < c.special_cols; ++col) special << Special_Col_Width(c.layout, col);
    EXPECT_EQ(special, c.special_widths);
  }
}

TEST(RoomGridLayoutTest, OutputColumnsShowTheOutputsInTheirOrderAndHeaders) {
  // Output column 1 shows output 3, 2 output 1, 3 output 2, the rest their own.
  const QList<int> order{3, 1, 2, 4, 5, 6, 7, 8, 9};
  QList<int> room;
  QList<int> special;
  QList<int> monitor;
  for (int k = 0; k < 9; ++k) {
    // The first output column depends on the layout: 15 for rooms with temperature, 11 for special
    // devices without it, and 2 in the monitor, where column 1 is out of order.
    room << Room_Output_Of_Column(Outputs_Temperature, 15 + k);
    special << Special_Output_Of_Column(Outputs, 11 + k);
    monitor << Room_Output_Of_Column(Monitor, 2 + k);
  }
  EXPECT_EQ(room, order);
  EXPECT_EQ(special, order);
  EXPECT_EQ(monitor, order);
  // A column that shows no output answers 0, which is why outputs are numbered from 1.
  EXPECT_EQ(Room_Output_Of_Column(Normal, 13), 0);
  // The number in the heading follows the place of the column and not the output shown: column 14
  // is headed OUT1 but shows output 3. The last argument is the language.
  EXPECT_EQ(Room_Header_Text(Outputs, 14, 0), u"VALVES (OUT1)");
  EXPECT_EQ(Room_Header_Text(Outputs, 16, 1), u"PAY-TV (OUT3)");
  EXPECT_EQ(Room_Header_Text(Outputs, 22, 2), u"OUT9");
  // The carriage return splits the heading into two lines and is part of the expected text.
  EXPECT_EQ(Room_Header_Text(Monitor, 1, 2), u"Ausser\rBetrieb");
  EXPECT_EQ(Room_Header_Text(Normal, 1, 2), u"Schmu\rtzig");
  EXPECT_EQ(Room_Header_Text(Temperature, 14, 0), u"\u00B0C");
  EXPECT_EQ(Room_Header_Text(Normal, 0, 0), QString());
}

// The columns one bit of a change repaints.
QList<int> Columns_Of(TRow_Repaint repaint) {
  // Turns the column mask into a list that is easy to compare. It does not look at Whole_Row, so
  // callers check that on their own.
  QList<int> cols;
  for (int col = 0; col < 32; ++col)
    if (Has_Column(repaint.Columns, col)) cols << col;
  return cols;
}

// Several bits may lead to one column, as bits 13, 15 and 16 do to column 13, and a bit whose
// column the layout lacks repaints nothing. Bits set together give the union of their columns.
TEST(RoomGridLayoutTest, EachChangeBitRepaintsItsColumnsInEachLayout) {
  const QList<int> room_outputs{15, 16, 17, 18, 19, 20, 21, 22, 23};
  struct Case {
    const char* name;
    TGrid_Layout layout;
    uint32_t mask;
    QList<int> room;
  } const cases[] = {
      {"names", Temperature, CHANGED_NAMES, {0}},
      {"dirty", Temperature, CHANGED_DIRTY, {1}},
      {"internal reader", Temperature, CHANGED_IN, {3}},
      {"external reader", Temperature, CHANGED_OUT, {4}},
      {"fire", Temperature, 1u << 12, {12}},
      {"status bit 13", Temperature, 1u << 13, {13}},
      {"status bit 15", Temperature, 1u << 15, {13}},
      {"outputs without output columns", Temperature, 1u << 16, {13}},
      {"outputs with output columns", Outputs_Temperature, 1u << 16, QList<int>{13} + room_outputs},
      {"temperature shown", Temperature, 1u << 17, {14}},
      {"temperature not shown", Normal, 1u << 17, {}},
      {"reader and names", Temperature, CHANGED_NAMES | CHANGED_IN, {0, 3}},
      {"monitor names", Monitor, CHANGED_NAMES, {0}},
      {"monitor out of order", Monitor, CHANGED_OUT_OF_ORDER, {1}},
      {"monitor outputs", Monitor, 1u << 16, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"monitor other bits", Monitor, CHANGED_DIRTY | CHANGED_IN | (1u << 12) | (1u << 17), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TRow_Repaint repaint = Room_Cells_For_Mask(c.layout, c.mask);
    EXPECT_FALSE(repaint.Whole_Row);
    EXPECT_EQ(Columns_Of(repaint), c.room);
  }
  for (const TGrid_Layout& layout : {Normal, Outputs_Temperature, Monitor}) {
    EXPECT_TRUE(Room_Cells_For_Mask(layout, GRID1_DRAW_ALL).Whole_Row);
    // Only the full mask means the whole row; with a single bit missing the columns are worked out
    // one by one.
    EXPECT_FALSE(Room_Cells_For_Mask(layout, GRID1_DRAW_ALL & ~1u).Whole_Row);
  }
}

// The special grid has its own meaning for the bits. 0x1000 is bit 12, which is fire in the room
// grid but status and outputs here, so a mask made for one grid must not be given to the other.
TEST(RoomGridLayoutTest, EachChangeBitRepaintsItsSpecialGridColumnsInEachLayout) {
  struct Case {
    const char* name;
    TGrid_Layout layout;
    uint32_t mask;
    QList<int> cols;
  } const cases[] = {
      {"device cell", Temperature, 0x1, {0}},
      {"external reader", Temperature, 0x4, {2}},
      {"fire", Temperature, 0x200, {9}},
      {"status", Temperature, 0x400, {10}},
      {"status and outputs", Temperature, 0x1000, {10}},
      {"outputs with output columns", Outputs, 0x1000, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {"temperature", Temperature, 0x2000, {11}},
      {"temperature not shown", Normal, 0x2000, {}},
      {"monitor device cell", Monitor, 0x1, {0}},
      {"monitor outputs", Monitor, 0x1000, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"monitor alarm bits", Monitor, 0x2 | 0x200 | 0x2000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TRow_Repaint repaint = Special_Cells_For_Mask(c.layout, c.mask);
    EXPECT_FALSE(repaint.Whole_Row);
    EXPECT_EQ(Columns_Of(repaint), c.cols);
  }
  // 0x3FFF is bits 0 to 13, which already count as a whole row in this grid, as does the full mask
  // of the room grid.
  EXPECT_TRUE(Special_Cells_For_Mask(Monitor, 0x3FFF).Whole_Row);
  EXPECT_TRUE(Special_Cells_For_Mask(Normal, GRID1_DRAW_ALL).Whole_Row);
}

// The expected columns are those that can hold a button at all. Whether a given cell has one at
// the moment depends on the room and is decided when the cell is drawn.
TEST(RoomGridLayoutTest, APressTakesOnlyTheButtonColumnsOfTheLayout) {
  struct Case {
    const char* name;
    TGrid_Layout layout;
    QList<int> room;
    QList<int> special;
  } const cases[] = {
      {"normal", Temperature, {0, 1, 2, 5, 6, 7, 9, 11, 12}, {5, 6, 8, 9}},
      {"outputs", Outputs, {0, 1, 2, 5, 6, 7, 9, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22},
       {5, 6, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {"monitor", Monitor, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Wraps the click mask as a repaint that is not a whole row, just to reuse Columns_Of.
    EXPECT_EQ(Columns_Of({false, Room_Click_Cols(c.layout)}), c.room);
    EXPECT_EQ(Columns_Of({false, Special_Click_Cols(c.layout)}), c.special);
  }
  // Column 32 is one past the last that Columns_Of tries. The answer must be a plain false, as
  // shifting a 32-bit value by 32 is undefined in C++.
  EXPECT_FALSE(Has_Column(Room_Click_Cols(Outputs), 32));
}

}  // namespace
}  // namespace zento
