#pragma once
// The requests the workstation's main window builds itself, over its model: the room
// commands behind the clickable cells of the room grid and the special-devices grid, the
// outputs' switch, opening a room or a device (query, please-wait, the window once the
// answer is complete), deleting a room or a device, the checks before moving a customer,
// and the bulk clean/dirty order of the DIRTY title. The questions it asks, the cells it
// repaints and the link it sends on are std::functions the main window fills in; the
// windows it opens come through services (services/ws_room_window.h, ws_device_windows.h,
// ws_move_windows.h, ws_sharing_debug.h).
//
// Rows are grid rows (row 0 is the title row; row r shows list index r - 1). Main thread.

#include <QPoint>
#include <QString>
#include <qnamespace.h>

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "workstation/ws_room.h"
#include "wsserver/wire/wire_sizes.h"

namespace zento::ws {

class TRights_Gate;

// The two grids.
enum : int { GRID_ROOMS = 0, GRID_SPECIAL = 1 };

// The kinds of clickable area a grid reports on a release.
enum : int {
  AREA_CLEAN_DIRTY = 1,
  AREA_BALCONY_ALARM = 2,  // the A/C switch column
  AREA_OUT_OF_ORDER = 3,
  AREA_BATH_ALARM = 4,
  AREA_BREAK_IN = 5,
  AREA_FIRE_ALARM = 6,
  AREA_NEED_SERVICE = 8,
  AREA_MAKE_MY_ROOM = 9,
  AREA_OUTPUT_FIRST = 10,  // 10..18: the output columns 1..9
  AREA_OUTPUT_LAST = 18,
};

// Room commands of request 9/8 and the alarms that command 90 acknowledges.
enum : uint8_t {
  CMD_ACKNOWLEDGE = 90,
  CMD_OUT_OF_ORDER = 104,
  CMD_DIRTY = 107,
  CMD_END_SERVICE = 114,
  CMD_MAKE_MY_ROOM = 116,
};
enum : uint8_t { ACK_BALCONY = 1, ACK_BREAK_IN = 2, ACK_BATH = 3, ACK_FIRE = 4 };

// The rights ids the main window checks.
enum : int {
  RIGHT_OPEN_ROOM = 1,
  RIGHT_OPEN_DEVICE = 4,
  RIGHT_OPEN_AUTOMATION = 6,
  RIGHT_DELETE_ROOM = 26,
  RIGHT_DELETE_DEVICE = 27,
  RIGHT_MOVE_CUSTOMER = 28,
};

// Request 8's bytes [5] and [6] when a window is opened.
constexpr uint8_t Query_Room_Window = 247;  // everything the room window shows
constexpr uint8_t Query_Device_Window = 3;  // details and outputs
constexpr uint8_t Purpose_Room_Window = 1;
constexpr uint8_t Purpose_Automation_Window = 9;
constexpr uint8_t Purpose_Device_Window = 10;
// Kinds of special device (XPORT_TYPE).
constexpr int Kind_Card_Encoder = 1;
constexpr int Kind_Automation = 2;

// --- the requests, built by the wire tables
TReq_Bytes Room_Cmd_Request(int32_t room_aa, uint8_t command, uint8_t argument);
TReq_Bytes Room_Cmd_Ex_Request(int32_t room_aa, uint8_t command, int32_t argument1, int32_t argument2);
// 9/6 for the output of an output area (10..18): that output's change flag 1 and its
// state flipped (bit 7 cleared), every other output unchanged (flag 0, value -1).
TReq_Bytes Switch_Output_Request(const TRoom& room, int area_kind);
// The output (1..9) an output area switches: Map_Sort_Column (kind - 9).
int Area_Output(int area_kind);
TReq_Bytes Open_Window_Request(int32_t room_aa, uint8_t what, uint8_t purpose);
TReq_Bytes Delete_Request(const TRoom& room);

// --- what a release decides
// An alarm area whose alarm is on and not yet acknowledged; false for other areas.
bool Alarm_Unacknowledged(const TRoom& room, int area_kind);
// The argument of command 90 for an alarm area, 0 for other areas.
uint8_t Acknowledge_Argument(int area_kind);
// Setting clean or dirty asks first: PROT_SYNC with a PMS room, or AUTO_MOVE without
// PROT_SYNC.
bool Clean_Dirty_Asks(const TRoom& room);
// The grid column an area is drawn in, in the grid's current layout; -1 when the layout
// has no such column.
int Area_Column(int grid, int area_kind);

// --- texts (0 English, 2 German, any other value Greek)
QString Clean_Dirty_Question(const TRoom& room, const QString& departure_text, int language);
QString Out_Of_Order_Question(int language);
QString Delete_Room_Question(const TRoom& room, int language);
QString Delete_Room_Caption(int language);
QString Delete_Device_Question(const TRoom& device, int language);
QString Delete_Device_Caption(int language);
QString Move_Staff_Error(int language);
QString Move_PMS_Error(int language);
// The debug line of the bulk dirty order of the DIRTY title: the choice c and its b
// (Sel_Bro_Dirty_Parameter).
QString Bulk_Dirty_Log_Line(int choice, int parameter);

class TMain_Requests {
 public:
  // --- what the main window gives
  // Sends one request while the link is connected (TForm1.Send_Request_Rec).
  std::function<bool(const TReq_Bytes&)> Send_Request;
  // A Yes/No question with the question icon and No as default: true for Yes.
  std::function<bool(const QString& text, const QString& caption)> Ask;
  // An error message box (information icon, OK).
  std::function<void(const QString& text, const QString& caption)> Show_Error;
  // The clean-selection dialog under the title: -1, or the choice.
  std::function<int(QPoint global_under_title)> Select_Clean_Rooms;
  std::function<void(int grid, int row, int column)> Repaint_Cell;
  std::function<void(int grid, int row)> Select_Row;
  std::function<void()> Show_Please_Wait;
  std::function<void()> Hide_Hints;
  std::function<void()> Take_Focus;
  std::function<void(const QString& line)> Log_Debug;
  // The operator's view-right flags (1 clean/dirty, 2 out of order and outputs); none:
  // both on, as without operators.
  std::function<bool(int flag)> View_Right;
  std::function<bool()> Debug_Panel_Visible;
  // MoveToRoom_Item is enabled and visible.
  std::function<bool()> Move_To_Room_Available;
  // The current date-time (days since 30 December 1899); none: the clock.
  std::function<double()> Now;
  // The rights gate in front of what a right guards; none: allowed.
  TRights_Gate* Gate = nullptr;

  // --- senders; false when the link is down
  // Request 9/8; the room becomes the current room.
  bool Send_Room_Cmd(int32_t room_aa, uint8_t command, uint8_t argument);
  bool Send_Room_Cmd_Ex(int32_t room_aa, uint8_t command, int32_t argument1, int32_t argument2);
  // Only for a room that is online (state not 0).
  bool Switch_Output(const TRoom& room, int area_kind);

  // --- the grids' events
  // The left button released on the clickable area it went down on.
  void On_Area_Released(int grid, int area_kind, int row);
  void On_Right_Click(int grid, int row, int column, Qt::KeyboardModifiers modifiers);
  // Alt + release on a title cell of the room grid.
  void On_Title_Alt_Release(int column, QPoint global_under_title);
  // Shift + double click on column 0 of a room-grid row.
  void On_Shift_Double_Click(int row);

  // --- buttons, menu items and messages
  void Delete_Room(int selected_row);    // BTN_DELETE
  void Delete_Device(int selected_row);  // Special_Btn_Delete; -1: no row selected
  void Move_To_Other_Room(int selected_row);  // MoveToRoom_Item
  void On_Room_Answer();                 // 1616
  void On_Device_Answer(intptr_t purpose);  // 1630

  int Remembered_Room_Row() const { return room_row_; }
  int Remembered_Special_Row() const { return special_row_; }

 private:
  void Check(std::initializer_list<int> ids, std::function<void()> allowed);
  void Room_Area_Released(TRoom& room, int area_kind, int row);
  void Device_Area_Released(TRoom& device, int area_kind, int row);
  bool Acknowledge_Or_Repaint(TRoom& room, int grid, int area_kind, int row);
  void Set_Clean_Dirty(TRoom& room, int row);
  void Open_Room(int row, int column, Qt::KeyboardModifiers modifiers);
  void Open_Device(int row, int column, Qt::KeyboardModifiers modifiers);
  void Repaint(int grid, int row, int area_kind);
  bool Right(int flag) const { return !View_Right || View_Right(flag); }
  double Now_Date_Time() const;

  int room_row_ = -1;
  int special_row_ = -1;
  int clicked_column_ = -1;
};

// The room of a grid row, nullptr when the row is no data row of the list.
TRoom* Grid_Room_At(int grid, int row);

}  // namespace zento::ws
