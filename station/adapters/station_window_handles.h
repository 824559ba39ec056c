#pragma once
// The window handles the room controller network's messages go to, as the main station
// has them: the read-key wizard's handle while it is shown (a network card encoder's
// frames of a read go there), the packet debug window's, the open room window's and the
// room PLC window's while it is shown. The other windows of the list are not there yet
// and answer No_Window. Read from any thread: the wizard publishes its handle atomically.

#include "devicelink/services/window_handles.h"

namespace zento {

class TStation_Window_Handles final : public TWindowHandlesService {
 public:
  WindowHandle Settings_Window() const override;
  WindowHandle Packet_Debug_Window() const override;
  WindowHandle Device_Editor_Window() const override;
  WindowHandle Key_Read_Window() const override;
  WindowHandle In_Rooms_Window() const override;
  WindowHandle Plc_Window() const override;
};

}  // namespace zento
