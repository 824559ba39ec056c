/*
 * Compares two sets of port values and merges them for storing, treating the number and address of
 * a UDP port as not editable in both steps.
 */
#include "admin/windows/form_com_settings_logic.h"

namespace zento {

bool Com_Settings_Changed(const TCom_Ports& current, const TCom_Ports& edited) {
  for (int i = 0; i < Com_Port_Count; ++i) {
    const TCom_Port_Fields& a = current[static_cast<size_t>(i)];
    const TCom_Port_Fields& b = edited[static_cast<size_t>(i)];
    if (a.Exclusive != b.Exclusive || a.Reuse != b.Reuse) return true;
    if (Com_Port_Is_Tcp(i) && (a.Port != b.Port || a.Address != b.Address)) return true;
  }
  return false;
}

TCom_Ports Com_Settings_To_Store(const TCom_Ports& current, const TCom_Ports& edited) {
  // Starting from current leaves the UDP numbers and addresses as they were: an edited UDP port
  // with Reuse switched on changes that flag and nothing else.
  TCom_Ports out = current;
  for (int i = 0; i < Com_Port_Count; ++i) {
    const auto at = static_cast<size_t>(i);
    if (Com_Port_Is_Tcp(i)) {
      out[at] = edited[at];
    } else {
      out[at].Exclusive = edited[at].Exclusive;
      out[at].Reuse = edited[at].Reuse;
    }
  }
  return out;
}

}  // namespace zento
