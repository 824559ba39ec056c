// The workstation's room and special-devices grids, offscreen: rows follow the lists, a
// room's column bits repaint its cells only, the blinking, the search edit, the sort menu
// and what a press and release on a clickable cell reports.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <set>
#include <tuple>

#include "core/frames/room_status_words.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/room_records.h"
#include "workstation/windows/ws_grids.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"

namespace zento::ws {
namespace {

using TRepaint = std::tuple<int, int, int>;  // grid, row, col (-1 the row)

class WsGridsTest : public testkit::QtAppTest {
 protected:
  // The options, sort mode, floor filter and model are globals shared by the tests, so each test
  // starts from a known state: sort 0, no floor filter (-1), a hidden output mode and a fresh
  // model.
  void SetUp() override {
    Reset_Server_Options();
    Session_Ready = true;
    Grid_Sort_Mode = 0;
    Floor_Filter = -1;
    IO_Mode = TIO_Mode::Hidden;
    Model_Done(true);
    Model_Init();
  }
  void TearDown() override {
    // The widget goes before the model, because it draws from the model's rooms.
    grids_.reset();
    Model_Done(true);
    IO_Mode = TIO_Mode::Hidden;
  }

  // Adds the room as the station would, by a record, and returns the model's own object, which
  // some tests then change directly. Kind 2 puts it in the special grid, kind 0 in Grid1; the room
  // starts on floor 1.
  static TRoom* Add_Room(int32_t aa, int32_t number, uint32_t word1 = 0, int16_t kind = 0) {
    TSrv_Room image;
    image.AA = aa;
    image.ROOM_NAME = number;
    image.XPORT_TYPE = kind;
    image.OROFOS = 1;
    image.Link = ROOM_LINK_CONNECTED;
    image.Status_Word1 = word1;
    return Apply_Room_Record(image).Room;
  }

  // Rooms are added before this call, or need another Refresh_Rows after it. The recorder is set
  // last, so repaints_ starts without the repaints of building and showing.
  TWs_Grids& Make() {
    grids_ = std::make_unique<TWs_Grids>();
    grids_->resize(1200, 700);
    grids_->show();
    grids_->Refresh_Rows();
    grids_->On_Cell_Repainted = [this](int grid, int row, int col) { repaints_.insert({grid, row, col}); };
    return *grids_;
  }

  // A release_col of -1 releases in the pressed cell; another value keeps the row and changes the
  // column.
  static void Click(TLive_Grid& grid, int col, int row, int release_col = -1) {
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(col, row).center());
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {},
                        grid.CellRect(release_col < 0 ? col : release_col, row).center());
  }

  std::unique_ptr<TWs_Grids> grids_;
  std::set<TRepaint> repaints_;
};

TEST_F(WsGridsTest, ACellsRectangleIsGivenInTheOuterWindowsCoordinates) {
  Add_Room(1, 101);
  Add_Room(2, 102);
  Add_Room(3, 900, 0, 2);
  QWidget window;
  window.resize(1300, 800);
  auto* grids = new TWs_Grids(&window);
  // The offset of 40 and 30 makes a result in the widget's own coordinates differ from one in the
  // window's.
  grids->move(40, 30);
  grids->resize(1200, 700);
  window.show();
  grids->Refresh_Rows();
  struct Case {
    int grid, col, row;
    TLive_Grid* shown;
  } cases[] = {{ROOM_GRID, 2, 1, grids->Grid1}, {ROOM_GRID, 0, 2, grids->Grid1}, {SPECIAL_GRID, 1, 1, grids->Special_Grid}};
  for (const Case& c : cases) {
    const QRect rect = grids->Cell_Rect_In(&window, c.grid, c.col, c.row);
    ASSERT_FALSE(rect.isEmpty()) << c.grid << " " << c.col << " " << c.row;
    EXPECT_EQ(rect.size(), c.shown->CellRect(c.col, c.row).size());
    EXPECT_EQ(rect.topLeft(), c.shown->viewport()->mapTo(&window, c.shown->CellRect(c.col, c.row).topLeft()));
  }
  EXPECT_TRUE(grids->Cell_Rect_In(&window, ROOM_GRID, 2, 40).isEmpty()) << "a row the grid does not have";
}

TEST_F(WsGridsTest, AnEmptyListHidesGrid1AndDisablesDeleteAndRowsNeverFallBelowTwo) {
  TWs_Grids& grids = Make();
  EXPECT_FALSE(grids.Grid1->isVisible());
  EXPECT_FALSE(grids.BTN_DELETE->isEnabled());
  // The title and one empty data row: the count is 2 with no room, still 2 with one, and 3 with
  // two.
  EXPECT_EQ(grids.Grid1->RowCount(), 2);
  EXPECT_FALSE(grids.Special_Panel->isVisible());
  Add_Room(1, 101);
  Add_Room(2, 102);
  grids.Refresh_Rows();
  EXPECT_TRUE(grids.Grid1->isVisible());
  EXPECT_TRUE(grids.BTN_DELETE->isEnabled());
  EXPECT_EQ(grids.Grid1->RowCount(), 3);
  EXPECT_FALSE(grids.Special_Panel->isVisible());
  Add_Room(3, 900, 0, 2);
  grids.Refresh_Rows();
  EXPECT_TRUE(grids.Special_Panel->isVisible());
  EXPECT_TRUE(grids.Special_Splitter->isVisible());
  EXPECT_EQ(grids.Special_Grid->RowCount(), 2);
  grids.Toggle_Special_Panel();
  EXPECT_FALSE(grids.Special_Panel->isVisible());
  grids.Toggle_Special_Panel();
  EXPECT_TRUE(grids.Special_Panel->isVisible());
  // The columns of the layout, with the widths of the workstation.
  EXPECT_EQ(grids.Grid1->ColCount(), 15);
  EXPECT_EQ(grids.Grid1->ColWidths(0), 262);
  EXPECT_EQ(grids.Grid1->ColWidths(13), 64);
  EXPECT_EQ(grids.Grid1->RowHeights(0), 38);
  EXPECT_EQ(grids.Special_Grid->ColCount(), 12);
  EXPECT_EQ(grids.Special_Grid->ColWidths(0), 280);
  EXPECT_EQ(grids.Special_Grid->RowHeights(0), 32);
}

TEST_F(WsGridsTest, ColumnBitsRepaintOnlyTheirCellsAllBitsTheRowAndAGoneRoomNothing) {
  Add_Room(1, 101);
  Add_Room(2, 102);
  Add_Room(3, 900, 0, 2);
  TWs_Grids& grids = Make();
  // The bits name columns in a numbering of their own, which the layout maps to grid columns. With
  // the output hidden, bit 12 is column 12 but bit 17 (0x20000) is column 14; in the monitor
  // layout bits 0 and 6 (0x41) are columns 0 and 1, and bit 12 has no cell. A column of -1 stands
  // for the whole row, reached here with 18 bits set in the room grid and 14 in the special grid.
  struct {
    TIO_Mode mode;
    int32_t aa;
    uint32_t bits;
    std::set<TRepaint> cells;
  } const cases[] = {
      {TIO_Mode::Hidden, 2, 1u << 12, {{0, 2, 12}}},
      {TIO_Mode::Hidden, 2, (1u << 3) | 0x20000, {{0, 2, 3}, {0, 2, 14}}},
      {TIO_Mode::Hidden, 2, 0x3FFFF, {{0, 2, -1}}},
      {TIO_Mode::Normal, 1, 0x10000, {{0, 1, 13}, {0, 1, 15}, {0, 1, 16}, {0, 1, 17}, {0, 1, 18}, {0, 1, 19},
                                      {0, 1, 20}, {0, 1, 21}, {0, 1, 22}, {0, 1, 23}}},
      {TIO_Mode::Monitor, 1, 0x41, {{0, 1, 0}, {0, 1, 1}}},
      {TIO_Mode::Monitor, 1, 1u << 12, {}},
      {TIO_Mode::Hidden, 3, 1u << 9, {{1, 1, 9}}},
      {TIO_Mode::Hidden, 3, 0x3FFF, {{1, 1, -1}}},
      {TIO_Mode::Hidden, 99, 0x3FFFF, {}},
      {TIO_Mode::Hidden, 1, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "room " << c.aa << " bits " << std::hex << c.bits);
    IO_Mode = c.mode;
    // The widget keeps a copy of the layout, so a new mode counts only after Build_Columns; the
    // set is cleared after it to drop what rebuilding repainted.
    Set_Grid_Columns();
    grids.Build_Columns();
    repaints_.clear();
    grids.Room_Presency(c.aa, c.bits);
    EXPECT_EQ(repaints_, c.cells);
  }
  IO_Mode = TIO_Mode::Hidden;
  Set_Grid_Columns();
  grids.Build_Columns();
  // A deletion is a record too, with only its code and the room's index set. After it room 2 has
  // no row, so its bits must repaint nothing.
  Apply_Room_Record([] {
    TSrv_Room gone;
    gone.Sub_Code = ROOM_REC_DELETED;
    gone.AA = 2;
    return gone;
  }());
  grids.Refresh_Rows();
  repaints_.clear();
  grids.Room_Presency(2, 0x3FFFF);
  EXPECT_TRUE(repaints_.empty());
}

TEST_F(WsGridsTest, EachTickFlipsThePhaseAndRepaintsTheBlinkingCellsOfVisibleRows) {
  using namespace status_word;
  Add_Room(1, 101);
  // Room 102 sits in row 2. Its fire alarm and its bath alarm with the cancel mark together leave
  // one blinking cell, column 12.
  Add_Room(2, 102, (1u << W1_FIRE_ALARM) | (1u << W1_BATH_ALARM) | (1u << W1_BATH_CANCELLED));
  TWs_Grids& grids = Make();
  const TCell_Look before = grids.Look_Of(ROOM_GRID, 12, 2);
  // Two ticks take the phase from 0 to 1 and back, so the look after the second must equal the
  // first one.
  grids.Blink_Tick(0);
  EXPECT_EQ(grids.Blink_Phase(), 1);
  EXPECT_EQ(repaints_, (std::set<TRepaint>{{0, 2, 12}}));
  EXPECT_NE(grids.Look_Of(ROOM_GRID, 12, 2).Items, before.Items);
  grids.Blink_Tick(0);
  EXPECT_EQ(grids.Look_Of(ROOM_GRID, 12, 2).Items, before.Items);
}

TEST_F(WsGridsTest, RoomSearchTakesDigitsOnlyAndSelectsTheRow) {
  Add_Room(1, 101);
  Add_Room(2, 102);
  TWs_Grids& grids = Make();
  EXPECT_EQ(grids.Search_Mode(), 0);
  grids.Flip_Search_Mode();
  EXPECT_EQ(grids.Search_Mode(), 1);
  // The validator refuses a and x one key at a time, so the digits join up to 102, which is row 2.
  QTest::keyClicks(grids.Search_Edit, QStringLiteral("1a0x2"));
  EXPECT_EQ(grids.Search_Edit->text(), QStringLiteral("102"));
  EXPECT_EQ(grids.Grid1->Row(), 2);
  // A press in the grid clears the search without searching.
  QTest::mousePress(grids.Grid1->viewport(), Qt::LeftButton, {}, grids.Grid1->CellRect(8, 1).center());
  EXPECT_TRUE(grids.Search_Edit->text().isEmpty());
  grids.Flip_Search_Mode();
  QTest::keyClicks(grids.Search_Edit, QStringLiteral("ab"));
  EXPECT_EQ(grids.Search_Edit->text(), QStringLiteral("ab"));
}

TEST_F(WsGridsTest, SortMenuAndFloorFilterReorderTheRows) {
  using namespace status_word;
  TRoom* b = Add_Room(1, 101, 1u << W1_IS_RENTED);
  b->CUSTOMER_NAME = QStringLiteral("BETA");
  TRoom* a = Add_Room(2, 102, 1u << W1_IS_RENTED);
  a->CUSTOMER_NAME = QStringLiteral("ALPHA");
  TWs_Grids& grids = Make();
  // ALPHA belongs to room 102, so an ascending customer sort puts that room first, which a sort by
  // room number would not.
  grids.TBX_Cust_Asc->trigger();
  EXPECT_EQ(grids.BTN_ASC->property("ImageIndex").toInt(), 1);
  EXPECT_EQ(Grid_Row_Room(ROOM_GRID, 1), a);
  grids.TBX_Cust_Desc->trigger();
  EXPECT_EQ(grids.BTN_ASC->property("ImageIndex").toInt(), 2);
  EXPECT_EQ(Grid_Row_Room(ROOM_GRID, 1), b);
  // Add_Room put both rooms on floor 1. With one moved to floor 3 the filter leaves one entry and
  // RowCount is 2, title included; TBXItem1 sets the edit back to -1 and both return.
  b->OROFOS = 3;
  grids.Orofos_Edit->setValue(3);
  EXPECT_EQ(Grid_Entries(ROOM_GRID), 1);
  EXPECT_EQ(grids.Grid1->RowCount(), 2);
  grids.TBXItem1->trigger();
  EXPECT_EQ(Floor_Filter, -1);
  EXPECT_EQ(Grid_Entries(ROOM_GRID), 2);
}

TEST_F(WsGridsTest, APressAndReleaseOnOneClickableCellReportsItsAreaKind) {
  using namespace status_word;
  Add_Room(1, 101);
  Add_Room(2, 102, 1u << W1_FIRE_ALARM);
  Add_Room(3, 900, 1u << W1_BATH_ALARM, 2);
  TWs_Grids& grids = Make();
  // TRepaint serves here as a plain triple, and the order differs: areas hold grid, kind, row and
  // rights hold grid, row, col.
  std::vector<TRepaint> areas;  // grid, kind, row
  grids.On_Area_Released = [&](int grid, int kind, int row) { areas.emplace_back(grid, kind, row); };
  std::vector<TRepaint> rights;
  grids.On_Right_Click = [&](int grid, int row, int col, Qt::KeyboardModifiers) { rights.emplace_back(grid, row, col); };
  Click(*grids.Grid1, 12, 2);
  Click(*grids.Grid1, 1, 1);
  Click(*grids.Grid1, 12, 2, 11);  // released in another column
  Click(*grids.Grid1, 3, 1);       // not a clickable column
  Click(*grids.Special_Grid, 6, 1);
  // Three of the five clicks count. Column 12 of the room grid reports kind 6 and column 1 kind 1,
  // while column 6 of the special grid reports kind 4, so a kind is not simply the column number.
  EXPECT_EQ(areas, (std::vector<TRepaint>{{0, 6, 2}, {0, 1, 1}, {1, 4, 1}}));
  QTest::mousePress(grids.Grid1->viewport(), Qt::RightButton, {}, grids.Grid1->CellRect(4, 2).center());
  QTest::mousePress(grids.Grid1->viewport(), Qt::RightButton, {}, grids.Grid1->CellRect(4, 0).center());
  EXPECT_EQ(rights, (std::vector<TRepaint>{{0, 2, 4}}));
  // Alt on a title cell.
  int title = -1;
  grids.On_Title_Alt_Release = [&](int col, QPoint) { title = col; };
  QTest::mouseClick(grids.Grid1->viewport(), Qt::LeftButton, Qt::AltModifier, grids.Grid1->CellRect(1, 0).center());
  EXPECT_EQ(title, 1);
}

TEST_F(WsGridsTest, AClickOnAReaderShowsTheStaffOrSharersHintAndEscapeHidesIt) {
  TRoom* staff_room = Add_Room(1, 101, 1u << status_word::W1_IS_RENTED);
  // Inside_Kind picks whose hint shows: 2 looks up Inside_Staff_AA (40) in Staff_List, 1 looks up
  // Inside_Guest_AA (77) among the room's sharers by PMS_AA.
  staff_room->Inside_Kind = 2;
  staff_room->Inside_Staff_AA = 40;
  TRoom* guest_room = Add_Room(2, 102, 1u << status_word::W1_IS_RENTED);
  guest_room->Inside_Kind = 1;
  guest_room->Inside_Guest_AA = 77;
  guest_room->pSharing = std::make_shared<TSharers>();
  auto sharer = std::make_unique<TSharer>();
  sharer->NAME = QStringLiteral("MEYER K.");
  sharer->PMS_AA = 77;
  guest_room->pSharing->push_back(std::move(sharer));
  auto staff = New_Staff_Rec();
  staff->AA = 40;
  staff->SURNAME = QStringLiteral("ALEXIOU");
  staff->NAME = QStringLiteral("MARIA");
  Staff_List.Items.push_back(std::move(staff));
  TWs_Grids& grids = Make();
  Click(*grids.Grid1, 3, 1);
  EXPECT_TRUE(grids.Staff_Hint->isVisible());
  EXPECT_TRUE(grids.Staff_Hint_Label->text().contains(QStringLiteral("ALEXIOU")));
  EXPECT_FALSE(grids.SharersHint->isVisible());
  QTest::keyClick(grids.Grid1, Qt::Key_Escape);
  EXPECT_FALSE(grids.Staff_Hint->isVisible());
  Click(*grids.Grid1, 3, 2);
  EXPECT_TRUE(grids.SharersHint->isVisible());
  EXPECT_TRUE(grids.Sharers_Hint_Label->text().contains(QStringLiteral("MEYER K.")));
  EXPECT_EQ(grids.Sharers_Index_Label->text(), QStringLiteral("77"));
  // The output monitor hides it on the next change of the room.
  IO_Mode = TIO_Mode::Monitor;
  Set_Grid_Columns();
  grids.Build_Columns();
  // Bit 0x08 would show the hint anew in another layout; in the monitor layout it must go whatever
  // the bits are.
  grids.Room_Presency(2, 0x08);
  EXPECT_FALSE(grids.SharersHint->isVisible());
}

}  // namespace
}  // namespace zento::ws
