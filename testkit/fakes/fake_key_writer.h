#pragma once
// A key writer that records what the core model asks of it, for tests.

#include <QStringList>

#include "core/rooms/room.h"
#include "core/services/key_writer.h"

namespace zento::testkit {

class FakeKeyWriter : public TKeyWriterService {
 public:
  // One line per call, "Name(room AA, key id)", in call order.
  QStringList calls;

  void Delete_Pms_Key(TRoom* room, int32_t key_id) override {
    calls << QStringLiteral("Delete_Pms_Key(%1, %2)").arg(room ? room->AA : 0).arg(key_id);
  }
};

// Installs a FakeKeyWriter for the lifetime of the object.
class ScopedFakeKeyWriter {
 public:
  ScopedFakeKeyWriter() { Set_Key_Writer(&fake); }
  ~ScopedFakeKeyWriter() { Set_Key_Writer(nullptr); }
  FakeKeyWriter fake;
};

}  // namespace zento::testkit
