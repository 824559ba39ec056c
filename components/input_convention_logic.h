#pragma once
// What the keyboard convention of the own input controls decides, without widgets: which
// focus move an arrow key makes, what Enter does, how a typed character is converted,
// filtered or refused, and how the text is trimmed when it is read.
//
// The convention lets an operator fill a form with Enter and the arrow keys: Enter and
// Down move on, Up moves back, Left at the start and Right at the end of a field move on
// when asked, and the focused field shows in its own colours. The widget side
// (input_convention.h) applies these answers to a control.

#include <QChar>
#include <QString>

#include <cstdint>

namespace zento {

// Typing language of a text control: typed letters become Latin, Greek, or stay.
enum ch_lang_type : uint8_t { ch_English = 0, ch_Greek = 1, ch_Normal = 2 };

// Which focus moves the arrow keys may make: both directions, only back (Up, and Left with
// AutoLeft), only on (Down, and Right with AutoRight), or none by Up and Down.
enum updown_type : uint8_t { updown_both = 0, updown_up = 1, updown_down = 2, updown_none = 3 };

// Letter case of what an edit takes: as typed, capitals only, small letters only.
enum TEditCharCase : uint8_t { ecNormal = 0, ecUpperCase = 1, ecLowerCase = 2 };
// The text in that case.
QString In_Char_Case(const QString& text, TEditCharCase char_case);

// Which ends of the text lose their blanks when the text is read.
enum my_trim_type : uint8_t { trim_str_none = 0, trim_str_left = 1, trim_str_right = 2, trim_str_both = 3 };

// The text as read: blanks (character 32 only) removed at the ends that how says.
QString Trim_Text(const QString& text, my_trim_type how);

// The arrow settings of a control.
struct TArrowSettings {
  bool UpDown = true;
  updown_type UpDownType = updown_both;
  bool AutoLeft = false;
  bool AutoRight = false;
  bool has_updown_type = true;  // false: both arrows always move (list boxes, radio button)
  bool has_caret = true;        // false: Left and Right move at once (check boxes)
};

// Where the caret of a text control stands.
struct TCaretState {
  int selection_start = 0;   // the caret position when nothing is selected
  int selection_length = 0;
  int text_length = 0;       // of the text as read
  bool masked = false;       // a masked edit shows its caret as one selected character
};

enum class TArrowKey : uint8_t { Other, Up, Down, Left, Right };
enum class TFocusMove : uint8_t { None, Back, On };

// The move an arrow key makes; None leaves the key to the control. A held Shift, Ctrl or
// Alt switches the arrow rules off.
TFocusMove Arrow_Move(TArrowKey key, bool modifier_held, const TArrowSettings& settings,
                      const TCaretState& caret);

// What Enter does, the first that applies: the control's Enter handler runs, the control
// named to take the focus after Enter gets it, the focus moves on, or the key stays an
// ordinary key (EnterAsTab off).
enum class TEnterAction : uint8_t { Run_Handler, Focus_Target, Move_On, Ordinary };
TEnterAction Enter_Action(bool enter_as_tab, bool has_handler, bool target_can_take_focus);

// The character rules of a text control.
struct TTypedCharRules {
  ch_lang_type Lang_Type = ch_Normal;
  bool upper_case = false;  // the control shows capitals only
  QString CharsToAccept;
  QString CharsToReject;
  bool AsNumericInput = false;
};

// What the control holds when a character is typed.
struct TTypedCharContext {
  QString text;  // as read
  int caret = 0;
  bool has_selection = false;
  QChar decimal_separator{'.'};
  QChar thousand_separator{','};
};

struct TTypedCharVerdict {
  enum Kind : uint8_t { Accept, Refuse_With_Beep, Drop } kind = Accept;
  QChar ch;  // the character to insert when accepted (converted by the language rule)
};

// The typed character through the language conversion, the accept and reject lists and
// the number rules, in that order. Control characters (below 32) pass the lists.
TTypedCharVerdict Filter_Typed_Char(QChar typed, const TTypedCharRules& rules, const TTypedCharContext& context);

}  // namespace zento
