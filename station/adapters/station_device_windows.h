#pragma once
// The main window's device windows answered by devicewindows/: the network setup of the
// Ethernet-serial modules, the terminal list, a room's PLC window and the editors of the
// network card encoders, the automation controllers and the other special devices. The
// install table installs it while the main window lives.

#include "mainwindow/services/device_windows.h"

namespace zento {

class TStation_Device_Windows final : public TDeviceWindowsService {
 public:
  void Show_Xport_Data(QWidget* owner, const QRect& rect) override;
  bool Select_Terminal(QWidget* owner, const QRect& rect, bool read_only, const QString& this_computer,
                       bool management) override;
  void Show_PLC_Settings(QWidget* owner, const QRect& rect, TRoom* room) override;
  bool Edit_Quarlen_Device(QWidget* owner, const QRect& rect, TRoom* device) override;
  bool Edit_Automaton(QWidget* owner, const QRect& rect, TRoom* device, int col) override;
  bool Edit_Special_Device(QWidget* owner, const QRect& rect, TRoom* device, int col) override;
};

}  // namespace zento
