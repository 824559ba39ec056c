#pragma once
// The windows of the staff and operators part that the main window's commands open: the
// staff list and the operators window. The same part answers the write-key wizard's
// staff picker (keycards/services/staff_picker.h), which the key cards ask for on their
// own. The staff windows install the real one; tests install
// testkit/fakes/fake_main_command_windows.h. Without one neither opens.

#include <QRect>

#include "core/services/service_slot.h"

class QWidget;

namespace zento {

class TPeopleWindowsService {
 public:
  virtual ~TPeopleWindowsService() = default;
  // Show_All_Staff: the staff list at `rect` of `owner` (client coordinates). Main thread.
  virtual void Show_All_Staff(QWidget* owner, const QRect& rect) = 0;
  // Show_Users_Form: the modal operators window. Main thread.
  virtual void Show_Users_Form() = 0;
};

class TNo_People_Windows final : public TPeopleWindowsService {
 public:
  void Show_All_Staff(QWidget*, const QRect&) override {}
  void Show_Users_Form() override {}
};

inline TPeopleWindowsService& People_Windows() {
  return Installed_Or<TPeopleWindowsService, TNo_People_Windows>();
}

}  // namespace zento
