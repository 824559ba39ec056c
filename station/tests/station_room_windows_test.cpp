// The station's answers for the room windows: the open room window's registration reaches
// the connection threads as the device editor's pair, and the packet debug window's
// device counts only while it is shown.

#include <gtest/gtest.h>

#include "core/rooms/room_window_ref.h"
#include "roomwindows/form_debug_pkt_logic.h"
#include "station/adapters/station_packet_debug.h"
#include "station/adapters/station_room_windows.h"
#include "station/adapters/station_window_handles.h"

namespace zento {
namespace {

TEST(StationRoomWindowsTest, TheOpenRoomWindowIsTheEditorTheThreadsNotify) {
  TStation_Window_Handles handles;
  TStation_Device_Editor_Window editor;
  EXPECT_EQ(handles.Device_Editor_Window(), No_Window);
  EXPECT_EQ(editor.Device_Editor_Room_AA(), -1);
  const WindowHandle window = WindowHandle{0x1234};
  Set_Room_Window_Ref(window, 5);
  EXPECT_EQ(handles.Device_Editor_Window(), window);
  EXPECT_EQ(editor.Device_Editor_Room_AA(), 5);
  Set_Room_Window_Ref(No_Window, 0);
  EXPECT_EQ(handles.Device_Editor_Window(), No_Window);
  EXPECT_EQ(editor.Device_Editor_Room_AA(), -1);
}

TEST(StationRoomWindowsTest, ThePacketDebugWindowsDeviceCountsWhileItIsShown) {
  TStation_Window_Handles handles;
  TStation_Packet_Debug_Window debug;
  Debug_Pkt_Shown_AA = 9;
  Debug_Pkt_Window_Handle = No_Window;
  EXPECT_EQ(debug.Packet_Debug_Room_AA(), -1);
  EXPECT_EQ(handles.Packet_Debug_Window(), No_Window);
  const WindowHandle window = WindowHandle{0x4321};
  Debug_Pkt_Window_Handle = window;
  EXPECT_EQ(debug.Packet_Debug_Room_AA(), 9);
  EXPECT_EQ(handles.Packet_Debug_Window(), window);
  Debug_Pkt_Window_Handle = No_Window;
  Debug_Pkt_Shown_AA = 0;
}

}  // namespace
}  // namespace zento
