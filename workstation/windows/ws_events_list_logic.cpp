/*
 * Turns a station's record 0 into a line of the shared events list and hands a clicked line's room
 * to the room grid as a row number.
 */
#include "workstation/windows/ws_events_list_logic.h"

#include "workstation/ws_model.h"
#include "workstation/ws_room.h"

namespace zento::ws {

std::unique_ptr<TGS_Object> Event_Line_Object(const TSrv_Event_Line& line) {
  auto object = std::make_unique<TGS_Object>(TGS_Room(line.Device_Kind, line.Room_Label, line.Room_AA), line.Extra_Text,
                                             line.Event_Name, line.Image, line.Code);
  // The station's date and time, not the moment it arrived here.
  object->DATE_STR = line.Date;
  object->TIME_STR = line.Time;
  return object;
}

TWs_Events_List::TWs_Events_List() : TEvents_List([] { return Events_Max_Lines; }, Events_Return_Seconds) {
  On_Show_Room = [this](int32_t room_aa) {
    // A room the grid does not list gives a negative index; the click then selects nothing, as it
    // does while Select_Grid_Row is unset.
    const int index = Find_Grid_Room_By_AA_Idx(room_aa);
    if (index >= 0 && Select_Grid_Row) Select_Grid_Row(Index_To_Row(index));
  };
}

void TWs_Events_List::Add_Event_Line(const TSrv_Event_Line& line) { Add_Line(Event_Line_Object(line)); }

void TWs_Events_List::Sec_Timer_Tick(bool grids_panel_visible) {
  if (grids_panel_visible) Events_Back_To_Top();
}

}  // namespace zento::ws
