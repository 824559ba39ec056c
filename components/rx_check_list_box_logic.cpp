/*
 * Pure functions without stored state: the check list passes in its states and settings and
 * applies the result itself.
 */
#include "components/rx_check_list_box_logic.h"

namespace zento {

bool Grayed_Allowed(bool allow_grayed, TCheckKind kind) { return allow_grayed && kind != ckRadioButtons; }

TCheckBoxState Toggled_State(TCheckBoxState state, bool grayed_allowed) {
  if (state != cbUnchecked) return cbUnchecked;
  return grayed_allowed ? cbGrayed : cbChecked;
}

TCheckBoxState Read_State(TCheckBoxState stored, TCheckKind kind) {
  if (kind == ckRadioButtons && stored == cbGrayed) return cbUnchecked;
  return stored;
}

int Radio_Checked_Index(const std::vector<TCheckBoxState>& states) {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i] == cbChecked) return static_cast<int>(i);
  // Without a checked item the first one is taken: {unchecked, unchecked} gives 0, {unchecked,
  // checked, checked} gives 1.
  return states.empty() ? -1 : 0;
}

}  // namespace zento
