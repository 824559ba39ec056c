#include "station/adapters/station_device_windows.h"

#include "devicewindows/form_select_terminal.h"
#include "devicewindows/form_xport_data.h"

namespace zento {

void TStation_Device_Windows::Show_Xport_Data(QWidget* owner, const QRect& rect) {
  zento::Show_Xport_Data(owner, rect);
}

bool TStation_Device_Windows::Select_Terminal(QWidget* owner, const QRect& rect, bool read_only,
                                              const QString& this_computer, bool management) {
  // The main window's list has no module row: the setup window passes its rows itself.
  return zento::Select_Terminal(owner, rect, nullptr, read_only, this_computer, management);
}

}  // namespace zento
