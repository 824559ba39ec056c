#pragma once
// The staff picker the write-key wizard opens for a cleaner, maintainer or network-access
// key: the staff list in its picker mode, over a strip of the wizard. The staff windows
// install the real one; tests install testkit/fakes/fake_staff_picker.h. Without one
// nobody is picked.

#include <QRect>

#include <cstdint>

#include "core/services/service_slot.h"

class QWidget;

namespace zento {

class TStaffPickerService {
 public:
  virtual ~TStaffPickerService() = default;

  // Show_All_Staff_Form in picker mode over `area` of `owner` (client coordinates),
  // listing the members of the filter (1 cleaners, 2 maintainers, 3 network-access
  // keys); staff_id in: the member to select, out: the one picked. True when a member
  // was picked. Main thread.
  virtual bool Show_All_Staff_Form(QWidget* owner, const QRect& area, int32_t& staff_id, int filter) = 0;
};

class TNo_Staff_Picker final : public TStaffPickerService {
 public:
  bool Show_All_Staff_Form(QWidget*, const QRect&, int32_t&, int) override { return false; }
};

inline TStaffPickerService& Staff_Picker() { return Installed_Or<TStaffPickerService, TNo_Staff_Picker>(); }

}  // namespace zento
