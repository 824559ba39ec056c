/*
 * Carries out the operator's orders for a room: cleaning, inspection, service, out of order and
 * manual outputs. A handler first checks its room, then gives the order to the room's connection
 * thread, the output sender, the database module or the shared order functions. Event lines leave
 * through the calls_ callback, and changes reach the main and debug windows as messages. Cleaning
 * orders treat the room first and then its twin, each by its own state.
 */
#include "mainwindow/room_state_reactions.h"

#include <QString>

#include "core/edits/room_orders.h"
#include "core/events/gs_object.h"
#include "core/frames/room_commands.h"
#include "core/frames/status_bits.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_grid_columns.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_state.h"
#include "core/routines/text_routines.h"
#include "core/services/arrival_list.h"
#include "core/services/debug_log.h"
#include "core/services/device_link.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "devicelink/connection/client_thread.h"
#include "devicelink/outputs/io_outputs.h"
#include "devicelink/services/window_handles.h"
#include "mainwindow/room_commands_logic.h"
#include "platform/message_ids.h"
#include "platform/messages.h"

namespace zento {

// While false, Handle_Clean_With_OnHold takes the plain dirty command path for every room.
bool Clean_By_DND = true;

namespace {

// The parameter of the dirty command: 0x80 + 1 dirty, 0x80 + 0 clean.
constexpr uint8_t Dirty_Command_Base = 0x80;
// Asked by a click; the flag of the order.
constexpr uint8_t Dirty_By_Click = DIRTY_BY_OPERATOR;
constexpr uint8_t Dirty_Order_Flag = 1;
// The inspected clean state.
constexpr uint8_t Clean_Inspected = 6;

QString Reactions_Blue() { return Font_Color_Tag(QStringLiteral("clBlue")); }
QString Reactions_Black() { return Font_Color_Tag(QStringLiteral("clBlack")); }

// With wait the call returns after the main window has handled the change; without it the message
// is only queued and the caller goes on at once.
void Reactions_Room_Changed(TRoom* room, uint32_t mask, bool wait) {
  const uintptr_t wparam = Room_Message_Param(room);
  if (wait)
    SendMessage(mainWindowHandle(), WM_ROOM_CHANGED, wparam, static_cast<intptr_t>(mask));
  else
    PostMessage(mainWindowHandle(), WM_ROOM_CHANGED, wparam, static_cast<intptr_t>(mask));
}

// The message carries the record's address, so it is sent rather than posted: the window handles
// it while the caller is still using the room.
void Reactions_Debug_Window(TRoom* room) {
  const WindowHandle debug_window = Window_Handles().Packet_Debug_Window();
  if (debug_window != No_Window)
    SendMessage(debug_window, WM_DEBUG_ROOM_STATE, static_cast<uintptr_t>(room->AA), reinterpret_cast<intptr_t>(room));
}

// dirty must be 0 or 1, since it is added to the base. Without a connection thread the order is
// dropped, and nothing is kept to send later.
void Reactions_Send_Dirty(TRoom* room, int dirty) {
  if (room->THREAD)
    room->THREAD->SEND_DIRTY(static_cast<uint8_t>(Dirty_Command_Base + dirty), Dirty_By_Click, Dirty_Order_Flag);
}

// Step 2 of the clean order for one room of a pair: an inspected state instead of the
// dirty command, and the waiting guests moved in.
void Reactions_Inspect(TRoom* room, const QString& move_text) {
  if (!room->THREAD) return;
  const uint8_t status = room->CLEAN_ROOM_STATUS;
  // Only states 0, 4 and 5 go on to inspected; in any other state the room is left untouched and
  // no guest is moved.
  if (status != 0 && status != 4 && status != 5) return;
  room->THREAD->Set_Clean_Room_Status(Clean_Inspected);
  Reactions_Room_Changed(room, CHANGED_DIRTY, false);
  if (Settings.PROT_SYNC || Settings.AUTO_MOVE) {
    Debug_Line(Reactions_Blue() + QStringLiteral("<b>") + move_text + QStringLiteral("</b>") + Reactions_Black() +
                   QStringLiteral(": [Room=") + room->TITLE + QLatin1Char(']'),
               room->AA);
    Arrival_List().Move_OnHold_Customers(room, 2);
  }
  // AUTO_MOVE alone moves the guests but sends no status; that needs PROT_SYNC and a room that is
  // not out of order.
  if (Settings.PROT_SYNC && !room->Live_Snapshot().OUT_OF_ORDER) room->THREAD->Send_Fias_Room_Status(Clean_Inspected);
}

}  // namespace

// A null line or an unset callback is skipped quietly. The callback gets a reference whose owner
// may free the line after the call, so it must copy what it wants to keep.
void TRoom_Reactions::Event_Line(const TGS_Object* line) const {
  if (line && calls_.Add_Event_Line) calls_.Add_Event_Line(*line);
}

void TRoom_Reactions::Handle_Do_Clean(TRoom* room, int dirty) {
  if (!room) return;
  // The flag is cleared even when no dirty command follows.
  room->TWIN_CHECK_OUT = false;
  Debug_Line(QStringLiteral("[Room ") + room->TITLE + QStringLiteral("] <b>") + Reactions_Blue() +
                 QStringLiteral("twin_check_out") + Reactions_Black() + QStringLiteral("</b>=False in HANDLE_DO_CLEAN"),
             room->AA);
  // A room already in the wanted state gets no command: dirty 1 with NEED_CLEAN set sends nothing,
  // dirty 0 sends 0x80. The twin is compared separately below, so a pair in different states may
  // get a single command.
  if (dirty != static_cast<int>(room->NEED_CLEAN)) Reactions_Send_Dirty(room, dirty);
  TRoom* twin = Is_Twin_Room(room) ? room->TWIN : nullptr;
  if (!twin) return;
  twin->TWIN_CHECK_OUT = false;
  Debug_Line(QStringLiteral("[Room ") + twin->TITLE + QStringLiteral("] (") + Font_Color_Tag(QStringLiteral("clRed")) +
                 QStringLiteral("twin") + Reactions_Black() + QStringLiteral(") <b>twin_check_out</b>=False in HANDLE_DO_CLEAN"),
             twin->AA);
  if (dirty != static_cast<int>(twin->NEED_CLEAN)) Reactions_Send_Dirty(twin, dirty);
}

void TRoom_Reactions::Handle_Clean_With_OnHold(TRoom* room, int dirty) {
  if (!room) return;
  // The first room alone chooses the path for the pair. When it needs cleaning or is already
  // inspected, both go through Handle_Do_Clean; otherwise the room is inspected, and the twin too
  // unless it needs cleaning.
  if (!Clean_By_DND || room->NEED_CLEAN || room->CLEAN_ROOM_STATUS == Clean_Inspected) {
    Handle_Do_Clean(room, dirty);
    return;
  }
  Reactions_Inspect(room, QStringLiteral("Move_OnHold_Customers (από main)"));
  TRoom* twin = Is_Twin_Room(room) ? room->TWIN : nullptr;
  if (twin && !twin->NEED_CLEAN) Reactions_Inspect(twin, QStringLiteral("Move_OnHold_Customers (από main για δίδυμο)"));
}

void TRoom_Reactions::Handle_Out_Of_Order(TRoom* room) {
  // The namespace is needed: the bare name would find this method itself. The result's Done
  // decides whether anything is reported.
  const TRoom_Order_Result result = zento::Handle_Out_Of_Order(room);
  if (!result.Done) return;
  Event_Line(result.Event_Line.get());
  Reactions_Debug_Window(room);
}

void TRoom_Reactions::Stop_Need_Service(TRoom* room) {
  const TRoom_Order_Result result = zento::Stop_Need_Service(room);
  if (!result.Done) return;
  Event_Line(result.Event_Line.get());
  Reactions_Debug_Window(room);
}

void TRoom_Reactions::Send_Make_My_Room_If_Set(TRoom* room) {
  if (!room || !room->THREAD) return;
  // The command is sent only while the bit is set in the fourth LAST_Z entry of the live snapshot;
  // otherwise the call does nothing.
  if (Status_Bit(room->Live_Snapshot().LAST_Z[3], Z4_MAKE_MY_ROOM)) room->THREAD->SEND_MAKE_MY_ROOM();
}

void TRoom_Reactions::Toggle_Manual_Output(TRoom* room, int code) {
  if (!room || code < 10 || code > 18) return;
  TGpio_Sender* gpio = calls_.Gpio ? calls_.Gpio() : nullptr;
  if (!gpio) return;
  // Codes 10 to 18 become columns 1 to 9, so code 12 asks for column 3. The index that comes back
  // counts from 1, hence n - 1 below.
  const int n = IO_Index_Of_Column(code - 9);
  if (n < 1 || n > IO_Count) return;
  TIO_States states{};
  // The sender takes the states of all outputs together, so the others are filled with their
  // present values and only the chosen one is flipped. room->IO is not changed here.
  for (int i = 0; i < IO_Count; ++i) states[static_cast<size_t>(i)] = room->IO[static_cast<size_t>(i)].IO_ON ? 1 : 0;
  states[static_cast<size_t>(n - 1)] ^= 1;
  Send_IO_States(*gpio, room, states, true, false);
}

void TRoom_Reactions::Send_Dirty_To_Rooms(uint8_t parameter, int group) {
  // The walk covers the rooms in the grid's list, so a room hidden by the floor filter gets no
  // command. The parameter goes out as given, without Dirty_Command_Base being added.
  for (TRoom* room : Grid_Rooms_List.RawList()) {
    if (room->THREAD && Room_In_Dirty_Group(*room, group))
      room->THREAD->SEND_DIRTY(parameter, Dirty_By_Click, Dirty_Order_Flag);
  }
}

void TRoom_Reactions::Set_Need_Service(TRoom* room) {
  if (!room || !dm1) return;
  Event_Line(dm1->Set_Need_Service(room).get());
  // Sent with waiting, so the main window has handled the service change before the debug window
  // is told. Other transport types skip this message but still reach the debug window.
  if (room->XPORT_TYPE == XPORT_ROOM) Reactions_Room_Changed(room, CHANGED_SERVICE, true);
  Reactions_Debug_Window(room);
}

}  // namespace zento
