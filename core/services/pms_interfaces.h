#pragma once
// What the system asks of the PMS interfaces (the FIAS link to the hotel's PMS and the
// forwarding to the other FIAS interfaces): the guest moves forwarded, the PMS log file
// and the room states sent to the PMS. The PMS interfaces install the real one at start;
// tests install testkit/fakes/fake_pms_interfaces.h. Without one installed the link is
// not ready and nothing is forwarded, logged or sent.

#include <QString>

#include <cstdint>

#include "core/services/service_slot.h"

namespace zento {

struct TRoom;
struct TPMS_Guest;

class TPmsInterfacesService {
 public:
  virtual ~TPmsInterfacesService() = default;

  // --- forwarding and the PMS log (main thread)
  // Queues a guest-move record (previous room to new room; guest none: the whole rental)
  // for every other FIAS interface that forwards moves. Callers ask only while
  // forwarding (DO_FC) is on.
  virtual void FC_Send_Guest_Move(TRoom* previous_room, TRoom* new_room, const TPMS_Guest* guest) = 0;
  // Appends the text, with a time stamp, to the PMS log ("fias_pms.log").
  virtual void Log_FIAS_PMS(const QString& text) = 0;

  // --- the PMS link
  // The link exists and is ready (state 9); read from any thread.
  virtual bool Pms_Link_Ready() const = 0;
  // A room status record for the room number (main thread).
  virtual void Send_RE_RS(int32_t room_name, int status) = 0;
  // The room's do-not-disturb state; the link takes it from any thread.
  virtual void Send_RE_DN(int32_t room_name, bool dnd) = 0;
};

// While no PMS interface is there.
class TNo_Pms_Interfaces final : public TPmsInterfacesService {
 public:
  void FC_Send_Guest_Move(TRoom*, TRoom*, const TPMS_Guest*) override {}
  void Log_FIAS_PMS(const QString&) override {}
  bool Pms_Link_Ready() const override { return false; }
  void Send_RE_RS(int32_t, int) override {}
  void Send_RE_DN(int32_t, bool) override {}
};

inline TPmsInterfacesService& Pms_Interfaces() {
  return Installed_Or<TPmsInterfacesService, TNo_Pms_Interfaces>();
}

}  // namespace zento
