#pragma once
// The station's settings dialog, as the main window's settings command opens it: modal
// over the given rectangle (in the owner's coordinates). It answers whether it closed
// with OK and whether it changed the room list; the settings it changed are in Settings
// either way. The settings windows install the real one; tests install
// testkit/fakes/fake_settings_form.h. Without one the dialog answers Cancel and the room
// list stays as it was.

#include <QRect>

#include "core/services/service_slot.h"

class QWidget;

namespace zento {

struct TSettings_Form_Result {
  bool ok = false;
  bool room_list_changed = false;
};

class TSettingsFormService {
 public:
  virtual ~TSettingsFormService() = default;
  // Main thread; gives Cancel while the room list does not exist.
  virtual TSettings_Form_Result Show_Settings_Form(QWidget* owner, const QRect& rect) = 0;
};

class TNo_Settings_Form final : public TSettingsFormService {
 public:
  TSettings_Form_Result Show_Settings_Form(QWidget*, const QRect&) override { return {}; }
};

inline TSettingsFormService& Settings_Form() { return Installed_Or<TSettingsFormService, TNo_Settings_Form>(); }

}  // namespace zento
