#pragma once
// What the room controller network asks of the windows and subsystems above it: the main
// window's program-wide flags, the windows that take its messages (settings window,
// packet debug window, room and device editors, the key-read window, the "In rooms"
// window), the reception's key writers, the PMS link and the moves of waiting customers.
// The main window installs the real one; tests install testkit/fakes/fake_link_windows.h.
// Without one installed every window counts as closed, every flag as off, and the
// requests do nothing.
//
// Unless a call says otherwise it is made on the main thread (a connection thread reaches
// it through Synchronize). Handles are window handles of platform/messages.h: No_Window
// while the window is closed.

#include <QByteArray>
#include <QList>

#include <cstdint>

#include "platform/messages.h"

namespace zento {

struct TRoom;

class TLinkWindowsService {
 public:
  virtual ~TLinkWindowsService() = default;

  // --- program-wide flags of the main window; read from any thread
  // The main window is closing: no more events or log lines are made.
  virtual bool Program_Closing() const { return false; }
  // The debug panel is shown: debug text is built only then.
  virtual bool Debug_Panel_Shown() const { return false; }
  // The debug panel's "write airc.log" box is ticked.
  virtual bool Airc_Log_Checked() const { return false; }
  // The network setup window is open: no discovery, no output exchange, no silence checks.
  virtual bool Network_Setup_Phase() const { return false; }
  // The debug panel's boxes for the module output datagrams sent ("ping") and the
  // module's answers ("pong"), and its room filter: whether lines of this room or
  // device are shown (all rooms, or this one chosen).
  virtual bool Gpio_Ping_Checked() const { return false; }
  virtual bool Gpio_Pong_Checked() const { return false; }
  virtual bool Debug_Filter_Shows(int32_t room_aa) const {
    (void)room_aa;
    return true;
  }

  // --- windows that take the link's messages; read from any thread
  virtual WindowHandle Settings_Window() const { return No_Window; }
  virtual WindowHandle Packet_Debug_Window() const { return No_Window; }
  // AA of the room or device the packet debug window shows (-1 none).
  virtual int32_t Packet_Debug_Room_AA() const { return -1; }
  virtual bool Packet_Debug_Paused() const { return false; }
  // An open room window or device editor (messages 1646 and 1606), and the AA of the
  // room or device it edits (-1 none).
  virtual WindowHandle Device_Editor_Window() const { return No_Window; }
  virtual int32_t Device_Editor_Room_AA() const { return -1; }
  virtual WindowHandle Key_Read_Window() const { return No_Window; }
  virtual WindowHandle In_Rooms_Window() const { return No_Window; }

  // --- the reception's key writers; read from any thread
  // Handles of the busy key writers whose encoder number is `number` (1..9).
  virtual QList<WindowHandle> Busy_Key_Writers_Numbered(int number) const {
    (void)number;
    return {};
  }
  // Handles of the busy key writers whose encoder is the network card encoder `device_aa`.
  virtual QList<WindowHandle> Busy_Key_Writers_On_Device(int32_t device_aa) const {
    (void)device_aa;
    return {};
  }

  // --- the settings window's controller firmware (7168 bytes; empty when none is loaded)
  virtual QByteArray Firmware_Image() const { return {}; }

  // --- the "In rooms" window's list (main thread): 1 added, 2 already listed; false when
  // the room was not listed
  virtual int In_Rooms_Add(TRoom* room) {
    (void)room;
    return 0;
  }
  virtual bool In_Rooms_Remove(TRoom* room) {
    (void)room;
    return false;
  }

  // --- the PMS link
  // The link exists and is ready (state 9); read from any thread.
  virtual bool Pms_Link_Ready() const { return false; }
  // A room status record for the room number (main thread).
  virtual void Send_RE_RS(int32_t room_name, int status) { (void)room_name, (void)status; }
  // The room's do-not-disturb state; the link takes it from any thread.
  virtual void Send_RE_DN(int32_t room_name, bool dnd) { (void)room_name, (void)dnd; }

  // --- guests waiting for a room (main thread): move them into the room; mode 1 or 2
  virtual void Move_OnHold_Customers(TRoom* room, int mode) { (void)room, (void)mode; }
};

// The installed service, or null.
TLinkWindowsService* Link_Windows();
void Set_Link_Windows(TLinkWindowsService* service);

// The installed service's answers, each neutral while none is installed.
namespace link_windows {
bool Program_Closing();
bool Debug_Shown();
bool Network_Setup_Phase();
WindowHandle Settings_Window();
WindowHandle Device_Editor_Window();
// The packet debug window is open and shows the device of this AA.
bool Debug_Window_Shows(int32_t aa);
}  // namespace link_windows

}  // namespace zento
