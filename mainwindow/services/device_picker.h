#pragma once
// The device picker of the debug panel's room filter: a small list of every room and
// device, shown beside a button. The device windows install the real one; tests install
// testkit/fakes/fake_device_picker.h. Without one nothing is picked.

#include <QString>

#include <cstdint>

#include "core/services/service_slot.h"

class QWidget;

namespace zento {

class TDevicePickerService {
 public:
  virtual ~TDevicePickerService() = default;

  // Shows the picker beside `beside` on the device of current_aa (-1: none); true with
  // the picked device's AA and name, false when nothing was picked. Main thread.
  virtual bool Select_Debug_Device(QWidget* beside, int32_t current_aa, int32_t& picked_aa, QString& picked_name) = 0;
};

class TNo_Device_Picker final : public TDevicePickerService {
 public:
  bool Select_Debug_Device(QWidget*, int32_t, int32_t&, QString&) override { return false; }
};

inline TDevicePickerService& Device_Picker() { return Installed_Or<TDevicePickerService, TNo_Device_Picker>(); }

}  // namespace zento
