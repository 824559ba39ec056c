#pragma once
// What the core model asks of the reception's key writer. The key cards subsystem
// installs the real one at start; tests install testkit/fakes/fake_key_writer.h. Without
// one installed the requests do nothing.

#include <cstdint>

namespace zento {

struct TRoom;

class TKeyWriterService {
 public:
  virtual ~TKeyWriterService() = default;

  // Takes the key id out of the key list of the first of the room's PMS guests that holds
  // it, deletes its PMS_KEYS row and pushes that guest to the workstations; nothing when
  // the room has no guests.
  virtual void Delete_Pms_Key(TRoom* room, int32_t key_id) = 0;
};

// The installed service, or null.
TKeyWriterService* Key_Writer();
void Set_Key_Writer(TKeyWriterService* service);

}  // namespace zento
