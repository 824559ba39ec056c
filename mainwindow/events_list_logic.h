#pragma once
// TEvents_List: the events list of the main window (`GS_Grid`) without its widget. One
// line per event, newest in row 0; the list keeps at most MAX_EVE lines and owns them.
// Every event line also goes to the workstations (message 1615 with a copy), shown here
// or not; a line whose kind the events filter (GS_SHOW) hides is not kept. An empty list
// is one empty row, as the grid shows it.
//
// Events_List_Lock is held around every change of the list, Events_Draw_Lock by the
// widget around the drawing of one line. Main thread only.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/events/gs_object.h"

namespace zento {

// Main-timer ticks away from the first row before the list goes back to it.
constexpr int Events_Return_Ticks = 15;

// How one line is drawn: the title band's colour ($BBGGRR: silver without a room, yellow
// for a special device, $F7F0F7 for a room) and the text of the third band (the event
// name, and with an extra text a line break and its first 12 characters).
struct TEvent_Line_Look {
  uint32_t Title_Color;
  QString Title;  // the room label
  QString Date;
  QString Time;
  QString Event_Text;
  bool Word_Wrap;  // only a name without extra text wraps
};
TEvent_Line_Look Event_Line_Look(const TGS_Object& line);

class TEvents_List {
 public:
  TEvents_List();
  ~TEvents_List();
  TEvents_List(const TEvents_List&) = delete;
  TEvents_List& operator=(const TEvents_List&) = delete;

  // Takes over the line (null: nothing). While the window is being destroyed the line
  // is only freed.
  void Add_Event_Line(std::unique_ptr<TGS_Object> line);
  // The popup item "clear the events list": asks first; the event log is not touched.
  void GS_Clear_ItemClick();
  // Frees every line; one empty row stays.
  void Clear();
  // A click on a cell: the return counter starts again; a left click on a line of a room
  // asks the room grid to show that room.
  void GS_GridColRowClick(int col, int row, bool left_button);
  // Main timer: while a row below the first is selected, count; after 15 ticks select
  // the first row again.
  void Events_Back_To_Top();

  int Row_Count() const { return static_cast<int>(rows_.size()); }
  // The line of a row; null for an empty row or a row outside the list.
  const TGS_Object* Line(int row) const;
  // The cell text of a row: " " for a line, empty for an empty row.
  QString Text(int row) const { return Line(row) ? QStringLiteral(" ") : QString(); }
  // The selected row (-1 none). Set_Row is the widget's selection.
  int Row() const { return row_; }
  void Set_Row(int row) { row_ = row; }
  int Return_Counter() const { return return_counter_; }

  // Set at the start of the window's destruction.
  void Set_Destroying(bool value) { destroying_ = value; }

  std::recursive_mutex& Events_List_Lock() { return list_lock_; }
  std::mutex& Events_Draw_Lock() { return draw_lock_; }

  // The rows changed (lines added, trimmed or cleared).
  std::function<void()> On_Rows_Changed;
  // The selected row changed.
  std::function<void()> On_Row_Changed;
  // The room grid is asked to select the room of this AA when it shows it (AUTO_ROW on
  // for a new line, or a left click on a line).
  std::function<void(int32_t room_aa)> On_Show_Room;

 private:
  void Select(int row);

  std::vector<std::unique_ptr<TGS_Object>> rows_;
  int row_ = 0;
  int return_counter_ = 0;
  bool destroying_ = false;
  std::recursive_mutex list_lock_;
  std::mutex draw_lock_;
};

}  // namespace zento
