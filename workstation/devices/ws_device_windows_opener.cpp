/*
 * Passes device windows on to two editors: each routine makes its editor at the first call and
 * hands it the owner, the rectangle of the cell, the device and the clicked column, which comes
 * from the shared cur_room_data and so must be set before the call.
 */
#include "workstation/devices/ws_device_windows_opener.h"

#include "workstation/ws_model.h"

namespace zento::ws {

TWs_Device_Windows_Opener::TWs_Device_Windows_Opener(TDevice_Frame_Links links, QWidget* owner,
                                                     std::function<QRect(TGrid_Cell)> cell_rect)
    : links_(std::move(links)), owner_(owner), cell_rect_(std::move(cell_rect)) {}

TWs_Device_Windows_Opener::~TWs_Device_Windows_Opener() = default;

void TWs_Device_Windows_Opener::Open_Automation_Window(TRoom* device, TGrid_Cell at) {
  if (!automation_) automation_ = std::make_unique<TForm_automaton_settings_CS>(links_);
  // An empty cell_rect_ is tested first, because calling an empty std::function throws.
  automation_->Handle_Automato_Settings(owner_, cell_rect_ ? cell_rect_(at) : QRect(), device,
                                        cur_room_data.Clicked_Column);
}

void TWs_Device_Windows_Opener::Open_Device_Window(TRoom* device, TGrid_Cell at) {
  if (!device_) device_ = std::make_unique<TForm_a_device_CS>(links_);
  device_->Device_Settings(owner_, cell_rect_ ? cell_rect_(at) : QRect(), device, cur_room_data.Clicked_Column);
}

}  // namespace zento::ws
