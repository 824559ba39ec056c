#pragma once
// What the check list decides without widgets: the state a click gives an item, what an
// item's state reads as, and which item a radio-style list keeps checked.

#include <vector>

namespace zento {

enum TCheckBoxState { cbUnchecked = 0, cbChecked = 1, cbGrayed = 2 };
enum TCheckKind { ckCheckBoxes, ckRadioButtons, ckCheckMarks };

// Grayed states are allowed only for check boxes and check marks.
bool Grayed_Allowed(bool allow_grayed, TCheckKind kind);
// A click: unchecked becomes grayed where that is allowed, else checked; checked and
// grayed become unchecked.
TCheckBoxState Toggled_State(TCheckBoxState state, bool grayed_allowed);
// What a stored state reads as: a radio item is checked or unchecked, never grayed.
TCheckBoxState Read_State(TCheckBoxState stored, TCheckKind kind);

// The item a radio-style list keeps checked after loading or a change of kind: the first
// checked one, else item 0 (-1 for an empty list).
int Radio_Checked_Index(const std::vector<TCheckBoxState>& states);

}  // namespace zento
