// The window messages whose handlers are TForm1's own. The socket messages go on to the
// link to the room controllers, the workstation messages to the workstation server and
// the PMS messages to the PMS link (form1.cpp).
#include "mainwindow/form1.h"

#include <QLabel>

#include <memory>
#include <optional>

#include "core/events/event_codes.h"
#include "core/rooms/room.h"
#include "core/rooms/room_notices.h"
#include "core/services/debug_log.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "devicelink/connection/client_thread.h"
#include "devicelink/services/packet_debug_window.h"
#include "devicelink/services/window_handles.h"
#include "devicelink/status/ifc_door_result.h"
#include "mainwindow/debug_panel.h"
#include "mainwindow/family_clean_state.h"
#include "mainwindow/room_grids.h"
#include "core/services/data_module.h"
#include "platform/message_ids.h"

namespace zento {

namespace {

// The bits of a room change that the packet debug window shows (5 BALKONI .. 13 STATUS).
constexpr uint32_t Debug_Window_Change_Bits = 0x3FE0;
// The bits that the other FIAS interfaces hear of: 1, 2, 4..7, 9..17.
constexpr uint32_t Forwarded_Change_Bits = 0x3FEF6;
// 1646: the room's connection state for an open editor.
constexpr intptr_t Device_Dead = 1;
constexpr intptr_t Device_Born = 2;
constexpr intptr_t Device_No_Thread = 3;

}  // namespace

bool TForm1::Handle_Station_Message(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  switch (msg) {
    case WM_STARTUP_STAGE2:
      WMStartupStage2();
      return true;
    case WM_ROOM_CHANGED:
      // Posted: the room may have been deleted since.
      WMRoomChanged(Posted_Room(wParam), static_cast<uint32_t>(lParam));
      // The workstations hear of it too.
      return false;
    case WM_PLAY_SOUND:
      if (wParam <= 6 && Neighbours.Play_Sound) Neighbours.Play_Sound(wParam, lParam);
      return true;
    case WM_STOP_SOUND:
      if (wParam <= 6 && Neighbours.Stop_Sound) Neighbours.Stop_Sound(wParam, lParam);
      return true;
    case WM_CHIP_STATE:
      WMChipState(Posted_Room(wParam), lParam);
      return true;
    case WM_TERMINALS_COUNT:
      Terminals_Count_Label->setText(QString::number(lParam));
      return true;
    case WM_IFC_DOOR_RESULT:
      WMIfcDoorResult(wParam);
      return true;
    case WM_PLC_ANSWER:
      // Sent by the room's connection thread, which waits while the open PLC window reads
      // its packet.
      if (const WindowHandle plc = Window_Handles().Plc_Window(); plc != No_Window)
        SendMessage(plc, WM_PLC_ANSWER, wParam, lParam);
      return true;
    case WM_WS_SERVER_STATE:
      if (const std::optional<TStation_Calls::TServer_State> state =
              Station.Workstation_Server_State ? Station.Workstation_Server_State() : std::nullopt)
        Panel2->Show_State(3, state->Text, state->Hint);
      return true;
    case WM_STARTUP_END:
      // The last post of stage two; nothing to do.
      return true;
    default:
      return Room_Grids_Message(msg, wParam, lParam);
  }
}

void TForm1::WMRoomChanged(TRoom* room, uint32_t mask) {
  if (!room || mask == 0) return;
  room_grids_->Repaint_Room_Cells(room, mask);
  const WindowHandle debug_window = Window_Handles().Packet_Debug_Window();
  if (debug_window != No_Window && (mask & Debug_Window_Change_Bits))
    SendMessage(debug_window, WM_DEBUG_ROOM_STATE, static_cast<uintptr_t>(room->AA), reinterpret_cast<intptr_t>(room));
  Check_Family_Clean_State(room);
  if (Settings.DO_FC && (mask & Forwarded_Change_Bits) && Neighbours.FC_Send_Room_Event)
    Neighbours.FC_Send_Room_Event(room, mask);
}

void TForm1::WMChipState(TRoom* room, intptr_t state) {
  if (!room) return;
  if (Panel2->Write_Debug_Log_Checked()) {
    Panel2->Debug_Log_Queue().Add(
        state == 1 ? room->TITLE + QStringLiteral(": %1 sec timeout (no data => dead chip)")
                                       .arg(TClientThread::No_Data_Timeout_Ms / 1000)
                   : room->TITLE + QStringLiteral(": Chip born"));
  }
  const WindowHandle editor = Window_Handles().Device_Editor_Window();
  if (editor != No_Window)
    PostMessage(editor, WM_DEVICE_STATE, static_cast<uintptr_t>(room->AA),
                !room->THREAD ? Device_No_Thread : (state == 1 ? Device_Dead : Device_Born));
}

void TForm1::WMIfcDoorResult(uintptr_t record) {
  // The record is this handler's in every case.
  std::unique_ptr<TIfc_Door_Result> result(reinterpret_cast<TIfc_Door_Result*>(record));
  if (!result || !Settings.DO_FC) return;
  if (result->RESULT == IFC_DOOR_TIMEOUT) {
    if (Neighbours.FC_Send_Door_Open_Result) Neighbours.FC_Send_Door_Open_Result(result->CLIENT, result->ROOM_AA, QStringLiteral("Timeout"));
  } else if (result->RESULT == IFC_DOOR_OPENED) {
    const QString text = QStringLiteral("door opened by ifc");
    if (TDataModuleService* dm = Data_Module()) dm->Save_Gegonos(result->ROOM_AA, EV_ROOM_NOTE, text, text, 0);
    if (Neighbours.FC_Send_Door_Open_Result) Neighbours.FC_Send_Door_Open_Result(result->CLIENT, result->ROOM_AA, QStringLiteral("OK"));
  }
}

}  // namespace zento
