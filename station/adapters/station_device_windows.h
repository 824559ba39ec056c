#pragma once
// The main window's device windows answered by devicewindows/: the network setup of the
// Ethernet-serial modules and the terminal list. The PLC window and the special devices'
// editors are not built yet and open nothing. The install table installs it while the
// main window lives.

#include "mainwindow/services/device_windows.h"

namespace zento {

class TStation_Device_Windows final : public TDeviceWindowsService {
 public:
  void Show_Xport_Data(QWidget* owner, const QRect& rect) override;
  bool Select_Terminal(QWidget* owner, const QRect& rect, bool read_only, const QString& this_computer,
                       bool management) override;
  void Show_PLC_Settings(QWidget*, const QRect&, TRoom*) override {}
  bool Edit_Quarlen_Device(QWidget*, const QRect&, TRoom*) override { return false; }
  bool Edit_Automaton(QWidget*, const QRect&, TRoom*, int) override { return false; }
  bool Edit_Special_Device(QWidget*, const QRect&, TRoom*, int) override { return false; }
};

}  // namespace zento
