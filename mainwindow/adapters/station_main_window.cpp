/*
 * Forwards the core model's requests to the wake-up and room routines, handing deletions the
 * language and a rows-changed callback.
 */
#include "mainwindow/adapters/station_main_window.h"

#include "components/msg_box.h"
#include "core/events/language.h"
#include "mainwindow/room_delete.h"
#include "mainwindow/room_rows_logic.h"
#include "mainwindow/wake_up_removal.h"
#include "platform/message_ids.h"

namespace zento {

// The refresh is posted, not sent, so this does not wait for it; when nothing was removed, none is
// posted.
void TStation_Main_Window::Remove_Wakeup(TRoom* room) {
  if (Remove_Room_Wake_Up(room)) PostMessage(main_window_, WM_WAKEUP_REFRESH, 2, 0);
}

void TStation_Main_Window::Show_Debug_Info(const QString& text) { Msg_Box(text, QString(), Msg_Icon_Info); }

int TStation_Main_Window::Floor_Filter() const { return zento::Floor_Filter; }

void TStation_Main_Window::Rebuild_Room_Grid() {
  if (On_Rebuild_Room_Grid) On_Rebuild_Room_Grid();
}

// The zento:: qualifier is needed because the member's name hides the free function's.
int TStation_Main_Window::Delete_Room(TRoom* room) {
  return zento::Delete_Room(room, Language_Index, On_Room_Rows_Changed);
}

bool TStation_Main_Window::Delete_Special_Device(TRoom* device) {
  return zento::Delete_Special_Device(device, Language_Index, On_Device_Rows_Changed);
}

}  // namespace zento
