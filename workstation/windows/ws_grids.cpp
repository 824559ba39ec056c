/*
 * Shows the model's rooms in two grids, Grid1 for rooms and Special_Grid for devices, and turns
 * mouse and key input into callbacks. The widget keeps no room data: a cell's room is looked up in
 * the model by row while it is drawn, under the lock of the list it is in. Build creates the
 * widgets and their handlers once; Build_Columns takes a copy of the column layout, which drawing,
 * clicks and repaints then use, so it must run again after the layout changes. Refresh_Rows
 * follows the lengths of the lists, while Room_Presency and Blink_Tick repaint single cells.
 */
#include "workstation/windows/ws_grids.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>
#include <mutex>

#include "mainwindow/views/grid_images.h"
#include "platform/date_time.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"

namespace zento::ws {

namespace {

constexpr TColor Fixed_Colour = 0xA3A3A3;
constexpr TColor Selected_Colour = 0xBFC8C8;
constexpr int Default_Col_Width = 50;
constexpr int Floor_Max = 999;
constexpr int Hint_Width = 260;

void Grid_Style(TLive_Grid& grid) {
  grid.SetFixedColor(Fixed_Colour);
  grid.SetSelectedColor(Selected_Colour);
  grid.SetDefaultRowHeight(zento::Grid_Row_Height);
  grid.SetDefaultColWidth(Default_Col_Width);
  QFont font = grid.font();
  font.setPointSize(8);
  grid.setFont(font);
  grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  grid.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QToolButton* Bar_Button(QWidget* parent, const char* name, int glyph) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoRaise(true);
  button->setIcon(QPixmap::fromImage(zento::Grid_Images().BAR_16.Image(glyph)));
  button->setFixedSize(22, 20);
  return button;
}

QString Date_Text(double value) {
  return value == 0 ? QString() : To_QDateTime(value).toString(QStringLiteral("dd/MM/yyyy hh:mm"));
}

// The returned lock has to be kept in a variable for as long as a room of that grid is read. The
// mutex is recursive, so a thread that already holds it can take it again.
std::unique_lock<std::recursive_mutex> Lock_Of(int grid) {
  return std::unique_lock<std::recursive_mutex>(grid == SPECIAL_GRID ? Devices_List.Lock : Grid_Rooms_List.Lock);
}

}  // namespace

TWs_Grids::TWs_Grids(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Ws_Grids"));
  Build();
  Build_Columns();
}

// Qt deletes the child grids in the base destructor, after this object's own members are gone, and
// their handlers capture this; they are cut off while both still exist.
TWs_Grids::~TWs_Grids() {
  // The grids draw and report nothing once the window goes.
  Grid1->Forget_Owner();
  Special_Grid->Forget_Owner();
}

void TWs_Grids::Build() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  Grid1 = new TLive_Grid(this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid_Style(*Grid1);
  root->addWidget(Grid1, 3);

  // The buttons over the room grid's first title cell.
  BtnContainer = new QFrame(Grid1);
  // A child of the grid and in no layout, so Place_Containers has to set its place after each
  // change of rows or columns.
  BtnContainer->setObjectName(QStringLiteral("BtnContainer"));
  BtnContainer->setAutoFillBackground(true);
  auto* bar = new QGridLayout(BtnContainer);
  bar->setContentsMargins(2, 0, 2, 0);
  bar->setSpacing(1);
  Label_Search = new QLabel(BtnContainer);
  Label_Search->setObjectName(QStringLiteral("Label_Search"));
  Label_Search->setCursor(Qt::PointingHandCursor);
  Label_Search->setProperty("Tag", 0);
  Label_Search->installEventFilter(this);
  Search_Edit = new QLineEdit(BtnContainer);
  Search_Edit->setObjectName(QStringLiteral("Search_Edit"));
  connect(Search_Edit, &QLineEdit::textChanged, this, [this](const QString& text) { Search_Changed(text); });
  BTN_ASC = Bar_Button(BtnContainer, "BTN_ASC", 1);
  BTN_ASC->setFixedSize(32, 20);
  BTN_ASC->setPopupMode(QToolButton::InstantPopup);
  TBXPopupMenu1 = new QMenu(BTN_ASC);
  TBXPopupMenu1->setObjectName(QStringLiteral("TBXPopupMenu1"));
  auto* sorts = new QActionGroup(TBXPopupMenu1);
  TBX_Rooms_Asc = TBXPopupMenu1->addAction(QStringLiteral("Δωμάτια (αύξουσα)"));
  TBX_Rooms_Asc->setObjectName(QStringLiteral("TBX_Rooms_Asc"));
  TBX_Cust_Asc = TBXPopupMenu1->addAction(QStringLiteral("Πελάτης (αύξουσα)"));
  TBX_Cust_Asc->setObjectName(QStringLiteral("TBX_Cust_Asc"));
  TBX_Cust_Desc = TBXPopupMenu1->addAction(QStringLiteral("Πελάτης (φθίνουσα)"));
  TBX_Cust_Desc->setObjectName(QStringLiteral("TBX_Cust_Desc"));
  // The mode is the item's position in this list: 0 rooms ascending, 1 customer ascending, 2
  // customer descending. Set_Sort_Image relies on the same order.
  int mode = 0;
  for (QAction* item : {TBX_Rooms_Asc, TBX_Cust_Asc, TBX_Cust_Desc}) {
    item->setCheckable(true);
    sorts->addAction(item);
    connect(item, &QAction::triggered, this, [this, mode] { Set_Sort(mode, true); });
    ++mode;
  }
  TBXPopupMenu1->addSection(QStringLiteral("Οροφος"));
  auto* floor_item = new QWidgetAction(TBXPopupMenu1);
  Orofos_Edit = new QSpinBox(TBXPopupMenu1);
  Orofos_Edit->setObjectName(QStringLiteral("Orofos_Edit"));
  Orofos_Edit->setRange(-1, Floor_Max);
  // -1 means no floor filter. It is set before the handler is connected, so building the widget
  // does not touch the filter in force.
  Orofos_Edit->setValue(-1);
  floor_item->setDefaultWidget(Orofos_Edit);
  TBXPopupMenu1->addAction(floor_item);
  connect(Orofos_Edit, &QSpinBox::textChanged, this, [this](const QString& text) { Floor_Text_Changed(text); });
  TBXItem1 = TBXPopupMenu1->addAction(QStringLiteral("Χωρίς φίλτρο"));
  TBXItem1->setObjectName(QStringLiteral("TBXItem1"));
  // Goes through the edit, whose change then applies the filter, so the number shown and the
  // filter stay the same.
  connect(TBXItem1, &QAction::triggered, this, [this] { Orofos_Edit->setValue(-1); });
  BTN_ASC->setMenu(TBXPopupMenu1);
  BTN_DELETE = Bar_Button(BtnContainer, "BTN_DELETE", 0);
  connect(BTN_DELETE, &QToolButton::clicked, this, [this] {
    if (On_Delete_Room) On_Delete_Room();
  });
  bar->addWidget(Label_Search, 0, 0, 1, 3);
  bar->addWidget(Search_Edit, 1, 0);
  bar->addWidget(BTN_ASC, 1, 1);
  bar->addWidget(BTN_DELETE, 1, 2);

  Special_Splitter = new QWidget(this);
  Special_Splitter->setObjectName(QStringLiteral("Special_Splitter"));
  Special_Splitter->setFixedHeight(5);
  root->addWidget(Special_Splitter);
  Special_Panel = new QWidget(this);
  Special_Panel->setObjectName(QStringLiteral("Special_Panel"));
  auto* special = new QVBoxLayout(Special_Panel);
  special->setContentsMargins(0, 0, 0, 0);
  Special_Grid = new TLive_Grid(Special_Panel);
  Special_Grid->setObjectName(QStringLiteral("Special_Grid"));
  Grid_Style(*Special_Grid);
  special->addWidget(Special_Grid);
  root->addWidget(Special_Panel, 1);
  Special_BtnContainer = new QFrame(Special_Grid);
  Special_BtnContainer->setObjectName(QStringLiteral("Special_BtnContainer"));
  Special_BtnContainer->setAutoFillBackground(true);
  auto* special_bar = new QHBoxLayout(Special_BtnContainer);
  special_bar->setContentsMargins(2, 0, 2, 0);
  Special_Btn_Delete = Bar_Button(Special_BtnContainer, "Special_Btn_Delete", 0);
  special_bar->addWidget(Special_Btn_Delete);
  special_bar->addStretch();
  connect(Special_Btn_Delete, &QToolButton::clicked, this, [this] {
    if (On_Delete_Device) On_Delete_Device();
  });
  Special_Splitter->hide();
  Special_Panel->hide();

  // The hints, over the grids.
  Staff_Hint = new QFrame(this);
  Staff_Hint->setObjectName(QStringLiteral("Staff_Hint"));
  Staff_Hint->setFrameShape(QFrame::Box);
  Staff_Hint->setAutoFillBackground(true);
  Staff_Hint->setStyleSheet(QStringLiteral("#Staff_Hint { background: #ffffe1; }"));
  Staff_Hint_Label = new QLabel(Staff_Hint);
  Staff_Hint_Label->setObjectName(QStringLiteral("Staff_Hint_Label"));
  Staff_Hint_Label->setTextFormat(Qt::PlainText);  // names come from the station
  (new QVBoxLayout(Staff_Hint))->addWidget(Staff_Hint_Label);
  Staff_Hint->hide();
  SharersHint = new QFrame(this);
  SharersHint->setObjectName(QStringLiteral("SharersHint"));
  SharersHint->setFrameShape(QFrame::Box);
  SharersHint->setAutoFillBackground(true);
  SharersHint->setStyleSheet(QStringLiteral("#SharersHint { background: #ffffe1; }"));
  auto* sharers = new QVBoxLayout(SharersHint);
  Sharers_Hint_Label = new QLabel(SharersHint);
  Sharers_Hint_Label->setObjectName(QStringLiteral("Sharers_Hint_Label"));
  Sharers_Hint_Label->setTextFormat(Qt::PlainText);
  Sharers_Index_Label = new QLabel(SharersHint);
  Sharers_Index_Label->setObjectName(QStringLiteral("Sharers_Index_Label"));
  Sharers_Index_Label->setTextFormat(Qt::PlainText);
  Sharers_Index_Label->setToolTip(QStringLiteral("Customer's index from PMS System"));
  Sharers_Slots_Label = new QLabel(SharersHint);
  Sharers_Slots_Label->setObjectName(QStringLiteral("Sharers_Slots_Label"));
  Sharers_Slots_Label->setTextFormat(Qt::RichText);
  for (QLabel* label : {Sharers_Hint_Label, Sharers_Index_Label, Sharers_Slots_Label}) sharers->addWidget(label);
  SharersHint->hide();

  // One set of handlers serves both grids: each lambda that needs the grid's number keeps it by
  // value, and the methods use it to pick the list, the press state and the column rules.
  for (int grid : {ROOM_GRID, SPECIAL_GRID}) {
    TLive_Grid* g = Grid_Of(grid);
    g->Look_Of = [this, grid](int col, int row, QSize size, TGridDrawState state) {
      return Draw(grid, col, row, size, state);
    };
    g->On_Mouse_Down = [this, grid](int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
      Mouse_Down(grid, col, row, button, modifiers);
    };
    g->On_Mouse_Up = [this, grid](int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
      Mouse_Up(grid, col, row, button, modifiers);
    };
    g->OnMouseEnterCell = [this, grid](QObject*, int col, int row) { Cell_Crossed(grid, col, row); };
    g->OnMouseLeaveCell = [this, grid](QObject*, int col, int row) { Cell_Crossed(grid, col, row); };
    g->OnMouseLeave = [this](QObject*) { Hide_Hints(); };
    g->On_Exit = [this] { Hide_Hints(); };
  }
  // Any key reported by the grid empties the search, and Escape hides the hints as well.
  // searching_ marks the clear as the program's own, so Search_Changed does not take it for
  // typing.
  Grid1->On_Key = [this](int key) {
    if (key == Qt::Key_Escape) Hide_Hints();
    searching_ = true;
    Search_Edit->clear();
    searching_ = false;
  };
  Grid1->OnColRowDblClick = [this](QObject*, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int col,
                                   int row) {
    // The sharers' debug view, while the debug panel is shown.
    const bool debug = Debug_Panel_Shown && Debug_Panel_Shown();
    if (debug && button == Qt::LeftButton && (modifiers & Qt::ShiftModifier) && col == 0 && row >= 1 &&
        row <= Grid_Entries(ROOM_GRID) && On_Shift_Double_Click)
      On_Shift_Double_Click(row);
  };
  Set_Language(language_);
  Set_Sort_Image(Grid_Sort_Mode);
}

// ===== columns and rows

void TWs_Grids::Build_Columns() {
  layout_ = Ws_Grid_Layout();
  // isVisibleTo tells whether the grid itself was hidden, even while the window is not on the
  // screen yet. The grid is hidden during the resizing so that the many column changes are not
  // drawn one by one.
  const bool was_visible = Grid1->isVisibleTo(this);
  Grid1->hide();
  Grid1->SetColCount(zento::Room_Col_Count(layout_));
  Grid1->SetRowHeights(0, zento::Room_Grid_Header_Height);
  for (int col = 0; col < Grid1->ColCount(); ++col) Grid1->SetColWidths(col, Ws_Room_Col_Width(layout_, col));
  Special_Grid->SetColCount(zento::Special_Col_Count(layout_));
  Special_Grid->SetRowHeights(0, zento::Special_Grid_Header_Height);
  for (int col = 0; col < Special_Grid->ColCount(); ++col)
    Special_Grid->SetColWidths(col, Ws_Special_Col_Width(layout_, col));
  Place_Containers();
  Grid1->setVisible(was_visible);
  Refresh_Room_Rows();
  Refresh_Special_Rows();
}

void TWs_Grids::Place_Containers() {
  // The buttons cover the first title cell less one pixel on each side: a cell of 262 by 38 leaves
  // 260 by 36. While the cell has no rectangle, the same size is worked out from the layout.
  const QRect title = Grid1->Cell_Rect_In_Widget(0, 0);
  BtnContainer->setGeometry(title.isEmpty() ? QRect(1, 1, Ws_Room_Col_Width(layout_, 0) - 2,
                                                    zento::Room_Grid_Header_Height - 2)
                                            : title.adjusted(1, 1, -1, -1));
  BtnContainer->raise();
  const QRect special = Special_Grid->Cell_Rect_In_Widget(0, 0);
  Special_BtnContainer->setGeometry(special.isEmpty() ? QRect(0, 1, Ws_Special_Col_Width(layout_, 0),
                                                              zento::Special_Grid_Header_Height - 1)
                                                      : QRect(special.left(), special.top() + 1, special.width(),
                                                              special.height() - 1));
  Special_BtnContainer->raise();
}

void TWs_Grids::Follow_Lists() {
  // Inside the main window the grids give their place to the connection label while
  // there is nothing to show.
  if (parentWidget()) setVisible(Grid_Entries(ROOM_GRID) > 0 || Grid_Entries(SPECIAL_GRID) > 0);
}

void TWs_Grids::Refresh_Rows() {
  Refresh_Room_Rows();
  Refresh_Special_Rows();
}

void TWs_Grids::Refresh_Room_Rows(bool focus) {
  const int entries = Grid_Entries(ROOM_GRID);
  // Never fewer than two rows, so an empty list still has the title and one blank data row; the
  // grid is hidden by the entry count and not by its rows.
  Grid1->SetRowCount(Grid_Row_Count(entries));
  BTN_DELETE->setEnabled(entries > 0);
  Grid1->setVisible(entries > 0);
  Follow_Lists();
  Place_Containers();
  Grid1->viewport()->update();
  // Focus is moved only when asked for and when the grid can really take it; this comes after
  // setVisible, which may have just shown or hidden it.
  if (focus && Grid1->isVisible() && window()->isVisible() && Grid1->isEnabled()) Grid1->setFocus();
}

void TWs_Grids::Refresh_Special_Rows() {
  const int entries = Grid_Entries(SPECIAL_GRID);
  Special_Btn_Delete->setEnabled(entries > 0);
  Special_Panel->setVisible(entries > 0);
  Special_Splitter->setVisible(entries > 0);
  Special_Grid->SetRowCount(Grid_Row_Count(entries));
  Follow_Lists();
  Place_Containers();
  Special_Grid->viewport()->update();
}

void TWs_Grids::Toggle_Special_Panel() {
  if (Special_Panel->isVisible()) {
    Special_Panel->hide();
    Special_Splitter->hide();
    Hide_Hints();
  } else {
    // Showing goes through Refresh_Special_Rows, so the panel stays hidden while there is no
    // device.
    Refresh_Special_Rows();
  }
}

// ===== repaints

QRect TWs_Grids::Cell_Rect_In(const QWidget* window, int grid, int col, int row) const {
  const TLive_Grid* g = Grid_Of(grid);
  const QRect cell = g->Cell_Rect_In_Widget(col, row);
  // An empty result means that the grid gave no rectangle for the cell, as for a row it does not
  // have; callers have to test for it. The mapTo below needs window to be an ancestor of the grid.
  if (cell.isEmpty() || !window) return {};
  return QRect(g->mapTo(window, cell.topLeft()), cell.size());
}

void TWs_Grids::Repaint_Cell(int grid, int row, int col) {
  TLive_Grid* g = Grid_Of(grid);
  // A row or column that the grid does not have at the moment is dropped without a report. A
  // negative column stands for the whole row.
  if (row < 0 || row >= g->RowCount() || col >= g->ColCount()) return;
  if (col < 0)
    g->InvalidateRow(row);
  else
    g->InvalidateCell(col, row);
  if (On_Cell_Repainted) On_Cell_Repainted(grid, row, col);
}

void TWs_Grids::Room_Presency(int32_t room_aa, uint32_t bits) {
  const TPresency_Repaint repaint = Room_Presency_Repaint(room_aa, bits, layout_);
  if (!repaint.Nothing()) {
    if (repaint.Cells.Whole_Row) {
      Repaint_Cell(repaint.Grid, repaint.Row, -1);
    } else {
      for (int col = 0; col < 32; ++col)
        if (zento::Has_Column(repaint.Cells.Columns, col)) Repaint_Cell(repaint.Grid, repaint.Row, col);
    }
  }
  // An open hint is read anew from the cell it belongs to when bit 3 (0x08) is set, because its
  // sharer may have changed or gone; Show_Hint hides it first, so it stays away if there is
  // nothing left to show. In the monitor layout the hint simply goes.
  if (SharersHint->isVisible()) {
    if (layout_.MON_IO)
      SharersHint->hide();
    else if (bits & 0x08)
      Show_Hint(hint_col_, hint_row_);
  }
}

void TWs_Grids::Blink_Tick(double now) {
  blink_phase_ = blink_phase_ == 0 ? 1 : 0;
  if (!isVisible()) return;
  for (int grid : {ROOM_GRID, SPECIAL_GRID}) {
    TLive_Grid* g = Grid_Of(grid);
    if (!g->isVisible()) continue;
    // Row 0 is the title and is skipped. The last row is one more than the visible count, for a
    // row cut off at the bottom: with the first row at 1 and 10 visible rows it is 11, limited to
    // the last row of the grid.
    const int first = std::max(1, g->TopRow());
    const int last = std::min(g->RowCount() - 1, first + g->VisibleRowCount());
    for (int row = first; row <= last; ++row) {
      TColumn_Set cols = 0;
      {
        // The lock covers only the reading of the room; it is released before the repaints and
        // their callback, and by continue when the row has no room.
        auto lock = Lock_Of(grid);
        TRoom* room = Grid_Row_Room(grid, row);
        if (!room) continue;
        cols = grid == SPECIAL_GRID ? Ws_Special_Blink_Cols(*room, layout_) : Ws_Room_Blink_Cols(*room, layout_, now);
      }
      for (int col = 0; col < 32; ++col)
        if (zento::Has_Column(cols, col)) Repaint_Cell(grid, row, col);
    }
  }
}

// ===== drawing

TCell_Context TWs_Grids::Context_Of(const TLive_Grid& grid, int col, int row, QSize size, TGridDrawState state,
                                    const TGrid_Press& press) const {
  TCell_Context context;
  context.Layout = layout_;
  context.Size = size;
  context.Blink_Phase = blink_phase_;
  context.Selected = (state & gdSelected) != 0;
  context.Grid_Colour = grid.Color();
  context.Selected_Colour = grid.SelectedColor();
  context.Fixed_Colour = grid.FixedColor();
  context.Press_Here = press.Press_Here(col, row);
  context.Mouse = grid.Mouse_In_Cell(col, row);
  // A callback that is not set counts as the right given, whereas an unset Debug_Panel_Shown
  // counts as hidden.
  context.Clean_Right = !Can_Set_Clean || Can_Set_Clean();
  context.Out_Of_Order_Right = !Can_Set_Out_Of_Order || Can_Set_Out_Of_Order();
  context.Debug_Panel_Shown = Debug_Panel_Shown && Debug_Panel_Shown();
  const TGridCoord mouse = grid.Mouse_Cell();
  // True for each cell of the row while the mouse is over its column 0, and not only for the cell
  // being drawn.
  context.Mouse_Over_Cell = grid.Mouse_In_Grid() && mouse.X == 0 && mouse.Y == row;
  context.Language = language_;
  return context;
}

TCell_Look TWs_Grids::Draw(int grid, int col, int row, QSize size, TGridDrawState state) const {
  const TLive_Grid& g = *Grid_Of(grid);
  const TCell_Context context = Context_Of(g, col, row, size, state, Press_Of(grid));
  if (row == 0) return grid == SPECIAL_GRID ? Ws_Special_Header_Look(col, context) : Ws_Room_Header_Look(col, context);
  // Held until the look is complete, since the drawing functions read the room by reference.
  auto lock = Lock_Of(grid);
  const TRoom* room = Grid_Row_Room(grid, row);
  if (!room) {
    TCell_Look look;
    look.Fill(QRect(QPoint(0, 0), size), context.Grid_Colour);
    return look;
  }
  return grid == SPECIAL_GRID ? Ws_Special_Cell_Look(*room, col, context, g.EmptyColor())
                              : Ws_Room_Cell_Look(*room, col, context);
}

// Gives a cell's look without painting it. The state is worked out here: the title is fixed, the
// current row selected, other rows plain; the blink phase and the press are those of the moment.
TCell_Look TWs_Grids::Look_Of(int grid, int col, int row) const {
  const TLive_Grid& g = *Grid_Of(grid);
  const QSize size(g.ColWidths(col), g.RowHeights(row));
  const TGridDrawState state = row == 0 ? gdFixed : (row == g.Row() ? gdSelected : 0);
  return Draw(grid, col, row, size, state);
}

// ===== the mouse

void TWs_Grids::Mouse_Down(int grid, int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (grid == ROOM_GRID) {
    searching_ = true;
    Search_Edit->clear();
    searching_ = false;
  }
  const int entries = Grid_Entries(grid);
  if (button == Qt::RightButton) {
    Hide_Hints();
    Press_Of(grid).Mouse_Down(false, col, row, 0);
    if (row >= 1 && row <= entries && col >= 0 && On_Right_Click) On_Right_Click(grid, row, col, modifiers);
    return;
  }
  const TColumn_Set clickable = grid == SPECIAL_GRID ? Ws_Special_Click_Cols(layout_) : Ws_Room_Click_Cols(layout_);
  const bool data_row = row >= 1 && row <= entries;
  if (Press_Of(grid).Mouse_Down(button == Qt::LeftButton && data_row, col, row, clickable))
    Repaint_Cell(grid, row, col);
  // Columns 3 and 4 are the ones with a hint, except in the monitor layout. The hint does not
  // depend on a press being taken.
  if (grid == ROOM_GRID && button == Qt::LeftButton && data_row && !layout_.MON_IO && (col == 3 || col == 4))
    Show_Hint(col, row);
}

void TWs_Grids::Mouse_Up(int grid, int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  TGrid_Press& press = Press_Of(grid);
  // Read before Mouse_Up ends the press, because the cell drawn as pressed has to be repainted
  // even when the release reports nothing.
  const int pressed_col = press.Col();
  const std::optional<int> released = press.Mouse_Up(button == Qt::LeftButton ? col : -1);
  if (pressed_col >= 0 && press.Row() > 0) Repaint_Cell(grid, press.Row(), pressed_col);
  if (grid == ROOM_GRID && row == 0 && col >= 0 && button == Qt::LeftButton && (modifiers & Qt::AltModifier)) {
    if (On_Title_Alt_Release) {
      const QRect title = Grid1->Cell_Rect_In_Widget(col, 0);
      On_Title_Alt_Release(col, Grid1->mapToGlobal(title.bottomLeft() + QPoint(0, 1)));
    }
    return;
  }
  // Rows can go between press and release, so the row is checked against the list as it is now.
  if (!released || *released > Grid_Entries(grid)) return;
  const int kind = grid == SPECIAL_GRID ? Special_Area_Kind(layout_, col) : Room_Area_Kind(layout_, col);
  if (kind > 0 && On_Area_Released) On_Area_Released(grid, kind, *released);
}

// Runs for entering and for leaving a cell. The pressed cell is read first, so that it can be
// repainted when the crossing changes its pressed look.
void TWs_Grids::Cell_Crossed(int grid, int col, int row) {
  TGrid_Press& press = Press_Of(grid);
  const int pressed_col = press.Col();
  const int pressed_row = press.Row();
  if (press.Cell_Crossed(col, row) && pressed_col >= 0) Repaint_Cell(grid, pressed_row, pressed_col);
  // The guest line that shows on hover.
  if (grid == ROOM_GRID && col == 0 && row >= 1 && !Server_Options.P_SHOW && Server_Options.P_M_OVER)
    Repaint_Cell(grid, row, 0);
  // Leaving the hint's own cell does not hide it yet; entering the next one does.
  if (grid == ROOM_GRID && (col != hint_col_ || row != hint_row_)) Hide_Hints();
}

// ===== hints

void TWs_Grids::Hide_Hints() {
  Staff_Hint->hide();
  SharersHint->hide();
}

void TWs_Grids::Show_Hint(int col, int row) {
  // Hidden first, so an early return or a cell without data leaves no old hint on the screen. The
  // cell is then remembered for Room_Presency and Cell_Crossed.
  Hide_Hints();
  hint_col_ = col;
  hint_row_ = row;
  std::optional<TStaff_Hint_Data> staff;
  std::optional<TSharer_Hint_Data> sharer;
  {
    // What the hint needs is taken out under the lock; the labels are filled after it is released.
    auto lock = Lock_Of(ROOM_GRID);
    const TRoom* room = Grid_Row_Room(ROOM_GRID, row);
    if (!room) return;
    staff = Staff_Hint_Of(*room, col);
    if (!staff) sharer = Sharer_Hint_Of(*room, col);
  }
  const QRect cell = Grid1->Cell_Rect_In_Widget(col, row);
  // The hints are children of this widget and not of Grid1, so the place is mapped to it: one
  // pixel under the cell's lower left corner.
  const QPoint at = Grid1->mapTo(this, cell.bottomLeft() + QPoint(0, 1));
  if (staff) {
    Staff_Hint_Label->setText(staff->Caption + QLatin1Char('\n') + staff->Surname + QLatin1Char('\n') + staff->Name +
                              QLatin1Char('\n') + Date_Text(staff->Created));
    Staff_Hint->adjustSize();
    Staff_Hint->move(at);
    Staff_Hint->raise();
    Staff_Hint->show();
  } else if (sharer) {
    Sharers_Hint_Label->setText(QStringLiteral("PMS Customer\nName: ") + sharer->Name + QStringLiteral("\nArrived: ") +
                                Date_Text(sharer->Arrival) + QStringLiteral("\nLeaving: ") +
                                Date_Text(sharer->Departure));
    Sharers_Index_Label->setText(QString::number(sharer->PMS_AA));
    QString marks;
    // One mark for each key slot: a filled red square for a slot of this sharer, a hollow grey one
    // otherwise.
    for (int slot = 0; slot < Key_Slots; ++slot)
      marks += sharer->Own_Slots[static_cast<std::size_t>(slot)] ? QStringLiteral("<font color=\"#d00000\">&#9632;</font>")
                                                                 : QStringLiteral("<font color=\"#a0a0a0\">&#9633;</font>");
    Sharers_Slots_Label->setText(marks);
    // The width is fixed first, so adjustSize settles only the height.
    SharersHint->setFixedWidth(Hint_Width);
    SharersHint->adjustSize();
    SharersHint->move(at);
    SharersHint->raise();
    SharersHint->show();
  }
}

// ===== sort, floor filter, search

void TWs_Grids::Set_Sort_Image(int mode) {
  BTN_ASC->setProperty("ImageIndex", mode);
  // Glyph 0 is the delete button's, so the sort modes 0 to 2 use glyphs 1 to 3.
  BTN_ASC->setIcon(QPixmap::fromImage(zento::Grid_Images().BAR_16.Image(1 + mode)));
  QAction* items[3] = {TBX_Rooms_Asc, TBX_Cust_Asc, TBX_Cust_Desc};
  // setChecked does not emit triggered, so this does not run Set_Sort again.
  if (mode >= 0 && mode <= 2) items[mode]->setChecked(true);
}

void TWs_Grids::Set_Sort(int mode, bool from_menu) {
  if (!Set_Grid_Sort(mode, from_menu)) return;
  // The picture follows Grid_Sort_Mode and not the requested mode, as the model has the last word.
  // A sort leaves the number of rows as it is, so a repaint is enough.
  Set_Sort_Image(Grid_Sort_Mode);
  Grid1->viewport()->update();
}

void TWs_Grids::Floor_Text_Changed(const QString& text) {
  // A filter can change the number of rows, so unlike a sort it needs more than a repaint.
  if (Apply_Floor_Filter(Floor_Filter_Of_Text(text))) Refresh_Room_Rows();
}

void TWs_Grids::Flip_Search_Mode() {
  search_mode_ = search_mode_ == 0 ? 1 : 0;
  Label_Search->setProperty("Tag", search_mode_);
  Label_Search->setText(Search_Caption(search_mode_, language_));
  searching_ = true;
  Search_Edit->clear();
  searching_ = false;
  // Mode 1 takes digits only, mode 0 any text. The edit is emptied before this, so no letters of
  // the old mode stay under the new validator.
  if (search_mode_ == 1)
    Search_Edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Search_Edit));
  else
    Search_Edit->setValidator(nullptr);
}

void TWs_Grids::Search_Changed(const QString& text) {
  // The program's own clears and an empty edit search nothing, so the selected row stays.
  if (searching_ || text.isEmpty()) return;
  const int row = Search_Grid_Row(search_mode_, text);
  if (row >= 1 && row < Grid1->RowCount()) Grid1->SetRow(row);
}

void TWs_Grids::Set_Language(int language) {
  // Titles and cells take the language from the context built at each draw, so a repaint is all
  // they need.
  language_ = language;
  Label_Search->setText(Search_Caption(search_mode_, language_));
  Grid1->viewport()->update();
  Special_Grid->viewport()->update();
}

bool TWs_Grids::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label_Search && event->type() == QEvent::MouseButtonRelease) {
    Flip_Search_Mode();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zento::ws
