/*
 * Answers the arrival list from two replaceable callbacks and hands the notice popup to free
 * functions.
 */
#include "station/adapters/station_arrival_peers.h"

#include "people/windows/form_minima_wnd.h"

namespace zento {

int TStation_Arrival_Peers::Connected_Workstations() const { return Workstation_Count ? Workstation_Count() : 0; }

bool TStation_Arrival_Peers::Room_Notices_On() const { return Minima_Show && Minima_Show(); }

void TStation_Arrival_Peers::Show_Room_Notice_By_AA(int32_t room_aa, const QString& name, int on_hold,
                                                    TDateTime arrival) {
  // The zento:: prefix is needed: the bare name would find this method and call itself endlessly.
  zento::Show_Room_Notice_By_AA(room_aa, name, on_hold, arrival);
}

void TStation_Arrival_Peers::Free_Minima_Wnd() { zento::Free_Minima_Wnd(); }

}  // namespace zento
