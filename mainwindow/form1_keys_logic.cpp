/*
 * Turns one key press and the facts about the window into an answer, without touching a widget.
 * Alt combinations for the debug panel are decided first, and what they leave undecided falls
 * through to the grid's part. The answer names an action and says whether the key stops here and
 * whether balloons close; the caller carries it out. The only state kept between keys is the
 * caller's sequence.
 */
#include "mainwindow/form1_keys_logic.h"

namespace zento {

namespace {

// A key of the number pad counts as the same key.
Qt::KeyboardModifiers Form1_Keys_Without_Keypad(Qt::KeyboardModifiers modifiers) {
  // Qt marks number pad keys with an extra modifier, so without this Alt+5 typed there would not
  // equal plain Alt.
  return modifiers & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
}

bool Form1_Keys_Is_Modifier(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr;
}

TWindow_Key Form1_Keys_Used(TWindow_Key_Action action) { return {action, true, true}; }

}  // namespace

TWindow_Key Grid_Window_Key(int key, Qt::KeyboardModifiers modifiers, const TWindow_Key_Facts& facts) {
  // Holding Shift, Ctrl or Alt down before a click leaves the balloons as they are.
  if (Form1_Keys_Is_Modifier(key)) return {};
  const bool plain = Form1_Keys_Without_Keypad(modifiers) == Qt::NoModifier;
  // Must come before the general answers below, which would close the very balloon being stepped
  // through. With that balloon hidden, the arrows go on to the focused control.
  if (plain && facts.Cool_Facs_Shown && (key == Qt::Key_Left || key == Qt::Key_Right))
    return {key == Qt::Key_Left ? TWindow_Key_Action::Prev_Key_Slot : TWindow_Key_Action::Next_Key_Slot, true, false};
  if (plain) {
    switch (key) {
      case Qt::Key_F4: return Form1_Keys_Used(TWindow_Key_Action::Prev_Cleaner);
      case Qt::Key_F6: return Form1_Keys_Used(TWindow_Key_Action::Next_Cleaner);
      case Qt::Key_F7: return Form1_Keys_Used(TWindow_Key_Action::Prev_Maintainer);
      case Qt::Key_F9: return Form1_Keys_Used(TWindow_Key_Action::Next_Maintainer);
      case Qt::Key_Escape:
        // With no balloon open, Esc is left for the focused control.
        if (facts.Any_Balloon_Shown) return Form1_Keys_Used(TWindow_Key_Action::Hide_Balloons);
        break;
      default: break;
    }
  }
  // The key goes on, but the balloons still close.
  return {TWindow_Key_Action::None, false, true};
}

TWindow_Key Form_Window_Key(int key, Qt::KeyboardModifiers modifiers, const TWindow_Key_Facts& facts,
                            TDebug_Key_Sequence& sequence) {
  if (Form1_Keys_Without_Keypad(modifiers) == Qt::AltModifier) {
    switch (key) {
      case Qt::Key_5:
      case Qt::Key_3:
        // Only Alt+5 and Alt+3 advance the sequence. An ignored key leaves both switches and ends
        // in the grid's part.
        switch (sequence.Alt_Key(key == Qt::Key_5 ? 5 : 3, facts.Debug_Panel_Open)) {
          case TDebug_Key_Sequence::TResult::Open: return Form1_Keys_Used(TWindow_Key_Action::Open_Debug_Panel);
          case TDebug_Key_Sequence::TResult::Consumed: return Form1_Keys_Used(TWindow_Key_Action::None);
          case TDebug_Key_Sequence::TResult::Ignored: break;  // the key goes on
        }
        break;
      case Qt::Key_F12:
        if (facts.Debug_Panel_Open) return Form1_Keys_Used(TWindow_Key_Action::Close_Debug_Panel);
        break;
      case Qt::Key_F11:
        if (facts.Debug_Panel_Open) return Form1_Keys_Used(TWindow_Key_Action::Show_Paranoia_Box);
        break;
      default: break;
    }
  }
  return Grid_Window_Key(key, modifiers, facts);
}

}  // namespace zento
