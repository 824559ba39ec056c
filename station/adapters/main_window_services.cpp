/*
 * Wires the room reactions to the link window's event lines and to the module link, which is
 * looked up at each call so that Set_Gpio may come later.
 */
#include "station/adapters/main_window_services.h"

namespace zento {

TMain_Window_Services::TMain_Window_Services(WindowHandle handle)
    : reactions_(TRoom_Reactions::TCalls{
          [this](const TGS_Object& line) { link_window_.Add_Event_Line(line); },
          [this]() -> TGpio_Sender* { return gpio_ ? gpio_() : nullptr; }}),
      main_window_(handle, reactions_) {}

}  // namespace zento
