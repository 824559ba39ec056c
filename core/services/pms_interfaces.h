#pragma once
// What the core model asks of the PMS interfaces: the forwarding of guest events to the
// other FIAS interfaces and the PMS log file. The PMS interfaces install the real one at
// start; tests install testkit/fakes/fake_pms_interfaces.h. Without one installed nothing
// is forwarded or logged.

#include <QString>

namespace zento {

struct TRoom;
struct TPMS_Guest;

class TPmsInterfacesService {
 public:
  virtual ~TPmsInterfacesService() = default;

  // --- PMS guests of a room
  // Queues a guest-move record (previous room to new room; guest none: the whole rental)
  // for every other FIAS interface that forwards moves. Callers ask only while
  // forwarding (DO_FC) is on.
  virtual void FC_Send_Guest_Move(TRoom* previous_room, TRoom* new_room, const TPMS_Guest* guest) = 0;
  // Appends the text, with a time stamp, to the PMS log ("fias_pms.log").
  virtual void Log_FIAS_PMS(const QString& text) = 0;
};

// The installed service, or null.
TPmsInterfacesService* Pms_Interfaces();
void Set_Pms_Interfaces(TPmsInterfacesService* service);

}  // namespace zento
