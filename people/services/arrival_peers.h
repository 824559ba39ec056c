#pragma once
// What the arrival list asks of the station around it: whether any workstation listens,
// and the room notice popup of this computer. The station installs the real one with
// its main window; tests install testkit/fakes/fake_arrival_peers.h. Without one
// installed no workstation is connected and no notice shows. Main thread.

#include <QString>

#include <cstdint>

#include "core/services/service_slot.h"
#include "platform/date_time.h"

namespace zento {

class TArrivalPeersService {
 public:
  virtual ~TArrivalPeersService() = default;
  // The connected workstations; 0 while there is no workstation server.
  virtual int Connected_Workstations() const = 0;
  // This computer shows room notices (MINIMA_SHOW of section ROOMS of "Layouts.ini").
  virtual bool Room_Notices_On() const = 0;
  // The room notice for the room (by its AA; an unknown room shows nothing), the
  // customer's name, his on-hold value and the date of his arrival.
  virtual void Show_Room_Notice_By_AA(int32_t room_aa, const QString& name, int on_hold, TDateTime arrival) = 0;
};

class TNo_Arrival_Peers final : public TArrivalPeersService {
 public:
  int Connected_Workstations() const override { return 0; }
  bool Room_Notices_On() const override { return false; }
  void Show_Room_Notice_By_AA(int32_t, const QString&, int, TDateTime) override {}
};

inline TArrivalPeersService& Arrival_Peers() { return Installed_Or<TArrivalPeersService, TNo_Arrival_Peers>(); }

}  // namespace zento
