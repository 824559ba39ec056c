#pragma once
// What the system asks of the reception's key writers (the key cards subsystem): the PMS
// keys of a room's guests, and which writers wait for an encoder's answer. The key cards
// subsystem installs the real one at start; tests install testkit/fakes/fake_key_writer.h.
// Without one installed no key writer is busy and the requests do nothing.

#include <QList>

#include <cstdint>

#include "core/services/service_slot.h"
#include "platform/messages.h"

namespace zento {

struct TRoom;

class TKeyWriterService {
 public:
  virtual ~TKeyWriterService() = default;

  // Takes the key id out of the key list of the first of the room's PMS guests that holds
  // it, deletes its PMS_KEYS row and pushes that guest to the workstations; nothing when
  // the room has no guests. Main thread.
  virtual void Delete_Pms_Key(TRoom* room, int32_t key_id) = 0;

  // --- busy key writers; read from any thread
  // Handles of the busy key writers whose encoder number is `number` (1..9).
  virtual QList<WindowHandle> Busy_Key_Writers_Numbered(int number) const = 0;
  // Handles of the busy key writers whose encoder is the network card encoder `device_aa`.
  virtual QList<WindowHandle> Busy_Key_Writers_On_Device(int32_t device_aa) const = 0;
};

// While no key writer is there.
class TNo_Key_Writers final : public TKeyWriterService {
 public:
  void Delete_Pms_Key(TRoom*, int32_t) override {}
  QList<WindowHandle> Busy_Key_Writers_Numbered(int) const override { return {}; }
  QList<WindowHandle> Busy_Key_Writers_On_Device(int32_t) const override { return {}; }
};

inline TKeyWriterService& Key_Writers() { return Installed_Or<TKeyWriterService, TNo_Key_Writers>(); }

}  // namespace zento
