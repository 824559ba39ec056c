#pragma once
// What the core model asks of a room's connection thread (TClientThread). The room
// controller network installs the real one at start; tests install
// testkit/fakes/fake_device_link.h. Without one installed nothing is sent to a
// controller. A room is connected while its THREAD is set.

#include <cstdint>
#include <functional>

#include "core/services/service_slot.h"

namespace zento {

struct TRoom;

// Who asked for a change of the clean state (DIRTY_BY).
enum : uint8_t {
  DIRTY_BY_OPERATOR = 1,
  DIRTY_BY_AUTOMATIC = 2,
  DIRTY_BY_NETWORK_CLEANER = 3,
  DIRTY_BY_MASTER_CLEANER = 4,
};

class TDeviceLinkService {
 public:
  virtual ~TDeviceLinkService() = default;

  // Queues the dirty command (value 1 dirty, 0 clean) on the room's connection thread
  // while room controllers are enabled; the room's NEED_CLEAN follows when the
  // controller answers. Nothing for a room that is not connected.
  virtual void Send_Dirty(TRoom* room, uint8_t dirty, uint8_t requester, uint8_t flag) = 0;

  // Queues a command with its parameter on the room's connection thread, as it is;
  // nothing for a room that is not connected.
  virtual void Send_Command(TRoom* room, uint8_t command, uint8_t parameter) = 0;

  // Queues the end of the room's service request (command 114), stamped first so that
  // the thread lets the room's next report still show the request. Nothing for a room
  // that is not connected.
  virtual void Send_Stop_Need_Service(TRoom* room) = 0;

  // The room is connected and its controller answers (its no-answer flag is clear).
  virtual bool Controller_Answers(const TRoom* room) const = 0;

  // The room is connected, its connection thread has a status packet, and the last one
  // shows Z3 input 2 (door forced or radar).
  virtual bool Last_Status_Shows_Door_Forced(const TRoom* room) const = 0;

  // Ends the connection of a record that is going (replaced by a new record): every
  // connection thread still linked to it is detached and ended, and a guest room counts
  // offline once. `after` runs once none of those threads can use the record any more
  // (they have finished), at once when there are none: only then may the record be freed.
  // Main thread.
  virtual void End_Room_Connection(TRoom* room, std::function<void()> after) = 0;
};

// The installed service, or null.
inline TDeviceLinkService* Device_Link() { return Installed<TDeviceLinkService>(); }

}  // namespace zento
