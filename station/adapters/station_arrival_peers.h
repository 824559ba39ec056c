#pragma once
// What the arrival list asks of the station (people/services/arrival_peers.h) and the
// main window's end of the room notice popup (mainwindow/services/closing_popups.h): the
// connected workstations, this computer's MINIMA_SHOW, and the popup itself
// (people/windows/form_minima_wnd.h). Main thread.

#include <functional>

#include "mainwindow/services/closing_popups.h"
#include "people/services/arrival_peers.h"

namespace zento {

class TStation_Arrival_Peers final : public TArrivalPeersService, public TOnHoldPopupService {
 public:
  // Each may be empty: no workstation is connected, this computer shows no notices.
  std::function<int()> Workstation_Count;
  std::function<bool()> Minima_Show;

  int Connected_Workstations() const override;
  bool Room_Notices_On() const override;
  void Show_Room_Notice_By_AA(int32_t room_aa, const QString& name, int on_hold, TDateTime arrival) override;
  void Free_Minima_Wnd() override;
};

}  // namespace zento
