#pragma once
// TStation_Events_List: the main station's events list (views/events_list_logic.h) with
// what only the station does with a new line: every line also goes to the workstations
// (message 1615 with a copy), shown here or not; a line whose kind the events filter
// (GS_SHOW) hides is not kept; the list holds MAX_EVE lines; with AUTO_ROW the room grid
// goes to the line's room. Main thread only.

#include <memory>

#include "core/events/gs_object.h"
#include "mainwindow/views/events_list_logic.h"

namespace zento {

// Main-timer ticks away from the first row: the 16th brings the list back to it.
constexpr int Events_Return_Ticks = 16;

class TStation_Events_List : public TEvents_List {
 public:
  TStation_Events_List();

  // Takes over the line (null: nothing). While the window is being destroyed the line
  // is only freed.
  void Add_Event_Line(std::unique_ptr<TGS_Object> line);
};

}  // namespace zento
