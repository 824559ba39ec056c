/*
 * Ties the main window to the workstation server. The constructor builds the server on its own
 * data module, gives it callbacks into the rest of the program and posts the message that gets the
 * port opened. After that the window's messages pass through Handle_Message to the server, where a
 * changed room becomes a push to the workstations. Stop closes the server, at the latest when this
 * object is destroyed.
 */
#include "station/workstation_link.h"

#include "core/rooms/client_notice.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_notices.h"
#include "core/services/debug_log.h"
#include "core/services/main_window_flags.h"
#include "database/data_module.h"
#include "devicelink/network/station_sockets.h"
#include "devicelink/outputs/io_outputs.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "wsserver/data_module_station.h"
#include "wsserver/room_records.h"
#include "wsserver/workstation_server.h"

namespace zento {

namespace {

int Connected_Room_Controllers() {
  int n = 0;
  TRoomList::ListGuard rooms(Rooms_List);
  for (const TRoom* room : rooms.list())
    if (Room_Link_State(*room) == 2) ++n;
  return n;
}

}  // namespace

TWorkstation_Link::TWorkstation_Link(std::function<TStation_Sockets*()> sockets)
    : station_(std::make_unique<TData_Module_Ws_Station>()) {
  TWorkstation_Server::TWindow_Side window;
  window.Connected_Rooms = Connected_Room_Controllers;
  window.Log = [](const QString& text, int source, int category) { Debug_Line(text, source, category); };
  window.Terminating = [] { return Main_Window_Flags().Program_Closing(); };
  // The sockets are asked for at each call and not kept, because they exist only for a time;
  // without them the states are dropped.
  window.Send_IO_States = [sockets = std::move(sockets)](TRoom* room, const TIO_States& states) {
    if (TStation_Sockets* link = sockets ? sockets() : nullptr) Send_IO_States(link->Modules(), room, states, true, false);
  };
  server_ = std::make_unique<TWorkstation_Server>(*station_, Program_Folder, window);
  if (dm1 != nullptr) {
    QString path, version;
    if (dm1->Read_Server_Info(path, version)) server_->Set_Database_Info(path, version);
  }
  PostMessage(mainWindowHandle(), WM_OPEN_WS_SERVER, 0, 0);
}

TWorkstation_Link::~TWorkstation_Link() { Stop(); }

bool TWorkstation_Link::Handle_Message(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (msg == WM_ROOM_CHANGED) {
    // The room goes to every workstation with its change mask, while it is still there
    // (the message was posted).
    TRoom* room = Posted_Room(wParam);
    if (!room || lParam <= 0) return false;
    // The notice lives on this stack frame, so the server is called directly: a posted message
    // would arrive with a dangling pointer.
    const TClient_Notice notice{Who_Ref{}, ROOM_PUSH_CHANGED, static_cast<int32_t>(lParam)};
    server_->Handle_Message(WM_ROOM_TO_CLIENTS, reinterpret_cast<uintptr_t>(&notice), reinterpret_cast<intptr_t>(room));
    return false;  // the main window has its own steps for 1595
  }
  return server_->Handle_Message(msg, wParam, lParam);
}

void TWorkstation_Link::Stop() {
  // The destructor comes here too, so after a Stop at shutdown the server is told to close a
  // second time.
  server_->Close_Terminals_Server();
}

}  // namespace zento
