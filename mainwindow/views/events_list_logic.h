#pragma once
// TEvents_List: the events list of a main window (`GS_Grid`) without its widget, as the
// main station and the workstation keep it. One line per event, newest in row 0; the
// list keeps at most a given number of lines and owns them; away from the first row it
// goes back there after a given number of idle ticks. An empty list is one empty row, as
// the grid shows it. Which lines reach the list is each program's own (the station's
// events filter and its copies to the workstations, the workstation's event images).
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
  // max_lines: the most lines kept, asked at every line (the station's is a setting; at
  // least one line is always kept); return_ticks: the idle tick that brings the list back
  // to its first row.
  TEvents_List(std::function<int()> max_lines, int return_ticks);
  virtual ~TEvents_List();
  TEvents_List(const TEvents_List&) = delete;
  TEvents_List& operator=(const TEvents_List&) = delete;

  // Takes over the line (null: nothing) and puts it on top, the oldest going past the
  // limit. The selection goes to the new line when it was on the first row or outside
  // the list, and the idle count starts again. While the window is being destroyed the
  // line is only freed.
  void Add_Line(std::unique_ptr<TGS_Object> line);
  // The popup item "clear the events list": asks first; the event log is not touched.
  void GS_Clear_ItemClick();
  // Frees every line; one empty row stays.
  void Clear();
  // A click on a cell: the idle count starts again; a left click on a line asks the room
  // grid to show the line's room.
  void GS_GridColRowClick(int col, int row, bool left_button);
  // One idle tick (the main timer's, each second): while a row below the first is
  // selected, count; at return_ticks select the first row again.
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
  int Return_Ticks() const { return return_ticks_; }

  // Set at the start of the window's destruction.
  void Set_Destroying(bool value) { destroying_ = value; }
  bool Destroying() const { return destroying_; }

  std::recursive_mutex& Events_List_Lock() { return list_lock_; }
  std::mutex& Events_Draw_Lock() { return draw_lock_; }

  // The rows changed (lines added, trimmed or cleared).
  std::function<void()> On_Rows_Changed;
  // The selected row changed.
  std::function<void()> On_Row_Changed;
  // The room grid is asked to select the room of this AA when it shows it.
  std::function<void(int32_t room_aa)> On_Show_Room;

 private:
  void Select(int row);

  std::function<int()> max_lines_;
  int return_ticks_;
  std::vector<std::unique_ptr<TGS_Object>> rows_;
  int row_ = 0;
  int return_counter_ = 0;
  bool destroying_ = false;
  std::recursive_mutex list_lock_;
  std::mutex draw_lock_;
};

}  // namespace zento
