// The station's answers for the room windows: the open room window's registration reaches
// the connection threads as the device editor's pair, the packet debug window's device
// counts only while it is shown, and the new-devices window answers what it did.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "core/rooms/global_lists.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_window_ref.h"
#include "roomwindows/form_new_rooms.h"
#include "roomwindows/form_debug_pkt_logic.h"
#include "station/adapters/station_packet_debug.h"
#include "station/adapters/station_room_windows.h"
#include "station/adapters/station_window_handles.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/widgets/qt_app_fixture.h"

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

class StationNewRoomsTest : public testkit::QtAppTest {
 protected:
  void SetUp() override { Reset_Global_Lists(); }
  void TearDown() override { Free_Global_Lists(); }
  testkit::ScopedFakeDialogs dialogs_;
};

TEST_F(StationNewRoomsTest, TheNewDevicesWindowOpensModallyAndAnswersItsCode) {
  Get_MAC_Device(0xC0A80014, 0x22334455, 0x0011);
  bool shown = false;
  // Once the window runs: its only entry deleted, which closes it.
  QTimer::singleShot(0, [&shown] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* form = dynamic_cast<TForm_New_Rooms*>(modal);
    if (!form) {
      if (modal) modal->close();
      return;
    }
    shown = form->Entries().size() == 1;
    form->Del_Sel_BtnClick();
  });
  TStation_Room_Windows windows;
  const TNew_Rooms_Result result = windows.Show_New_Rooms(nullptr, QRect(10, 10, 100, 20));
  EXPECT_TRUE(shown);
  EXPECT_EQ(result, (TNew_Rooms_Result{New_Rooms_List_Emptied, false, false}));
  EXPECT_TRUE(New_Devices_List.IsEmpty());
}

}  // namespace
}  // namespace zento
