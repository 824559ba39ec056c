#pragma once
// TRoom_Grids: the main window's work area around its two live grids. Above, the room
// grid Grid1 (one row per shown room) with its bar BtnContainer over the header of the
// room column: the search field, the delete and sort buttons with the floor filter, the
// key and group buttons, the menu and the special-devices button. Below, behind
// Special_Splitter, the panel Special_Panel with Special_Grid (one row per special
// device) and its delete button. Around them the three balloons of the room grid and the
// two counters of the status bar.
//
// The cells are drawn from the cell rules (room_cells_logic.h, special_cells_logic.h);
// a room change (1595) repaints the cells its mask names; the clicks run the room-state
// routines (room_state_reactions.h), the alarm acknowledgements and the deletions, and
// open the windows of other parts through their services (services/room_windows.h,
// device_windows.h, people_windows.h, key_card_windows.h and sel_bro_window.h).
//
// Main thread.

#include <QHash>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "components/my_custom_grid_logic.h"
#include "mainwindow/form1_keys_logic.h"
#include "mainwindow/views/grid_layout_logic.h"
#include "mainwindow/views/grid_press_logic.h"
#include "mainwindow/room_cells_logic.h"
#include "mainwindow/room_rows_logic.h"

class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
class QSpinBox;
class QSplitter;

namespace zento {

class TAlarm_Sounds;
class TCool_Facs;
class TGpio_Sender;
class TLive_Grid;
class TMyEdit;
class TRoom_Reactions;
class TRxSpeedButton;
class TSharers_Hint;
class TStaff_Hint;

class TRoom_Grids : public QWidget {
  Q_OBJECT
 public:
  // What the grids need of the main window (each may be empty).
  struct TLinks {
    TRoom_Reactions* Reactions = nullptr;
    TAlarm_Sounds* Alarm_Sounds = nullptr;
    std::function<int()> Blink_Phase;
    std::function<bool()> Debug_Panel_Shown;
    // The debug panel's "Grid_Updates_Check" box.
    std::function<bool()> Grid_Updates_Check;
    std::function<TGpio_Sender*()> Gpio;
    std::function<int()> Connected_Rooms;
    // The key buttons follow the encoders (Update_Key_Buttons).
    std::function<void()> Update_Key_Buttons;
    // The online help page (a per-computer setting).
    std::function<QString()> Help_Address;
  };
  explicit TRoom_Grids(TLinks links, QWidget* parent = nullptr);
  ~TRoom_Grids() override;

  // ===== the room grid (Part of the main window's layout, room_grids.cpp)
  // Lays the room grid out for the settings' layout, then its rows.
  void Setup_Room_Grid(bool focus);
  // RowCount and the controls that follow the shown rooms; the filter label.
  void Update_Room_Grid_Rows(bool focus, bool invalidate);
  // 1595: the cells of the room's row (or device's) the mask names.
  void Repaint_Room_Cells(TRoom* room, uint32_t mask);
  // 1610: the temperature columns of both grids.
  void Repaint_Temperature_Columns();
  // Main timer steps 8 and 9: the visible blinking cells of both grids.
  void Repaint_Alarm_Cells();
  // The columns whose look depends on the operator's rights (after a login).
  void Repaint_Rights_Columns();
  // Column 1 of every shown room (after the daily dirty job).
  void Repaint_Dirty_Column();
  // The grid's row of the room becomes the current row when the grid shows it.
  void Select_Room_Row(int32_t room_aa);
  // Where the popups beside a room's row open, in the coordinates of `to` (an ancestor):
  // the last cell of the room's row while it is among the visible rows; the top-left cell.
  std::optional<QRect> Visible_Row_Last_Cell(const TRoom* room, const QWidget* to);
  QRect Top_Left_Cell(const QWidget* to) const;
  // The right click of the wake-up list on the room (the room window on "Wake up"), when
  // the room is shown.
  void Open_Room(TRoom* room);
  // The grids take input (false: the room controller server could not open its port).
  void Set_Room_Grids_Enabled(bool enabled);

  // ===== the commands (room_grids_commands.cpp)
  void Delete_Current_Room(Qt::KeyboardModifiers modifiers);
  void Sort_Rooms(TRoom_Sort sort, bool repaint);
  // The floor filter; false when the floor is the one shown.
  bool Set_Floor_Filter(int floor);
  void Move_To_Room();
  void Send_Dirty_To_Rooms(uint8_t parameter, int group);
  // F4/F6 (cleaner, kind 2) and F7/F9 (maintainer, kind 3).
  void Find_Next_Reader_Staff(int kind);
  void Find_Prev_Reader_Staff(int kind);
  // The main window's keys for the grids (F4, F6, F7, F9, Esc, Left/Right while the
  // facilities balloon shows); true when the key was used up. Every other key hides
  // the facilities and guest balloons.
  bool Window_Key(int key, Qt::KeyboardModifiers modifiers);
  void Hide_Balloons();
  // --- the window's keys as the main window decides them (form1_keys_logic.h)
  // Which balloons show now (the debug panel is the window's own fact).
  TWindow_Key_Facts Balloon_Facts() const;
  // Runs the grid's part of a decided key (the staff walks, the balloons, the slot
  // steps); the window's other actions are left to it. True when the key was used up.
  bool Run_Window_Key(const TWindow_Key& key);

  // ===== counters and small buttons (room_grids_bar.cpp)
  void Update_Room_Counters();
  void Update_Filter_Label();
  // The counters changed this long ago (none: not since 1660 sent them).
  std::optional<qint64> Counters_Changed_Ms() const;
  // 1660 sent them.
  void Counters_Sent() { counters_changed_ = false; }
  void Search_Changed();
  void Switch_Search_Mode();
  // The key buttons with an encoder online; the special-devices buttons with a device.
  void Set_Key_Buttons(bool key_write, bool special);
  // A flat 18x18 button of the bar with its glyph of BAR_16 and its hint.
  static TRxSpeedButton* New_Bar_Button(QWidget* parent, const char* name, int glyph, const QString& hint);
  // A button of the window joins the bar, right of the last one.
  void Add_Bar_Button(QAbstractButton* button);

  // ===== the language (room_grids_bar.cpp)
  // The active language's texts on the bar, its menus, the special devices' title and
  // delete button, the balloons; the headers of both grids repainted.
  void Apply_Language_Texts();
  // The special devices' title and button hint.
  static QString Special_Devices_Word();

  // ===== the special-devices grid (room_grids_special.cpp)
  void Setup_Special_Grid();
  void Update_Special_Grid_Rows();
  void Toggle_Special_Panel();
  void Delete_Current_Device();

  // The widgets, by the names the window's parts use.
  QWidget* PanelAsCaption1 = nullptr;  // the room grid's panel (the balloons' parent)
  QWidget* BtnContainer = nullptr;
  TLive_Grid* Grid1 = nullptr;
  TRxSpeedButton* BTN_DELETE = nullptr;
  TRxSpeedButton* BTN_ASC = nullptr;
  QMenu* BTN_ASC_Menu = nullptr;
  QAction* TBX_Rooms_Asc = nullptr;
  QAction* TBX_Cust_Asc = nullptr;
  QAction* TBX_Cust_Desc = nullptr;
  QSpinBox* Orofos_Edit = nullptr;
  QAction* TBXItem1 = nullptr;  // "Χωρίς φίλτρο"
  // The titles of the sort items and of the floor filter.
  QAction* TBXLabelItem1 = nullptr;
  QAction* TBXLabelItem2 = nullptr;
  TRxSpeedButton* Menu_Btn = nullptr;
  QMenu* TBXPopupMenu1 = nullptr;
  QAction* MoveToRoom_Item = nullptr;
  QAction* InHouse_Item = nullptr;
  QAction* HelpItem = nullptr;
  TMyEdit* Search_Edit = nullptr;
  QLabel* Label4 = nullptr;
  TRxSpeedButton* BTN_KEY_READ = nullptr;
  TRxSpeedButton* BTN_KEY_WRITE = nullptr;
  TRxSpeedButton* Groups_Btn = nullptr;
  TRxSpeedButton* SPECIAL_BTN = nullptr;
  QSplitter* Special_Splitter = nullptr;
  QWidget* Special_Panel = nullptr;
  QWidget* Special_BtnContainer = nullptr;
  TLive_Grid* Special_Grid = nullptr;
  TRxSpeedButton* Special_Btn_Delete = nullptr;
  TCool_Facs* Cool_Facs = nullptr;
  TStaff_Hint* Staff_Hint = nullptr;
  TSharers_Hint* SharersHint = nullptr;
  // For the status bar.
  QLabel* Rooms_Count_Label = nullptr;
  QLabel* Filter_Count_Label = nullptr;

  const TGrid_Layout& Layout() const { return layout_; }
  // The grid's room of a row (none outside the shown list).
  TRoom* Room_Of_Row(int row) const;
  TRoom* Device_Of_Row(int row) const;
  // The room's index in the shown list (-1: not shown).
  int Shown_Index_Of(const TRoom* room);
  // The look of a room grid cell as it would be drawn now (tests read it).
  TCell_Look Room_Look(int col, int row) const;
  TCell_Look Special_Look(int col, int row) const;
  bool Modal() const { return modal_; }

 private:
  void Build_Bar();
  void Build_Special_Panel();
  void Fit_Special_Panel_Height();
  TCell_Context Context_Of(const TLive_Grid& grid, int col, int row, QSize size, TGridDrawState state,
                           const TGrid_Press& press) const;
  TCell_Look Draw_Room_Cell(int col, int row, QSize size, TGridDrawState state);
  TCell_Look Draw_Special_Cell(int col, int row, QSize size, TGridDrawState state);
  void Repaint_Row_Cells(TLive_Grid& grid, int row, const TRow_Repaint& repaint);
  void Repaint_Balloons_After(TRoom* room, uint32_t mask);
  void Place_Bar();

  // --- the room grid's mouse (room_grids_commands.cpp)
  void Grid1_Mouse_Down(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void Grid1_Mouse_Up(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void Grid1_Col_Row_Click(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void Grid1_Col_Row_Dbl_Click(int col, int row, Qt::KeyboardModifiers modifiers);
  void Grid1_Cell_Crossed(int col, int row, bool leaving);
  void Grid1_Mouse_In_Out();
  void Run_Room_Action(TRoom* room, int action, int col, int row);
  void Dirty_Click(TRoom* room, int col, int row);
  void Bulk_Dirty_Click();
  void Right_Click_Room(TRoom* room, int col, int row, Qt::KeyboardModifiers modifiers, bool from_wake_up = false);
  bool Show_Reader_Staff_Hint(int col, int row);
  bool Show_Reader_Guest_Hint(int col, int row);
  void Show_Facilities(int row, bool keep_slot);
  QRect Grid1_Cell_In_Panel(int col, int row) const;
  bool Run_Ack(TRoom* room, int action);

  // --- the special grid's mouse (room_grids_special.cpp)
  void Special_Mouse_Down(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void Special_Mouse_Up(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void Special_Col_Row_Click(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

  // --- the bar (room_grids_bar.cpp)
  void Key_Read_Click();
  void Key_Write_Click();
  void Groups_Click();
  void Help_Click();
  void Update_Sort_Items();
  void Search_Edit_Clear();

  TLinks links_;
  TGrid_Layout layout_;
  TGrid_Press room_press_;
  TGrid_Press special_press_;
  TReader_Staff_Search staff_search_;
  bool modal_ = false;
  bool counters_changed_ = false;
  qint64 counters_changed_at_ = 0;
  int last_balloon_row_ = 0;
  int bar_next_x_ = 2;
  // Where each room was last found in the shown list: a room change finds its row
  // without a walk over thousands of rooms; an entry is checked before use.
  QHash<const TRoom*, int> shown_index_;
};

}  // namespace zento
