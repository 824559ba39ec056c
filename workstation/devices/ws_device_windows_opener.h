#pragma once
// The main window's opener of the two device editors (message 1630 with lParam 9 and 10):
// each editor is made on first use and kept, and opened modally on the device at the
// clicked cell. The program installs it as TWs_Device_Windows_Service.

#include <QPointer>

#include <functional>
#include <memory>

#include "workstation/devices/device_frame_cs.h"
#include "workstation/services/ws_device_windows.h"

namespace zento::ws {

class TWs_Device_Windows_Opener final : public TWs_Device_Windows_Service {
 public:
  // `cell_rect` answers the rectangle of a grid cell in the owner (none or empty: the
  // editor opens where it stands).
  TWs_Device_Windows_Opener(TDevice_Frame_Links links, QWidget* owner, std::function<QRect(TGrid_Cell)> cell_rect = {});
  ~TWs_Device_Windows_Opener() override;

  void Open_Automation_Window(TRoom* device, TGrid_Cell at) override;
  void Open_Device_Window(TRoom* device, TGrid_Cell at) override;

  TForm_automaton_settings_CS* Automation_Form() const { return automation_.get(); }
  TForm_a_device_CS* Device_Form() const { return device_.get(); }

 private:
  TDevice_Frame_Links links_;
  QPointer<QWidget> owner_;
  std::function<QRect(TGrid_Cell)> cell_rect_;
  std::unique_ptr<TForm_automaton_settings_CS> automation_;
  std::unique_ptr<TForm_a_device_CS> device_;
};

}  // namespace zento::ws
