#pragma once
// What a key typed anywhere in the main window does before the focused control sees it:
// the staff walks of the room grid (F4/F6 cleaners, F7/F9 maintainers), Esc over the
// grid's balloons, Left/Right through the key slots of the facilities balloon, and the
// technicians' keys of the debug panel (Alt+5, Alt+3, Alt+3 opens it, Alt+F12 closes
// it, Alt+F11 shows "Παράνοια"). No widgets: the window and the grids run the answer.

#include <Qt>

#include "mainwindow/debug_panel_logic.h"

namespace zento {

enum class TWindow_Key_Action {
  None,
  Prev_Cleaner,
  Next_Cleaner,
  Prev_Maintainer,
  Next_Maintainer,
  Hide_Balloons,      // all three: facilities, staff and guest balloons
  Prev_Key_Slot,      // the facilities balloon shows the slot before / after its own
  Next_Key_Slot,
  Open_Debug_Panel,
  Close_Debug_Panel,
  Show_Paranoia_Box,
};

// What the answer depends on, as the window shows it now.
struct TWindow_Key_Facts {
  bool Cool_Facs_Shown = false;   // the facilities balloon
  bool Any_Balloon_Shown = false; // facilities, staff or guest balloon
  bool Debug_Panel_Open = false;
};

struct TWindow_Key {
  TWindow_Key_Action Action = TWindow_Key_Action::None;
  // The key goes no further (the focused control never sees it).
  bool Consumed = false;
  // The facilities and guest balloons close (after every key but a slot step).
  bool Hide_Facilities_And_Guests = false;

  bool operator==(const TWindow_Key&) const = default;
};

// The room grid's part: staff walks, Esc and the slot steps.
TWindow_Key Grid_Window_Key(int key, Qt::KeyboardModifiers modifiers, const TWindow_Key_Facts& facts);
// The whole main window: the debug panel's keys first (advancing the sequence), then
// the grid's part.
TWindow_Key Form_Window_Key(int key, Qt::KeyboardModifiers modifiers, const TWindow_Key_Facts& facts,
                            TDebug_Key_Sequence& sequence);

}  // namespace zento
