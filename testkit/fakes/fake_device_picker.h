#pragma once
// The device picker and the packet debug window's opener, for tests: the picker answers
// the device the test chose; both record their calls.

#include "mainwindow/services/device_picker.h"
#include "mainwindow/services/packet_debug_opener.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeDevicePicker : public TDevicePickerService, public CallRecorder {
 public:
  // -1: the user closes the picker without a choice.
  int32_t pick_aa = -1;
  QString pick_name;
  // The device kind of the last call.
  int asked_kind = -2;

  bool Select_Debug_Device(QWidget*, int kind, int32_t current_aa, int32_t& picked_aa, QString& picked_name) override {
    record(__func__, current_aa);
    asked_kind = kind;
    if (pick_aa < 0) return false;
    picked_aa = pick_aa;
    picked_name = pick_name;
    return true;
  }
};

class FakePacketDebugOpener : public TPacketDebugOpenerService, public CallRecorder {
 public:
  void Show_Debug_Pkt(int32_t room_aa) override { record(__func__, room_aa); }
};

using ScopedFakeDevicePicker = ScopedFake<FakeDevicePicker, TDevicePickerService>;
using ScopedFakePacketDebugOpener = ScopedFake<FakePacketDebugOpener, TPacketDebugOpenerService>;

}  // namespace zento::testkit
