// TForm1: the room grids in the work area and what ties them to the rest of the window:
// the main timer's blink steps and counters, the login's rights, the events list's room,
// the link's counters, the daily job and the window messages of the grids.
#include <QCheckBox>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_notices.h"
#include "mainwindow/daily_timer.h"
#include "mainwindow/debug_panel.h"
#include "mainwindow/form1.h"
#include "mainwindow/views/live_grid.h"
#include "mainwindow/main_timer.h"
#include "mainwindow/room_grids.h"
#include "mainwindow/room_state_reactions.h"
#include "mainwindow/station_desk.h"
#include "mainwindow/station_link.h"
#include "mainwindow/station_link_window.h"
#include "devicelink/network/station_sockets.h"
#include "platform/message_ids.h"

namespace zento {

// The lambdas set here look things up when they run, but reactions_, desk_, link_window_,
// main_timer_, daily_timer_ and Panel2 are dereferenced during the call itself or later without a
// test, so they must exist first. Only station_link_ may still be missing. Install_Panels relies
// on the layout and room_grids_ made here.
void TForm1::Install_Room_Grids() {
  TRoom_Grids::TLinks links;
  links.Reactions = reactions_.get();
  links.Alarm_Sounds = &desk_->Alarm_Sounds();
  links.Blink_Phase = [this] { return main_timer_->Blink_Phase(); };
  links.Debug_Panel_Shown = [this] { return Panel2->Is_Open(); };
  links.Grid_Updates_Check = [this] { return Panel2->Grid_Check && Panel2->Grid_Check->isChecked(); };
  // Asked anew on each call, so a link that appears later is found; without a link or its sockets
  // the answer is null.
  links.Gpio = [this]() -> TGpio_Sender* {
    return station_link_ && station_link_->Sockets() ? &station_link_->Sockets()->Modules() : nullptr;
  };
  links.Connected_Rooms = [this] {
    return station_link_ && station_link_->Sockets() ? station_link_->Sockets()->Server().Connected_Rooms() : 0;
  };
  links.Help_Address = [this] { return layouts_.Help_Address; };
  links.Update_Key_Buttons = [this] {
    if (Station.Update_Key_Buttons) Station.Update_Key_Buttons();
  };
  // Install_Panels finds this same layout on Panel8 and adds the wake-up panel under the grids.
  auto* layout = new QVBoxLayout(Panel8);
  layout->setContentsMargins(0, 0, 0, 0);
  room_grids_ = new TRoom_Grids(std::move(links), Panel8);
  layout->addWidget(room_grids_);
  Status_Panel->addWidget(room_grids_->Rooms_Count_Label);
  Status_Panel->addWidget(room_grids_->Filter_Count_Label);

  TStation_Link_Window& link_window = *link_window_;
  link_window.On_Room_Grids_Enabled = [this](bool enabled) { room_grids_->Set_Room_Grids_Enabled(enabled); };
  link_window.On_Connected_Rooms_Changed = [this](int) { room_grids_->Update_Room_Counters(); };
  // A network card encoder that comes or goes changes the key buttons.
  link_window.On_Update_Key_Buttons = [this] {
    if (Station.Update_Key_Buttons) Station.Update_Key_Buttons();
  };
  desk_->Events_List().On_Show_Room = [this](int32_t room_aa) { room_grids_->Select_Room_Row(room_aa); };
  desk_->Login().Repaint_Rights_Columns = [this] { room_grids_->Repaint_Rights_Columns(); };
  main_timer_->Hooks.Repaint_Alarm_Cells = [this](int) { room_grids_->Repaint_Alarm_Cells(); };
  main_timer_->Hooks.Alive_Rooms_Changed_Ms = [this] { return room_grids_->Counters_Changed_Ms(); };
  daily_timer_->OnJobDone = [this] { room_grids_->Repaint_Dirty_Column(); };
  // Popup_Rect_For_Room and the wake-up panel's callbacks reach the grids only through these
  // Room_Grid hooks, and test each one before calling it.
  Room_Grid.Visible_Row_Last_Cell = [this](const TRoom* room) { return room_grids_->Visible_Row_Last_Cell(room, Panel8); };
  Room_Grid.Top_Left_Cell = [this] { return room_grids_->Top_Left_Cell(Panel8); };
  Room_Grid.Frame_Bevel_Width = [] { return 0; };  // the grid's panel draws no bevel
  Room_Grid.Select_Room_Row = [this](TRoom* room) { room_grids_->Select_Room_Row(room->AA); };
  Room_Grid.Room_Right_Click = [this](TRoom* room, QObject*) { room_grids_->Open_Room(room); };
  Room_Grid.Hide_Balloons = [this] { room_grids_->Hide_Balloons(); };
  // The handler already in place is copied before it is replaced, and the new one calls it first.
  // Reading Panel2->OnOpenChanged inside the lambda instead would make it call itself without end.
  const auto debug_panel_changed = Panel2->OnOpenChanged;
  Panel2->OnOpenChanged = [this, debug_panel_changed](bool open) {
    if (debug_panel_changed) debug_panel_changed(open);
    // Opening hides the special devices; closing does not bring them back.
    if (open) room_grids_->Special_Panel->hide();
    room_grids_->Grid1->viewport()->update();
  };
}

// True ends the message here, while false lets it go on. Handle_Station_Message passes this answer
// through for the messages it does not handle itself.
bool TForm1::Room_Grids_Message(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  switch (msg) {
    case WM_REPAINT_ALARMS:
      room_grids_->Repaint_Temperature_Columns();
      return true;
    case WM_ROOM_SERVICE:
      // A null room is skipped, yet the message still counts as handled.
      if (TRoom* room = Posted_Room(wParam)) reactions_->Set_Need_Service(room);
      return true;
    case WM_ROOM_SERVICE_BY_AA:
      // wParam is unsigned, so a posted -1 arrives as a huge number. The signed cast turns it back
      // into -1, and the test drops it together with 0 before the lookup.
      if (static_cast<intptr_t>(wParam) > 0)
        if (TRoom* room = Get_Room_By_AA(static_cast<int32_t>(wParam))) reactions_->Set_Need_Service(room);
      return true;
    case WM_ALIVE_ROOMS_TO_CLIENTS:
      // The workstation server sends them; the flag is cleared here.
      room_grids_->Counters_Sent();
      // False although the counters were noted as sent, because the message still has to travel
      // on.
      return false;
    default:
      (void)lParam;
      return false;
  }
}

}  // namespace zento
