/*
 * Links a deletion to the main window's dialogs and grid. Both entry points take the shared
 * callbacks for the wait box, the sort and the row refresh, add a failure message of their own,
 * and hand the set to the overload that takes a calls object. That overload does the work and its
 * result is returned unchanged.
 */
#include "mainwindow/room_delete.h"

#include <QString>

#include "core/edits/room_orders.h"
#include "core/rooms/room.h"
#include "database/services/message_box.h"
#include "mainwindow/room_commands_logic.h"
#include "mainwindow/room_rows_logic.h"

namespace zento {

namespace {

TRoom_Delete_Calls Station_Delete_Calls(const std::function<void()>& refresh_rows) {
  TRoom_Delete_Calls calls;
  calls.Before_Rows = [](const TRoom& room) {
    Message_Box().Show_Wait(Room_Delete_Wait_Text(room), Room_Delete_Wait_Caption());
    Message_Box().Show_Wait(QStringLiteral("Please wait ..."), Room_Delete_Wait_Caption());
  };
  calls.After_Rows = [] { Message_Box().Close_Wait(); };
  calls.Sort_Shown = [] { Sort_Grid_Rooms(Room_Sort); };
  calls.Refresh_Rows = refresh_rows;
  return calls;
}

}  // namespace

int Delete_Room(TRoom* room, int language, const std::function<void()>& refresh_rows) {
  TRoom_Delete_Calls calls = Station_Delete_Calls(refresh_rows);
  // Set per call because it needs the operator's language, which is captured by value. The failure
  // kind is ignored here: each one shows the same error text.
  calls.Failed = [language](TRoom_Delete_Calls::TFailure) {
    Message_Box().Show_Message(Room_Delete_Error_Text(language), Error_Caption(language), Msg_Icon_Error);
  };
  return Delete_Room(room, calls);
}

bool Delete_Special_Device(TRoom* device, int language, const std::function<void()>& refresh_rows) {
  TRoom_Delete_Calls calls = Station_Delete_Calls(refresh_rows);
  calls.Failed = [language](TRoom_Delete_Calls::TFailure failure) {
    // Both branches show the same text; an unlisted device gets the information icon and no
    // caption.
    if (failure == TRoom_Delete_Calls::TFailure::Not_Listed)
      Message_Box().Show_Message(Device_Not_Found_Text(language), QString(), Msg_Icon_Info);
    else
      Message_Box().Show_Message(Device_Not_Found_Text(language), Error_Caption(language), Msg_Icon_Error);
  };
  return Delete_Special_Device(device, calls);
}

}  // namespace zento
