#pragma once
// What the connection threads ask of the settings window: the controller firmware it
// loaded, for an upgrade. The settings window installs the real one while it is open;
// tests install testkit/fakes/fake_settings_window.h. Without one no image is loaded.

#include <QByteArray>

#include "core/services/service_slot.h"

namespace zento {

class TSettingsWindowService {
 public:
  virtual ~TSettingsWindowService() = default;

  // The controller firmware (7168 bytes; empty when none is loaded). Any thread.
  virtual QByteArray Firmware_Image() const = 0;
};

// While the settings window is not there.
class TNo_Settings_Window final : public TSettingsWindowService {
 public:
  QByteArray Firmware_Image() const override { return {}; }
};

inline const TSettingsWindowService& Settings_Form() {
  return Installed_Or<TSettingsWindowService, TNo_Settings_Window>();
}

}  // namespace zento
