// The workstation's grid rules over the model: which cells a room's column bits repaint
// in each layout, the floor filter, the search, the customer sorts, the output count of a
// network module, the blink phases of the alarms and the DIRTY marks.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/frames/room_status_words.h"
#include "workstation/tests/model_fixture.h"
#include "workstation/ws_grid_cells_logic.h"
#include "workstation/ws_grids_logic.h"
#include "workstation/ws_links.h"

namespace zento::ws::test {
namespace {

using zento::TColumn_Set;

// The flags are, in order, the monitor view, the output columns (NORMAL_IO) and the temperature
// column. Where a column lies depends on all three, so the same bits repaint different cells in
// each layout.
constexpr TGrid_Layout Normal{false, false, false};
constexpr TGrid_Layout Temperature{false, false, true};
constexpr TGrid_Layout Outputs_Temp{false, true, true};
constexpr TGrid_Layout Outputs_Only{false, true, false};
constexpr TGrid_Layout Monitor{true, false, true};

// Bit c stands for column c, so Cols({1, 12}) is 0x1002. Columns must stay below 32, the width of
// the shifted value.
TColumn_Set Cols(std::initializer_list<int> cols) {
  TColumn_Set set = 0;
  for (int c : cols) set |= 1u << c;
  return set;
}
// Both ends are included: Range(15, 23) is nine columns, one for each output.
TColumn_Set Range(int first, int last) {
  TColumn_Set set = 0;
  for (int c = first; c <= last; ++c) set |= 1u << c;
  return set;
}

// Builds a status word from bit positions, as Cols does for columns.
uint32_t Word1(std::initializer_list<int> bits) {
  uint32_t word = 0;
  for (int b : bits) word |= 1u << b;
  return word;
}

class GridsLogicTest : public ModelTest {
 protected:
  // Puts one room into the model through the same image type the server sends. Kind 0 lands in the
  // room grid and kind 2 in the grid of special devices; the default floor of 1 matters to the
  // tests that filter.
  TRoom* Room_At(int32_t aa, int32_t number, int16_t kind = 0, int16_t floor = 1, const QString& customer = {},
                 uint32_t word1 = 0) {
    TSrv_Room image = Image(aa, number);
    image.XPORT_TYPE = kind;
    image.OROFOS = floor;
    image.CUSTOMER_NAME = customer;
    image.Status_Word1 = word1;
    return Add(image);
  }
  // Gives the room numbers in the order the grid shows them, so one comparison checks both the
  // filter and the sort.
  static std::vector<int32_t> Grid_Numbers() {
    std::vector<int32_t> numbers;
    for (const TRoom* room : Grid_Rooms_List.Items) numbers.push_back(room->ROOM_NAME);
    return numbers;
  }
  // A cell's look depends on its size and on the blink phase as well as on the layout; the size is
  // fixed here so that tests vary only what they are about.
  static TCell_Context Context(const TGrid_Layout& layout, int phase = 0) {
    TCell_Context context;
    context.Layout = layout;
    context.Size = QSize(44, 36);
    context.Blink_Phase = phase;
    return context;
  }
};

// When whole_row is set, columns is 0, because the row flag already covers the cells.
struct TMask_Case {
  const char* name;
  TGrid_Layout layout;
  int16_t kind;
  uint32_t bits;
  bool whole_row;
  TColumn_Set columns;
};

// The bits of a presence record do not number the cells directly. For a room, bit 16 means outputs
// and bit 17 temperature; for a device these are bits 12 and 13. A full mask, 18 bits for a room
// or 14 for a device, repaints the whole row.
TEST_F(GridsLogicTest, ColumnBitsRepaintTheCellsOfTheirLayout) {
  // Bit 16 for a room repaints status column 13 and, with NORMAL_IO, nine output columns. These
  // start at 15 when the temperature column is shown and at 14 when it is not. The monitor view
  // has columns of its own: bit 6 goes to column 1, outputs to 2..10, and a bit whose column is
  // not shown there repaints nothing.
  const TMask_Case cases[] = {
      {"room: one column", Temperature, 0, 1u << 5, false, Cols({5})},
      {"room: two columns", Normal, 0, (1u << 1) | (1u << 12), false, Cols({1, 12})},
      {"room: a status bit", Temperature, 0, 0x2000, false, Cols({13})},
      {"room: temperature", Temperature, 0, 0x20000, false, Cols({14})},
      {"room: temperature without its column", Normal, 0, 0x20000, false, 0},
      {"room: outputs without NORMAL_IO", Temperature, 0, 0x10000, false, Cols({13})},
      {"room: outputs with NORMAL_IO", Outputs_Temp, 0, 0x10000, false, Cols({13}) | Range(15, 23)},
      {"room: outputs with NORMAL_IO, no temperature", Outputs_Only, 0, 0x10000, false, Cols({13}) | Range(14, 22)},
      {"room: all 18 bits", Outputs_Temp, 0, 0x3FFFF, true, 0},
      {"room: all 18 bits and more", Normal, 0, 0xFFFFFFFF, true, 0},
      {"room: 17 bits are cells", Temperature, 0, 0x1FFFF, false, Range(0, 13)},
      {"room monitor: column 0", Monitor, 0, 0x1, false, Cols({0})},
      {"room monitor: out of order", Monitor, 0, 0x40, false, Cols({1})},
      {"room monitor: outputs", Monitor, 0, 0x10000, false, Range(2, 10)},
      {"room monitor: an alarm bit", Monitor, 0, 1u << 12, false, 0},
      {"device: one column", Temperature, 2, 1u << 2, false, Cols({2})},
      {"device: status", Temperature, 2, 0x400, false, Cols({10})},
      {"device: temperature", Temperature, 2, 0x2000, false, Cols({11})},
      {"device: outputs with NORMAL_IO", Outputs_Temp, 2, 0x1000, false, Cols({10}) | Range(12, 20)},
      {"device: all 14 bits", Normal, 2, 0x3FFF, true, 0},
      {"device monitor: outputs", Monitor, 2, 0x1000, false, Range(1, 9)},
      {"device monitor: column 0", Monitor, 2, 0x1, false, Cols({0})},
  };
  // Two rooms come first so that the room under test, number 8, is not in the first row; a row
  // that was always 1 would be noticed.
  Room_At(7, 101);
  Room_At(8, 102);
  Room_At(9, 900, 2);
  for (const TMask_Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t aa = c.kind == 0 ? 8 : 9;
    const TPresency_Repaint repaint = Room_Presency_Repaint(aa, c.bits, c.layout);
    EXPECT_EQ(repaint.Grid, c.kind == 0 ? ROOM_GRID : SPECIAL_GRID);
    // Rows count from 1 and separately in each grid: room 8 is the second room, while device 9 is
    // the first row of its own grid.
    EXPECT_EQ(repaint.Row, c.kind == 0 ? 2 : 1);
    EXPECT_EQ(repaint.Cells.Whole_Row, c.whole_row);
    EXPECT_EQ(repaint.Cells.Columns, c.columns);
  }
}

TEST_F(GridsLogicTest, NoRowRepaintsForZeroBitsAKindBelowZeroOrARoomThatLeftTheLists) {
  Room_At(7, 101);
  // A kind below zero belongs to neither grid, so even a full mask has no row to repaint.
  Room_At(5, 0, -1);
  EXPECT_TRUE(Room_Presency_Repaint(7, 0, Normal).Nothing());
  EXPECT_TRUE(Room_Presency_Repaint(5, 0x3FFFF, Normal).Nothing());
  EXPECT_TRUE(Room_Presency_Repaint(99, 0x3FFFF, Normal).Nothing());
  // Still in Rooms_List, but filtered out of the grid.
  ASSERT_TRUE(Apply_Floor_Filter(4));
  // Room 7 stands on floor 1, the default of Room_At, so a filter for floor 4 hides it.
  EXPECT_TRUE(Room_Presency_Repaint(7, 0x3FFFF, Normal).Nothing());
  // Gone altogether (record 1 sub-code 4).
  ASSERT_TRUE(Apply_Floor_Filter(-1));
  // The row is back with the filter off, which shows that the next empty result comes from the
  // deletion and not from the filter.
  EXPECT_FALSE(Room_Presency_Repaint(7, 0x3FFFF, Normal).Nothing());
  Apply_Room_Record(Image(7, 101, ROOM_REC_DELETED));
  EXPECT_TRUE(Room_Presency_Repaint(7, 0x3FFFF, Normal).Nothing());
}

TEST_F(GridsLogicTest, FloorFilterKeepsTheFloorsRoomsAndMinusOneEveryRoomOfKindZero) {
  Session_Ready = true;
  Room_At(1, 101, 0, 1);
  Room_At(2, 201, 0, 2);
  Room_At(3, 202, 0, 2);
  Room_At(4, 900, 2, 2);  // a device on that floor never joins the room grid
  EXPECT_EQ(Floor_Filter_Of_Text(QStringLiteral("2")), 2);
  // A text that is not a number, or an empty one, reads as -1, the value for all floors.
  EXPECT_EQ(Floor_Filter_Of_Text(QStringLiteral("x")), -1);
  EXPECT_EQ(Floor_Filter_Of_Text(QString()), -1);
  // The result tells whether the filter changed, so a caller can skip the repaint when the same
  // floor is chosen again.
  EXPECT_FALSE(Apply_Floor_Filter(-1));  // the filter already
  ASSERT_TRUE(Apply_Floor_Filter(2));
  EXPECT_EQ(Grid_Numbers(), (std::vector<int32_t>{201, 202}));
  EXPECT_FALSE(Apply_Floor_Filter(2));
  ASSERT_TRUE(Apply_Floor_Filter(-1));
  EXPECT_EQ(Grid_Numbers(), (std::vector<int32_t>{101, 201, 202}));
  // The device stays listed after both filters: the floor filter works on the room grid alone.
  EXPECT_EQ(Grid_Entries(SPECIAL_GRID), 1);
}

// The first argument is 1 for a search by room number and 0 for one by guest. Only the search by
// number limits the characters, which also keeps out a minus sign.
TEST_F(GridsLogicTest, SearchByRoomTakesDigitsOnlyAndFindsTheRow) {
  Session_Ready = true;
  const uint32_t rented = Word1({status_word::W1_IS_RENTED});
  Room_At(1, 101, 0, 1, QStringLiteral("PAPADOPOULOS"), rented);
  Room_At(2, 102, 0, 1, QStringLiteral("MEYER"), rented);
  EXPECT_TRUE(Search_Accepts(1, QStringLiteral("102")));
  EXPECT_FALSE(Search_Accepts(1, QStringLiteral("10a")));
  EXPECT_FALSE(Search_Accepts(1, QStringLiteral("-1")));
  EXPECT_TRUE(Search_Accepts(0, QStringLiteral("Mey 1")));
  EXPECT_EQ(Search_Grid_Row(1, QStringLiteral("102")), 2);
  EXPECT_EQ(Search_Grid_Row(1, QStringLiteral("103")), -1);
  // The guest search ignores case: the names are stored in capitals and typed here in small
  // letters.
  EXPECT_EQ(Search_Grid_Row(0, QStringLiteral("pap")), 1);
  EXPECT_EQ(Search_Grid_Row(0, QStringLiteral("me")), 2);
  // An empty text finds nothing, rather than matching the first row.
  EXPECT_EQ(Search_Grid_Row(0, QString()), -1);
  EXPECT_EQ(Search_Caption(1, 0), QStringLiteral("Find Room"));
  EXPECT_EQ(Search_Caption(0, 2), QStringLiteral("Suche Gast"));
  EXPECT_EQ(Search_Caption(1, 1), QStringLiteral("Αναζήτ. δωματίου"));
}

// Mode 1 sorts by customer from A to Z, mode 2 from Z to A, and mode 0 goes back to the room
// numbers. Choosing the current mode again from the menu returns false and keeps the order.
TEST_F(GridsLogicTest, CustomerSortsRunBothWaysAndTheMenuRepeatChangesNothing) {
  Session_Ready = true;
  const uint32_t rented = Word1({status_word::W1_IS_RENTED});
  Room_At(1, 101, 0, 1, QStringLiteral("BETA"), rented);
  Room_At(2, 102, 0, 1, QString());
  Room_At(3, 103, 0, 1, QStringLiteral("ALPHA"), rented);
  Room_At(4, 104, 0, 1, QStringLiteral("GAMMA"), rented);
  EXPECT_TRUE(Set_Grid_Sort(1, true));
  EXPECT_EQ(Grid_Numbers(), (std::vector<int32_t>{103, 101, 104, 102}));
  EXPECT_FALSE(Set_Grid_Sort(1, true));
  EXPECT_TRUE(Set_Grid_Sort(2, true));
  // Room 102 has no customer and stays last in this direction too, so the descending order is not
  // simply the ascending one reversed.
  EXPECT_EQ(Grid_Numbers(), (std::vector<int32_t>{104, 101, 103, 102}));
  EXPECT_TRUE(Set_Grid_Sort(0, true));
  EXPECT_EQ(Grid_Numbers(), (std::vector<int32_t>{101, 102, 103, 104}));
  EXPECT_EQ(Grid_Sort_Mode, 0);
}

// A network module has IS_XPORT set. Its output count depends on MOD_KIND, while a device without
// the flag keeps all nine.
TEST_F(GridsLogicTest, ANetworkModuleShowsThreeOutputsUnlessModKindIsOne) {
  TSrv_Room image = Image(9, 900);
  image.XPORT_TYPE = 2;
  image.IS_XPORT = true;
  // The nine lowest bits are set, one for each output, so that the number of outputs drawn is
  // limited by the device type and not by what is switched on.
  image.IO_On_Mask = 0x1FF;
  TRoom& device = *Add(image);
  TRoom& plain = *Room_At(10, 901, 2);
  plain.IS_XPORT = false;
  // Takes over the same outputs, which leaves IS_XPORT as the difference that matters between the
  // two devices.
  plain.IO_On = device.IO_On;
  const int first = zento::Special_First_IO_Col(Outputs_Temp);
  // Collects the outputs that are really drawn: an output column counts when its cell holds more
  // than one item. The columns need not follow the output numbers, so each position is translated
  // and the result sorted before it is compared.
  auto shown = [&](const TRoom& room) {
    std::vector<int> outputs;
    for (int k = 1; k <= 9; ++k) {
      const TCell_Look look = Ws_Special_Cell_Look(room, first + k - 1, Context(Outputs_Temp), clGray);
      if (look.Items.size() > 1) outputs.push_back(zento::Output_Of_Output_Column(k));
    }
    std::sort(outputs.begin(), outputs.end());
    return outputs;
  };
  Server_Options.MOD_KIND = 0;
  EXPECT_EQ(Ws_Output_Count(device), 3);
  EXPECT_EQ(shown(device), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(shown(plain).size(), 9u);
  Server_Options.MOD_KIND = 1;
  EXPECT_EQ(Ws_Output_Count(device), 9);
  EXPECT_EQ(shown(device).size(), 9u);
}

TEST_F(GridsLogicTest, FireAndBathAlarmsBlinkInOppositePhasesUntilAcknowledged) {
  using namespace status_word;
  TRoom& room = *Room_At(1, 101, 0, 1, {}, Word1({W1_BATH_ALARM, W1_FIRE_ALARM}));
  // Gives the colour of the first button in a cell, or clNone when the cell has no button, which
  // is how a steady alarm is told from a blinking one.
  auto face = [&](int col, int phase) {
    const TCell_Look look = Ws_Room_Cell_Look(room, col, Context(Temperature, phase));
    const std::vector<zento::TCell_Item> buttons = look.Of(zento::TCell_Item::TKind::Button);
    return buttons.empty() ? clNone : buttons.front().Colour;
  };
  // In either phase both cells have a button, their colours differ, and the colours change places
  // when the phase does.
  for (int phase : {0, 1}) {
    SCOPED_TRACE(phase);
    EXPECT_NE(face(9, phase), clNone);
    EXPECT_NE(face(9, phase), face(12, phase));
    EXPECT_EQ(face(9, phase), face(12, 1 - phase));
  }
  EXPECT_NE(face(9, 0), face(9, 1));
  EXPECT_EQ(Ws_Room_Blink_Cols(room, Temperature, 0), Cols({9, 12}));
  // The monitor layout shows no alarm columns, so there is nothing to blink even though the alarms
  // are set.
  EXPECT_EQ(Ws_Room_Blink_Cols(room, Monitor, 0), 0u);
  // Acknowledged: drawn steady, without a button, and no longer blinking.
  room.Status_Word1 |= Word1({W1_BATH_CANCELLED, W1_FIRE_CANCELLED});
  // The raw word was changed by hand, so it is decoded again before the cells are asked. The alarm
  // bits are still set; the cancelled bits beside them are what stops the blinking.
  Decode_Room_Status(room);
  EXPECT_EQ(face(9, 0), clNone);
  EXPECT_TRUE(Ws_Room_Cell_Look(room, 12, Context(Temperature)).Shows(zento::TGrid_Image_List::IMG_24, 5));
  EXPECT_EQ(Ws_Room_Blink_Cols(room, Temperature, 0), 0u);
}

TEST_F(GridsLogicTest, DirtyMarksFollowTheColourOptions) {
  // An image of -1 means no mark. State 0 turns from 0 to 3 with P_MASC_YEL, state 4 from 3 to 0
  // with P_NETC_GRE, and state 6 from 4 to 5 with P_INS_BLUE; state 1 keeps image 1 with all three
  // options on.
  struct {
    int state;
    bool masc_yel, netc_gre, ins_blue;
    int image;
  } const cases[] = {
      {0, false, false, false, 0}, {0, true, false, false, 3}, {1, true, true, true, 1},
      {2, false, false, false, -1}, {3, false, false, false, -1}, {4, false, false, false, 3},
      {4, false, true, false, 0}, {5, false, true, false, 3}, {6, false, false, false, 4},
      {6, false, false, true, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    // All three options are set for each case, so none carries over from the case before.
    Server_Options.P_MASC_YEL = c.masc_yel;
    Server_Options.P_NETC_GRE = c.netc_gre;
    Server_Options.P_INS_BLUE = c.ins_blue;
    EXPECT_EQ(Ws_Clean_Status_Image(c.state), c.image);
  }
}

// A virtual room shows picture 46 while it has no members and 48 once a member is linked to it;
// the member itself shows 49.
TEST_F(GridsLogicTest, FamilyPicturesAndTheRowFill) {
  using namespace status_word;
  TSrv_Room master_image = Image(1, 101);
  master_image.Status_Word2 = 1u << 10;  // IS_VIRTUAL
  TRoom& master = *Add(master_image);
  // Column 0 is drawn here much wider than the 44 pixels of Context, so the size is replaced for
  // this cell.
  const TCell_Context context = [] {
    TCell_Context c = Context(Temperature);
    c.Size = QSize(262, 36);
    return c;
  }();
  EXPECT_TRUE(Ws_Room_Cell_Look(master, 0, context).Shows(zento::TGrid_Image_List::IMG_16, 46));
  TSrv_Room member_image = Image(2, 102);
  member_image.Family_Parent_AA = 1;
  TRoom& member = *Add(member_image);
  Link_Families();  // as record 31 does
  // The link is a pointer to the master, taken after a second room was added, so a room must keep
  // its address while the list grows.
  ASSERT_EQ(member.Parent_Room, &master);
  EXPECT_TRUE(Ws_Room_Cell_Look(master, 0, context).Shows(zento::TGrid_Image_List::IMG_16, 48));
  EXPECT_TRUE(Ws_Room_Cell_Look(member, 0, context).Shows(zento::TGrid_Image_List::IMG_16, 49));
  EXPECT_FALSE(Ws_Room_Cell_Look(member, 0, context).Shows(zento::TGrid_Image_List::IMG_16, 48));
  // The master's row is yellow but for its room cell, and shows no status.
  const TCell_Look status = Ws_Room_Cell_Look(master, 13, Context(Temperature));
  EXPECT_EQ(status.Items.back().Colour, clYellow);
  EXPECT_EQ(status.Of(zento::TCell_Item::TKind::Image).size(), 0u);
}

// Kind 0 means that a click on the column does nothing. The outputs take kinds 10 to 18 by their
// distance from the first output column: with Outputs_Temp a room's column 23 gives 10 + (23 - 15)
// = 18.
TEST_F(GridsLogicTest, AreaKindsOfTheColumns) {
  // The index is the column, so column 2 has kind 9 and column 7 kind 8.
  const int room_normal[] = {0, 1, 9, 0, 0, 2, 3, 8, 0, 4, 0, 5, 6, 0, 0};
  for (int col = 0; col < 15; ++col) EXPECT_EQ(Room_Area_Kind(Temperature, col), room_normal[col]) << col;
  EXPECT_EQ(Room_Area_Kind(Outputs_Temp, 15), 10);
  EXPECT_EQ(Room_Area_Kind(Outputs_Temp, 23), 18);
  EXPECT_EQ(Room_Area_Kind(Monitor, 1), 3);
  EXPECT_EQ(Room_Area_Kind(Monitor, 2), 10);
  EXPECT_EQ(Room_Area_Kind(Monitor, 10), 18);
  EXPECT_EQ(Special_Area_Kind(Temperature, 5), 2);
  EXPECT_EQ(Special_Area_Kind(Temperature, 6), 4);
  EXPECT_EQ(Special_Area_Kind(Temperature, 8), 5);
  EXPECT_EQ(Special_Area_Kind(Temperature, 9), 6);
  EXPECT_EQ(Special_Area_Kind(Outputs_Temp, 12), 10);
  EXPECT_EQ(Special_Area_Kind(Monitor, 1), 10);
  EXPECT_EQ(Special_Area_Kind(Monitor, 9), 18);
  // Every area kind is a clickable column, and only those.
  for (const TGrid_Layout& layout : {Temperature, Outputs_Temp, Monitor, Outputs_Only}) {
    // The loop covers the full 32 bits of a column set, so columns past the end of the grid are
    // also checked for having no area and no click.
    for (int col = 0; col < 32; ++col) {
      EXPECT_EQ(Room_Area_Kind(layout, col) != 0, zento::Has_Column(Ws_Room_Click_Cols(layout), col)) << col;
      EXPECT_EQ(Special_Area_Kind(layout, col) != 0, zento::Has_Column(Ws_Special_Click_Cols(layout), col)) << col;
    }
  }
}

}  // namespace
}  // namespace zento::ws::test
