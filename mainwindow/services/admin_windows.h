#pragma once
// The modal windows of the administration part that the main window's commands open:
// the event log, the printouts and the About box. The administration windows install
// the real one; tests install testkit/fakes/fake_main_command_windows.h. Without one
// none opens.

#include "core/services/service_slot.h"

namespace zento {

class TAdminWindowsService {
 public:
  virtual ~TAdminWindowsService() = default;
  // Each shows its window modally and returns when it closed. Main thread.
  virtual void Show_Log_Form() = 0;
  virtual void Show_Printouts_Form() = 0;
  virtual void Show_About_Box() = 0;
};

class TNo_Admin_Windows final : public TAdminWindowsService {
 public:
  void Show_Log_Form() override {}
  void Show_Printouts_Form() override {}
  void Show_About_Box() override {}
};

inline TAdminWindowsService& Admin_Windows() { return Installed_Or<TAdminWindowsService, TNo_Admin_Windows>(); }

}  // namespace zento
