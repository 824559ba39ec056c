#pragma once
// The settings window, for tests: the firmware image is the test's.

#include "devicelink/services/settings_window.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeSettingsWindow : public TSettingsWindowService {
 public:
  QByteArray firmware;

  QByteArray Firmware_Image() const override { return firmware; }
};

using ScopedFakeSettingsWindow = ScopedFake<FakeSettingsWindow, TSettingsWindowService>;

}  // namespace zento::testkit
