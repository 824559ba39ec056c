/*
 * Passes each request for a device window on to the zento function of the same name and hands back
 * its bool where there is one. The adapter holds no state, so its calls need no order. Only
 * Select_Terminal adds an argument of its own.
 */
#include "station/adapters/station_device_windows.h"

#include "devicewindows/form_a_device.h"
#include "devicewindows/form_a_quarlen.h"
#include "devicewindows/form_automaton_settings.h"
#include "devicewindows/form_plc.h"
#include "devicewindows/form_select_terminal.h"
#include "devicewindows/form_xport_data.h"

namespace zento {

void TStation_Device_Windows::Show_Xport_Data(QWidget* owner, const QRect& rect) {
  // The zento:: prefix is needed in these methods: a bare name finds the member first, so this
  // call would run into itself without end.
  zento::Show_Xport_Data(owner, rect);
}

bool TStation_Device_Windows::Select_Terminal(QWidget* owner, const QRect& rect, bool read_only,
                                              const QString& this_computer, bool management) {
  // The main window's list has no module row: the setup window passes its rows itself.
  return zento::Select_Terminal(owner, rect, nullptr, read_only, this_computer, management);
}

void TStation_Device_Windows::Show_PLC_Settings(QWidget* owner, const QRect& rect, TRoom* room) {
  zento::Show_PLC_Settings(owner, rect, room);
}

bool TStation_Device_Windows::Edit_Quarlen_Device(QWidget* owner, const QRect& rect, TRoom* device) {
  return zento::Edit_Quarlen_Device(owner, rect, device);
}

bool TStation_Device_Windows::Edit_Automaton(QWidget* owner, const QRect& rect, TRoom* device, int col) {
  return zento::Edit_Automaton(owner, rect, device, col);
}

bool TStation_Device_Windows::Edit_Special_Device(QWidget* owner, const QRect& rect, TRoom* device, int col) {
  return zento::Edit_Special_Device(owner, rect, device, col);
}

}  // namespace zento
