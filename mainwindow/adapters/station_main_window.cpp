#include "mainwindow/adapters/station_main_window.h"

#include "components/msg_box.h"
#include "mainwindow/wake_up_removal.h"
#include "platform/message_ids.h"

namespace zento {

void TStation_Main_Window::Remove_Wakeup(TRoom* room) {
  if (Remove_Room_Wake_Up(room)) PostMessage(main_window_, WM_WAKEUP_REFRESH, 2, 0);
}

void TStation_Main_Window::Show_Debug_Info(const QString& text) { Msg_Box(text, QString(), Msg_Icon_Info); }

}  // namespace zento
