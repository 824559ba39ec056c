#pragma once
// The device picker: a small modal list of the live rooms and devices shown beside a
// button, optionally of one device kind, starting at a given one. The debug panel picks
// its room filter with it, the encoder setup a network card encoder (kind 1). The room
// windows install the real one (station/adapters/station_packet_debug.h); tests install testkit/fakes/fake_device_picker.h.
// Without one nothing is picked.

#include <QString>

#include <cstdint>

#include "core/services/service_slot.h"

class QWidget;

namespace zento {

class TDevicePickerService {
 public:
  virtual ~TDevicePickerService() = default;

  // Shows the picker beside `beside` with the devices of that kind (-1: every room and
  // device), on the device of current_aa (-1: none); true with the picked device's AA
  // and name, false when nothing was picked. Main thread.
  virtual bool Select_Debug_Device(QWidget* beside, int kind, int32_t current_aa, int32_t& picked_aa,
                                   QString& picked_name) = 0;
};

class TNo_Device_Picker final : public TDevicePickerService {
 public:
  bool Select_Debug_Device(QWidget*, int, int32_t, int32_t&, QString&) override { return false; }
};

inline TDevicePickerService& Device_Picker() { return Installed_Or<TDevicePickerService, TNo_Device_Picker>(); }

}  // namespace zento
