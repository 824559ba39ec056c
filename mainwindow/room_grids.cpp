// TRoom_Grids: the widgets, the layouts, the rows and the drawing of both grids, and the
// repaints by change mask and blink phase.
#include "mainwindow/room_grids.h"

#include <QLabel>
#include <QAction>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <mutex>

#include "components/my_edit.h"
#include "components/rx_speed_button.h"
#include "core/events/language.h"
#include "core/guests/logged_user.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_change_mask.h"
#include "core/routines/text_routines.h"
#include "core/services/debug_log.h"
#include "mainwindow/grid_balloons.h"
#include "mainwindow/views/live_grid.h"
#include "mainwindow/special_cells_logic.h"

namespace zento {

namespace {

// The grid's fixed colour and the selected colour of rows ($BBGGRR).
constexpr TColor Grid_Fixed_Colour = 0xA3A3A3;
// Blue comes first in this order: 0xBFC8C8 is blue 0xBF, green 0xC8 and red 0xC8.
constexpr TColor Grid_Selected_Colour = 0xBFC8C8;

void Grids_Style(TLive_Grid& grid) {
  grid.SetFixedColor(Grid_Fixed_Colour);
  grid.SetSelectedColor(Grid_Selected_Colour);
  grid.SetDefaultRowHeight(Grid_Row_Height);
  grid.SetDefaultColWidth(50);
  QFont font = grid.font();
  font.setPointSize(8);
  grid.setFont(font);
}

}  // namespace

// The build order matters. Build_Bar parents the bar to PanelAsCaption1, so the panel comes first.
// Setup_Room_Grid can reach Update_Room_Grid_Rows, which uses the bar's buttons and both count
// labels, so these exist before it. Apply_Language_Texts comes after both Build calls because it
// writes to the bar, the special panel and the balloons.
TRoom_Grids::TRoom_Grids(TLinks links, QWidget* parent) : QWidget(parent), links_(std::move(links)) {
  setObjectName(QStringLiteral("Room_Grids"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Special_Splitter = new QSplitter(Qt::Vertical, this);
  Special_Splitter->setObjectName(QStringLiteral("Special_Splitter"));
  Special_Splitter->setChildrenCollapsible(false);
  layout->addWidget(Special_Splitter);

  PanelAsCaption1 = new QWidget(Special_Splitter);
  PanelAsCaption1->setObjectName(QStringLiteral("PanelAsCaption1"));
  auto* grid_layout = new QVBoxLayout(PanelAsCaption1);
  grid_layout->setContentsMargins(0, 0, 0, 0);
  Grid1 = new TLive_Grid(PanelAsCaption1);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grids_Style(*Grid1);
  grid_layout->addWidget(Grid1);
  Grid1->Look_Of = [this](int col, int row, QSize size, TGridDrawState state) {
    return Draw_Room_Cell(col, row, size, state);
  };
  Grid1->On_Mouse_Down = [this](int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    Grid1_Mouse_Down(col, row, button, modifiers);
  };
  Grid1->On_Mouse_Up = [this](int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    Grid1_Mouse_Up(col, row, button, modifiers);
  };
  Grid1->OnColRowClick = [this](QObject*, int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    Grid1_Col_Row_Click(col, row, button, modifiers);
  };
  Grid1->OnColRowDblClick = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers modifiers, int col, int row) {
    Grid1_Col_Row_Dbl_Click(col, row, modifiers);
  };
  Grid1->OnMouseEnterCell = [this](QObject*, int col, int row) { Grid1_Cell_Crossed(col, row, false); };
  Grid1->OnMouseLeaveCell = [this](QObject*, int col, int row) { Grid1_Cell_Crossed(col, row, true); };
  Grid1->OnMouseEnter = [this](QObject*) { Grid1_Mouse_In_Out(); };
  Grid1->OnMouseLeave = [this](QObject*) { Grid1_Mouse_In_Out(); };
  // The balloons belong to the room under the mouse or the slot keys, so they go when the grid
  // reports its exit.
  Grid1->On_Exit = [this] { Hide_Balloons(); };
  Grid1->On_Key = [this](int) { Search_Edit_Clear(); };

  Cool_Facs = new TCool_Facs(PanelAsCaption1);
  Staff_Hint = new TStaff_Hint(PanelAsCaption1);
  SharersHint = new TSharers_Hint(PanelAsCaption1);

  Build_Bar();
  Build_Special_Panel();
  Special_Splitter->setStretchFactor(0, 3);
  Special_Splitter->setStretchFactor(1, 1);

  Rooms_Count_Label = new QLabel(this);
  Rooms_Count_Label->setObjectName(QStringLiteral("Rooms_Count_Label"));
  Filter_Count_Label = new QLabel(this);
  Filter_Count_Label->setObjectName(QStringLiteral("Filter_Count_Label"));
  Filter_Count_Label->hide();

  Setup_Room_Grid(false);
  Setup_Special_Grid();
  Apply_Language_Texts();
  Update_Room_Counters();
}

TRoom_Grids::~TRoom_Grids() {
  // The grids draw and report nothing once the window goes.
  Grid1->Forget_Owner();
  Special_Grid->Forget_Owner();
  // The search field is a child widget, destroyed by the QWidget base after this class's own
  // members are gone. Its callback captures this, so it is cut here first.
  Search_Edit->OnChange = nullptr;
}

// ===== the room grid

void TRoom_Grids::Setup_Room_Grid(bool focus) {
  // isVisibleTo tells whether the grid would show if its panel did. In the constructor the window
  // is not on screen yet, so isVisible would answer false and the last setVisible would leave the
  // grid hidden.
  const bool was_visible = Grid1->isVisibleTo(PanelAsCaption1);
  Grid1->hide();
  // Read anew on each call; the column count, the widths and the bar's width below come from this
  // one copy, as do the later column choices for repaints.
  layout_ = Station_Grid_Layout();
  Grid1->SetDefaultRowHeight(Grid_Row_Height);
  Grid1->SetDefaultColWidth(50);
  Grid1->SetColCount(Room_Col_Count(layout_));
  Grid1->SetRowHeights(0, Room_Grid_Header_Height);
  for (int col = 0; col < Grid1->ColCount(); ++col) Grid1->SetColWidths(col, Room_Col_Width(layout_, col));
  Place_Bar();
  Grid1->setVisible(was_visible);
  // With no rooms loaded the row count and the buttons stay as they are; a later call of
  // Update_Room_Grid_Rows sets them.
  if (!Rooms_List.RawList().isEmpty()) Update_Room_Grid_Rows(focus, true);
}

void TRoom_Grids::Update_Room_Grid_Rows(bool focus, bool invalidate) {
  // The shown list may have been filtered or sorted since the indexes were stored. Shown_Index_Of
  // checks each entry anyway, so clearing drops stale entries, including those of rooms that have
  // left the list.
  shown_index_.clear();
  const TRoom_Rows_State state = Room_Rows_State(static_cast<int>(Grid_Rooms_List.Count()));
  Grid1->SetRowCount(state.Row_Count);
  if (invalidate) Grid1->viewport()->update();
  BTN_DELETE->setEnabled(state.Delete_Enabled);
  TBX_Cust_Asc->setEnabled(state.Sort_Enabled);
  TBX_Cust_Desc->setEnabled(state.Sort_Enabled);
  TBX_Rooms_Asc->setEnabled(state.Sort_Enabled);
  Grid1->setVisible(state.Grid_Visible);
  if (state.Grid_Visible) {
    Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  }
  // The bar and Grid1 are siblings in the same panel, so the bar must be on top to cover the
  // header cell.
  BtnContainer->raise();
  // Focus is taken only when the caller asks for it and the grid is visible and enabled in a
  // visible window.
  if (focus && Grid1->isVisible() && window()->isVisible() && Grid1->isEnabled()) Grid1->setFocus();
  Update_Filter_Label();
}

// Row 0 is the header, so row 1 is the first shown room and row 5 is index 4. Row 0 gives index -1
// and, like a row past the list's end, returns null.
TRoom* TRoom_Grids::Room_Of_Row(int row) const {
  const QList<TRoom*>& rooms = Grid_Rooms_List.RawList();
  const int index = row - 1;
  return index >= 0 && index < rooms.size() ? rooms[index] : nullptr;
}

// Tries the remembered index first and trusts it only if the list still holds this very room
// there. If a sort moved the room from 7 to 2, the entry 7 fails the comparison, the walk finds 2
// and stores it. A room not in the list loses its entry and gives -1. The pointer is compared and
// used as a key, not dereferenced.
int TRoom_Grids::Shown_Index_Of(const TRoom* room) {
  const QList<TRoom*>& rooms = Grid_Rooms_List.RawList();
  const auto known = shown_index_.constFind(room);
  if (known != shown_index_.constEnd() && *known >= 0 && *known < rooms.size() && rooms[*known] == room) return *known;
  const int index = static_cast<int>(rooms.indexOf(const_cast<TRoom*>(room)));
  if (index >= 0)
    shown_index_.insert(room, index);
  else
    shown_index_.remove(room);
  return index;
}

TRoom* TRoom_Grids::Device_Of_Row(int row) const {
  const QList<TRoom*>& devices = Devices_List.RawList();
  const int index = row - 1;
  return index >= 0 && index < devices.size() ? devices[index] : nullptr;
}

// Gathers what a cell's look depends on besides its room: layout, blink phase, colours, mouse,
// press and the operator's rights. Both the drawing and Room_Look go through here, so they work
// from the same inputs. A link left empty counts as blink phase 0 and as no debug panel.
TCell_Context TRoom_Grids::Context_Of(const TLive_Grid& grid, int col, int row, QSize size, TGridDrawState state,
                                      const TGrid_Press& press) const {
  TCell_Context context;
  context.Layout = layout_;
  context.Size = size;
  context.Blink_Phase = links_.Blink_Phase ? links_.Blink_Phase() : 0;
  context.Selected = (state & gdSelected) != 0;
  context.Grid_Colour = grid.Color();
  context.Selected_Colour = grid.SelectedColor();
  context.Fixed_Colour = grid.FixedColor();
  context.Press_Here = press.Press_Here(col, row);
  context.Mouse = grid.Mouse_In_Cell(col, row);
  context.Clean_Right = Allow_Clean_Edit;
  context.Out_Of_Order_Right = Allow_Out_Of_Order_Edit;
  context.Debug_Panel_Shown = links_.Debug_Panel_Shown && links_.Debug_Panel_Shown();
  const TGridCoord mouse = grid.Mouse_Cell();
  // True when the mouse is on column 0 of this row, whichever column is being drawn; Mouse above
  // is the test for the drawn cell itself.
  context.Mouse_Over_Cell = grid.Mouse_In_Grid() && mouse.X == 0 && mouse.Y == row;
  context.Language = Language_Index;
  return context;
}

// Runs for each cell Grid1 paints. The lock is held while the row is turned into a room and its
// facts are read. The header returns early because it has no room behind it.
TCell_Look TRoom_Grids::Draw_Room_Cell(int col, int row, QSize size, TGridDrawState state) {
  std::lock_guard<std::recursive_mutex> lock(Room_Grid_Lock);
  const TCell_Context context = Context_Of(*Grid1, col, row, size, state, room_press_);
  if (row == 0) return Room_Header_Look(col, context);
  TCell_Look look = Room_Cell_Look(Room_Row_Facts(Room_Of_Row(row), links_.Gpio ? links_.Gpio() : nullptr), col, context);
  // Drawing has this side effect: a cell drawn pressed leaves its action in room_press_. Room_Look
  // builds a look the same way but stores nothing.
  if (look.Pressed) room_press_.Set_Action(look.Action);
  return look;
}

TCell_Look TRoom_Grids::Room_Look(int col, int row) const {
  std::lock_guard<std::recursive_mutex> lock(Room_Grid_Lock);
  const QSize size(Grid1->ColWidths(col), Grid1->RowHeights(row));
  // No paint event supplies the state here, so it is rebuilt: the current row counts as selected,
  // and row 0 as fixed.
  const TGridDrawState state = row == Grid1->Row() && row > 0 ? gdSelected : 0;
  const TCell_Context context = Context_Of(*Grid1, col, row, size, state | (row == 0 ? gdFixed : 0), room_press_);
  if (row == 0) return Room_Header_Look(col, context);
  return Room_Cell_Look(Room_Row_Facts(Room_Of_Row(row), links_.Gpio ? links_.Gpio() : nullptr), col, context);
}

// Row 0 and rows past the grid's end are ignored, so callers may pass an index plus one without
// checking it. Whole_Row wins over the column set. Column sets carry one bit per column, hence the
// stop after column 31.
void TRoom_Grids::Repaint_Row_Cells(TLive_Grid& grid, int row, const TRow_Repaint& repaint) {
  if (row < 1 || row >= grid.RowCount()) return;
  if (repaint.Whole_Row) {
    grid.InvalidateRow(row);
    return;
  }
  for (int col = 0; col < grid.ColCount() && col < 32; ++col)
    if (Has_Column(repaint.Columns, col)) grid.InvalidateCell(col, row);
}

// The XPORT_TYPE picks the grid: XPORT_ROOM goes to Grid1, other values from 0 up go to the
// special grid, and a negative one is ignored. The mask then becomes a set of columns for that
// row. A room hidden by the floor filter has index -1 and needs no repaint, and a device returns
// before the balloons are considered.
void TRoom_Grids::Repaint_Room_Cells(TRoom* room, uint32_t mask) {
  if (!room || mask == 0 || room->XPORT_TYPE < 0) return;
  if (room->XPORT_TYPE != XPORT_ROOM) {
    const int index = Devices_List.IndexOf(room);
    if (index < 0) return;
    Repaint_Row_Cells(*Special_Grid, index + 1, Special_Cells_For_Mask(layout_, mask));
    if (links_.Update_Key_Buttons) links_.Update_Key_Buttons();
    return;
  }
  const int index = Shown_Index_Of(room);
  if (index < 0) return;
  if (links_.Grid_Updates_Check && links_.Grid_Updates_Check())
    Debug_Line(Font_Color_Tag(QStringLiteral("clBlue")) + QStringLiteral("Update: ") + Change_Flags_Text(mask) +
                   Font_Color_Tag(QStringLiteral("clBlack")) + QStringLiteral(" (room ") + room->TITLE +
                   QLatin1Char(')'),
               room->AA);
  Repaint_Row_Cells(*Grid1, index + 1, Room_Cells_For_Mask(layout_, mask));
  Repaint_Balloons_After(room, mask);
}

void TRoom_Grids::Repaint_Balloons_After(TRoom* room, uint32_t mask) {
  if (layout_.MON_IO) {
    SharersHint->hide();
    Staff_Hint->hide();
    return;
  }
  // Compares the room now at the balloon's row with the changed one; 0 means no row is remembered.
  // A change in another room leaves the balloons alone.
  if (last_balloon_row_ <= 0 || Room_Of_Row(last_balloon_row_) != room) return;
  // One snapshot serves every test below, so both readers are judged on the same state.
  const TRoomLive live = room->Live_Snapshot();
  // Each change bit is paired with its reader's column: CHANGED_IN with 3, CHANGED_OUT with 4. A
  // mask with both bits checks both columns, and a balloon hides as soon as one test says it no
  // longer stands.
  for (const auto& [bit, reader_col] : {std::pair{CHANGED_IN, 3}, std::pair{CHANGED_OUT, 4}}) {
    if (!(mask & bit)) continue;
    if (SharersHint->isVisible() && !Guest_Balloon_Stands(*room, live, reader_col, SharersHint->Tag)) SharersHint->hide();
    if (Staff_Hint->isVisible() && !Staff_Balloon_Stands(live, reader_col, Staff_Hint->Tag)) Staff_Hint->hide();
  }
}

void TRoom_Grids::Repaint_Temperature_Columns() {
  if (!layout_.TEMP_SHOW) return;
  // The temperature is column 14 in the room grid but column 11 in the special grid. With MON_IO
  // set, the room grid is left out.
  if (Grid1->isVisible() && !layout_.MON_IO) Grid1->InvalidateCol(14);
  if (Special_Grid->isVisible()) Special_Grid->InvalidateCol(11);
}

void TRoom_Grids::Repaint_Alarm_Cells() {
  TGpio_Sender* gpio = links_.Gpio ? links_.Gpio() : nullptr;
  auto walk = [&](TLive_Grid& grid, const QList<TRoom*>& list, bool devices) {
    if (list.isEmpty() || !grid.isVisible()) return;
    const int first = std::max(1, grid.TopRow());
    // Reaches one row beyond the visible count, which covers a row cut off at the bottom: with
    // TopRow 5 and 10 visible rows, rows 5 to 15 are walked. The loop also stops at the list's
    // end, as the list may be shorter than the grid's row count.
    const int last = std::min(grid.RowCount() - 1, grid.TopRow() + grid.VisibleRowCount());
    for (int row = first; row <= last && row - 1 < list.size(); ++row) {
      const TRoom_Row_Facts facts = Room_Row_Facts(list[row - 1], gpio);
      // Only columns that blink for this room's present facts are invalidated, which keeps a
      // timer-driven repaint small.
      const TColumn_Set cols = devices ? Special_Blink_Cols(facts, layout_) : Room_Blink_Cols(facts, layout_);
      Repaint_Row_Cells(grid, row, TRow_Repaint{false, cols});
    }
  };
  walk(*Grid1, Grid_Rooms_List.RawList(), false);
  walk(*Special_Grid, Devices_List.RawList(), true);
}

void TRoom_Grids::Repaint_Rights_Columns() {
  TColumn_Set cols = 0;
  if (layout_.MON_IO) {
    for (int col = 1; col <= 10; ++col) cols |= 1u << col;
  } else {
    // Bits 1 and 6 make 0x42, so columns 1 and 6 repaint. NORMAL_IO adds nine neighbouring columns
    // from the first IO column.
    cols = (1u << 1) | (1u << 6);
    if (layout_.NORMAL_IO)
      for (int k = 0; k < 9; ++k) cols |= 1u << (Room_First_IO_Col(layout_) + k);
  }
  for (int col = 0; col < Grid1->ColCount(); ++col)
    if (Has_Column(cols, col)) Grid1->InvalidateCol(col);
}

void TRoom_Grids::Repaint_Dirty_Column() {
  if (!layout_.MON_IO) Grid1->InvalidateCol(1);
}

void TRoom_Grids::Select_Room_Row(int32_t room_aa) {
  const QList<TRoom*>& rooms = Grid_Rooms_List.RawList();
  for (int i = 0; i < rooms.size(); ++i) {
    if (rooms[i]->AA != room_aa) continue;
    // The list can be longer than the grid until Update_Room_Grid_Rows has run, so the row is
    // checked first. A room not shown leaves the current row as it is.
    if (i + 1 < Grid1->RowCount()) Grid1->SetRow(i + 1);
    return;
  }
}

std::optional<QRect> TRoom_Grids::Visible_Row_Last_Cell(const TRoom* room, const QWidget* to) {
  const int index = Shown_Index_Of(room);
  if (index < 0) return std::nullopt;
  const int row = index + 1;
  // Row 0 is the header, so the visible range starts at 1 at the earliest. With TopRow 5 and 10
  // visible rows, rows 5 to 14 qualify; row 15 gives no rectangle.
  const int top = std::max(Grid1->TopRow(), 1);
  if (row >= Grid1->RowCount() || row < top || row >= top + Grid1->VisibleRowCount()) return std::nullopt;
  const QRect cell = Grid1->Cell_Rect_In_Widget(Grid1->ColCount() - 1, row);
  if (cell.isEmpty()) return std::nullopt;
  return QRect(Grid1->mapTo(to, cell.topLeft()), cell.size());
}

QRect TRoom_Grids::Top_Left_Cell(const QWidget* to) const {
  const QRect cell = Grid1->Cell_Rect_In_Widget(0, 0);
  return QRect(Grid1->mapTo(to, cell.topLeft()), cell.size());
}

// Stands in for a right click on column 1 without modifier keys, marked as coming from the wake-up
// list. The row need not be scrolled into view, but a room outside the shown list does nothing.
void TRoom_Grids::Open_Room(TRoom* room) {
  const int index = Shown_Index_Of(room);
  if (index >= 0 && index + 1 < Grid1->RowCount()) Right_Click_Room(room, 1, index + 1, Qt::NoModifier, true);
}

void TRoom_Grids::Set_Room_Grids_Enabled(bool enabled) {
  Grid1->setEnabled(enabled);
  Special_Grid->setEnabled(enabled);
}

}  // namespace zento
