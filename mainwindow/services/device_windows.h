#pragma once
// The windows of the device-window part that the main window opens: the network setup of
// the Ethernet-serial modules, the terminal list, a room's PLC window and the editors of
// the special devices. The device windows install the real one; tests install
// testkit/fakes/fake_main_command_windows.h. Without one none opens and nothing is saved.

#include <QRect>
#include <QString>

#include "core/services/service_slot.h"

class QWidget;

namespace zento {

struct TRoom;

class TDeviceWindowsService {
 public:
  virtual ~TDeviceWindowsService() = default;
  // Show_Xport_Data: the modal network setup over `rect` of `owner` (client
  // coordinates); it speaks to the modules on the setup port and may post 1591.
  // Main thread.
  virtual void Show_Xport_Data(QWidget* owner, const QRect& rect) = 0;
  // Select_Terminal: the terminal list beside `rect` of `owner`, with no module row (the
  // network setup window passes its rows to the list itself): only to look at when
  // read_only; this_computer is the station's address shown for "This Computer";
  // management lets terminals be deleted. True when a terminal was deleted. Main thread.
  virtual bool Select_Terminal(QWidget* owner, const QRect& rect, bool read_only, const QString& this_computer,
                               bool management) = 0;
  // Show_PLC_Settings: the room's modal PLC window over `rect` of `owner`. Main thread.
  virtual void Show_PLC_Settings(QWidget* owner, const QRect& rect, TRoom* room) = 0;
  // The modal editors of a network card encoder, an automation controller (opened on the
  // clicked column) and the other special devices; true when the operator saved. Main
  // thread.
  virtual bool Edit_Quarlen_Device(QWidget* owner, const QRect& rect, TRoom* device) = 0;
  virtual bool Edit_Automaton(QWidget* owner, const QRect& rect, TRoom* device, int col) = 0;
  virtual bool Edit_Special_Device(QWidget* owner, const QRect& rect, TRoom* device, int col) = 0;
};

class TNo_Device_Windows final : public TDeviceWindowsService {
 public:
  void Show_Xport_Data(QWidget*, const QRect&) override {}
  bool Select_Terminal(QWidget*, const QRect&, bool, const QString&, bool) override { return false; }
  void Show_PLC_Settings(QWidget*, const QRect&, TRoom*) override {}
  bool Edit_Quarlen_Device(QWidget*, const QRect&, TRoom*) override { return false; }
  bool Edit_Automaton(QWidget*, const QRect&, TRoom*, int) override { return false; }
  bool Edit_Special_Device(QWidget*, const QRect&, TRoom*, int) override { return false; }
};

inline TDeviceWindowsService& Device_Windows() {
  return Installed_Or<TDeviceWindowsService, TNo_Device_Windows>();
}

}  // namespace zento
