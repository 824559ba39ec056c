#pragma once
// The packet debug window and its device picker (roomwindows/) answering the main
// window's debug panel, the card-encoder setup and the room controller network: the
// opener shows the window on a device, the picker lists the devices, and the window's
// service tells the connection threads which device it shows and whether it is paused.
// The install table installs them with the adapters that need no window.

#include "devicelink/services/packet_debug_window.h"
#include "mainwindow/services/device_picker.h"
#include "mainwindow/services/packet_debug_opener.h"

namespace zento {

class TStation_Packet_Debug_Opener final : public TPacketDebugOpenerService {
 public:
  void Show_Debug_Pkt(int32_t room_aa) override;
};

class TStation_Device_Picker final : public TDevicePickerService {
 public:
  bool Select_Debug_Device(QWidget* beside, int kind, int32_t current_aa, int32_t& picked_aa,
                           QString& picked_name) override;
};

class TStation_Packet_Debug_Window final : public TPacketDebugWindowService {
 public:
  // -1 while the window is not shown.
  int32_t Packet_Debug_Room_AA() const override;
  bool Packet_Debug_Paused() const override;
};

}  // namespace zento
