#pragma once
// The workstation main window's two live grids on Grids_Panel: the room grid Grid1 with
// the buttons over its first title cell (BTN_ASC and its menu TBXPopupMenu1 with the sorts
// and the floor filter, BTN_DELETE, Label_Search and Search_Edit) and the special-devices
// grid Special_Grid on Special_Panel (with Special_Btn_Delete), the staff and sharers
// hints. Rows follow Grid_Rooms_List and Devices_List; cells are drawn by the cell rules
// (ws_grid_cells_logic.h) and repainted by column bits (message 1615) and by the blink
// phase. What a click does is the main window's: the grids report it through the
// handlers below and send nothing themselves.
//
// Main thread.

#include <QFrame>
#include <QPoint>
#include <QRect>

#include <functional>

#include "mainwindow/views/grid_press_logic.h"
#include "mainwindow/views/live_grid.h"
#include "workstation/ws_grid_cells_logic.h"
#include "workstation/ws_grids_logic.h"

class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QSpinBox;
class QToolButton;
class QWidgetAction;

namespace zento::ws {

class TWs_Grids : public QWidget {
 public:
  explicit TWs_Grids(QWidget* parent = nullptr);
  ~TWs_Grids() override;

  // --- what the main window tells the grids
  // The columns of both grids for the current layout (FormShow, an accepted client panel,
  // record 3 changing the columns); the rows follow when there are rooms.
  void Build_Columns();
  // Both grids' rows after their lists changed.
  void Refresh_Rows();
  void Refresh_Room_Rows(bool focus = false);
  void Refresh_Special_Rows();
  // Message 1615: the room's cells of the column bits.
  void Room_Presency(int32_t room_aa, uint32_t bits);
  // One cell (col -1: the whole row) of a grid (ROOM_GRID, SPECIAL_GRID).
  void Repaint_Cell(int grid, int row, int col);
  // A cell's rectangle in the coordinates of `window` (an ancestor of the grids), where
  // the windows a cell opens are placed; empty when the cell is not visible.
  QRect Cell_Rect_In(const QWidget* window, int grid, int col, int row) const;
  // The second timer: the blink phase flips and the blinking cells of the visible rows
  // repaint. now: the date-time (the departure marks).
  void Blink_Tick(double now);
  int Blink_Phase() const { return blink_phase_; }
  // SPECIAL_BTN: hides the special panel when shown, else shows it (with devices).
  void Toggle_Special_Panel();
  // The sort (0 room, 1 customer, 2 customer descending); from_menu: nothing when it is
  // the sort already.
  void Set_Sort(int mode, bool from_menu);
  void Set_Language(int language);
  void Hide_Hints();

  // --- what the grids ask: the view-right flags, the debug panel
  std::function<bool()> Can_Set_Clean;
  std::function<bool()> Can_Set_Out_Of_Order;
  std::function<bool()> Debug_Panel_Shown;

  // --- what the grids report (the main window wires them)
  // A press and release on one clickable area: grid 0 rooms, 1 special; area kinds 1..9
  // of the alarm and status cells, 10..18 of output columns 1..9; row 1.. of the list.
  std::function<void(int grid, int area_kind, int row)> On_Area_Released;
  // The right button went down on a data row.
  std::function<void(int grid, int row, int column, Qt::KeyboardModifiers modifiers)> On_Right_Click;
  // The left button came up with Alt on a title cell of the room grid (the DIRTY title
  // opens the clean selection there); the point lies just under the title, global.
  std::function<void(int column, QPoint global_under_title)> On_Title_Alt_Release;
  // A double click with Shift on column 0 of a room row.
  std::function<void(int row)> On_Shift_Double_Click;
  // BTN_DELETE and Special_Btn_Delete released over themselves.
  std::function<void()> On_Delete_Room;
  std::function<void()> On_Delete_Device;
  // Every cell a repaint asks for (col -1: the row), after it was asked.
  std::function<void(int grid, int row, int col)> On_Cell_Repainted;

  // --- the children, by their names in the window
  TLive_Grid* Grid1 = nullptr;
  QFrame* BtnContainer = nullptr;  // over Grid1's first title cell
  QToolButton* BTN_ASC = nullptr;
  QMenu* TBXPopupMenu1 = nullptr;
  QAction* TBX_Rooms_Asc = nullptr;
  QAction* TBX_Cust_Asc = nullptr;
  QAction* TBX_Cust_Desc = nullptr;
  QSpinBox* Orofos_Edit = nullptr;
  QAction* TBXItem1 = nullptr;
  QToolButton* BTN_DELETE = nullptr;
  QLabel* Label_Search = nullptr;
  QLineEdit* Search_Edit = nullptr;
  QWidget* Special_Splitter = nullptr;
  QWidget* Special_Panel = nullptr;
  TLive_Grid* Special_Grid = nullptr;
  QFrame* Special_BtnContainer = nullptr;
  QToolButton* Special_Btn_Delete = nullptr;
  QFrame* Staff_Hint = nullptr;
  QLabel* Staff_Hint_Label = nullptr;
  QFrame* SharersHint = nullptr;
  QLabel* Sharers_Hint_Label = nullptr;
  QLabel* Sharers_Index_Label = nullptr;
  QLabel* Sharers_Slots_Label = nullptr;

  // The search mode: 0 customer, 1 room (Label_Search's tag).
  int Search_Mode() const { return search_mode_; }
  void Flip_Search_Mode();
  const TGrid_Layout& Layout() const { return layout_; }
  // The look of a cell as the grid draws it now (tests, the gallery).
  TCell_Look Look_Of(int grid, int col, int row) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  TCell_Context Context_Of(const TLive_Grid& grid, int col, int row, QSize size, TGridDrawState state,
                           const TGrid_Press& press) const;
  TCell_Look Draw(int grid, int col, int row, QSize size, TGridDrawState state) const;
  void Mouse_Down(int grid, int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void Mouse_Up(int grid, int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void Cell_Crossed(int grid, int col, int row);
  void Show_Hint(int col, int row);
  void Search_Changed(const QString& text);
  void Floor_Text_Changed(const QString& text);
  void Place_Containers();
  void Follow_Lists();
  void Set_Sort_Image(int mode);
  TLive_Grid* Grid_Of(int grid) const { return grid == SPECIAL_GRID ? Special_Grid : Grid1; }
  TGrid_Press& Press_Of(int grid) { return grid == SPECIAL_GRID ? special_press_ : room_press_; }
  const TGrid_Press& Press_Of(int grid) const { return grid == SPECIAL_GRID ? special_press_ : room_press_; }

  TGrid_Layout layout_;
  TGrid_Press room_press_;
  TGrid_Press special_press_;
  int blink_phase_ = 0;
  int language_ = 1;
  int search_mode_ = 0;
  bool searching_ = false;  // Search_Edit is being cleared without a search
  int hint_row_ = -1;
  int hint_col_ = -1;
};

}  // namespace zento::ws
