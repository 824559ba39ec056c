#pragma once
// The modal windows of the administration part that the main window's commands open:
// the settings dialog, the event log, the printouts and the About box. The administration
// windows install the real one; tests install testkit/fakes/fake_main_command_windows.h.
// Without one none opens, and the settings dialog answers Cancel with the room list as it
// was.

#include <QRect>

#include "core/services/service_slot.h"

class QWidget;

namespace zento {

// The settings dialog's answer; the settings it changed are in Settings either way.
struct TSettings_Form_Result {
  bool ok = false;
  bool room_list_changed = false;
};

class TAdminWindowsService {
 public:
  virtual ~TAdminWindowsService() = default;
  // Each shows its window modally and returns when it closed. Main thread.
  // The settings dialog over rect (in the owner's coordinates); Cancel while the room list
  // does not exist.
  virtual TSettings_Form_Result Show_Settings_Form(QWidget* owner, const QRect& rect) = 0;
  virtual void Show_Log_Form() = 0;
  virtual void Show_Printouts_Form() = 0;
  virtual void Show_About_Box() = 0;
};

class TNo_Admin_Windows final : public TAdminWindowsService {
 public:
  TSettings_Form_Result Show_Settings_Form(QWidget*, const QRect&) override { return {}; }
  void Show_Log_Form() override {}
  void Show_Printouts_Form() override {}
  void Show_About_Box() override {}
};

inline TAdminWindowsService& Admin_Windows() { return Installed_Or<TAdminWindowsService, TNo_Admin_Windows>(); }

}  // namespace zento
