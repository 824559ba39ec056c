/*
 * Answers each query with the handle the window has published at that moment; nothing is cached
 * here. Five answers load a global handle, and the device editor's comes from the shared room
 * window reference. A window can close right after the answer, so ask again for each message.
 */
#include "station/adapters/station_window_handles.h"

#include "admin/windows/form_settings.h"
#include "core/rooms/room_window_ref.h"
#include "devicewindows/form_plc.h"
#include "keycards/form_key_read_logic.h"
#include "people/windows/form_custs_in_room_logic.h"
#include "roomwindows/form_debug_pkt_logic.h"

namespace zento {

WindowHandle TStation_Window_Handles::Key_Read_Window() const { return keycards::Key_Read_Wizard_Window.load(); }

WindowHandle TStation_Window_Handles::Packet_Debug_Window() const { return Debug_Pkt_Window_Handle.load(); }

// The room window and the device editors share one registration.
WindowHandle TStation_Window_Handles::Device_Editor_Window() const { return Room_Window_Ref().HANDLE; }

WindowHandle TStation_Window_Handles::Settings_Window() const { return Settings_Wnd_Handle.load(); }

WindowHandle TStation_Window_Handles::Plc_Window() const { return PLC_Window_Handle.load(); }
WindowHandle TStation_Window_Handles::In_Rooms_Window() const { return In_Rooms_Wnd_Handle.load(); }

}  // namespace zento
