#pragma once
// The key writers, for tests: requests are recorded; the busy writers are the test's.

#include <QList>
#include <QPair>

#include "core/rooms/room.h"
#include "core/services/key_writer.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeKeyWriter : public TKeyWriterService, public CallRecorder {
 public:
  // Busy key writers: (encoder number or device AA, handle).
  QList<QPair<int, WindowHandle>> writers_by_number;
  QList<QPair<int32_t, WindowHandle>> writers_by_device;

  void Delete_Pms_Key(TRoom* room, int32_t key_id) override { record(__func__, room, key_id); }
  QList<WindowHandle> Busy_Key_Writers_Numbered(int number) const override {
    return Handles_Of(writers_by_number, number);
  }
  QList<WindowHandle> Busy_Key_Writers_On_Device(int32_t device_aa) const override {
    return Handles_Of(writers_by_device, device_aa);
  }

 private:
  static QList<WindowHandle> Handles_Of(const QList<QPair<int, WindowHandle>>& writers, int key) {
    QList<WindowHandle> out;
    for (const auto& writer : writers)
      if (writer.first == key) out << writer.second;
    return out;
  }
};

using ScopedFakeKeyWriter = ScopedFake<FakeKeyWriter, TKeyWriterService>;

}  // namespace zento::testkit
