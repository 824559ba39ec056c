/*
 * Applies one key to a TIP_Parts_State without touching a widget. IP_Parts_Key sorts the keys:
 * Backspace goes to Back, separators to Enter_Next and digits to Type_Digit, and these helpers
 * change the text, cursor, selection and focus together. Its return value tells the caller whether
 * the key is settled, not whether anything changed.
 */
#include "admin/windows/ip_parts_edit_logic.h"

namespace zento {

namespace {

constexpr int Last_Part = 3;

bool Has_Selection(const TIP_Parts_State& s) { return s.Sel_Start >= 0 && s.Sel_Length > 0; }

void Clear_Selection(TIP_Parts_State& s) {
  s.Sel_Start = -1;
  s.Sel_Length = 0;
}

// Entering the next part selects its text, so that typing replaces it.
void Enter_Next(TIP_Parts_State& s) {
  if (s.Focus >= Last_Part) return;
  ++s.Focus;
  const int length = static_cast<int>(s.Parts[static_cast<size_t>(s.Focus)].size());
  s.Cursor = length;
  // An empty part has nothing to select, so it gets the "none" pair of -1 and 0.
  s.Sel_Start = length > 0 ? 0 : -1;
  s.Sel_Length = length;
}

void Enter_Previous(TIP_Parts_State& s) {
  if (s.Focus <= 0) return;
  --s.Focus;
  s.Cursor = static_cast<int>(s.Parts[static_cast<size_t>(s.Focus)].size());
  Clear_Selection(s);
}

bool Type_Digit(TIP_Parts_State& s, QChar digit) {
  QString& part = s.Parts[static_cast<size_t>(s.Focus)];
  const bool selected = Has_Selection(s);
  // The digit is tried on a copy, so a refusal leaves the text, cursor and selection as they were.
  QString text = part;
  int cursor = s.Cursor;
  if (selected) {
    text.remove(s.Sel_Start, s.Sel_Length);
    cursor = s.Sel_Start;
  }
  text.insert(cursor, digit);
  // A 6 after "25" would make 256 and is refused; a 5 makes 255 and is kept.
  if (text.size() > 3 || text.toInt() > 255) return true;  // refused
  part = text;
  s.Cursor = cursor + 1;
  Clear_Selection(s);
  // Replacing a selected digit inside a full part is a correction, so the focus stays there.
  if (!selected && part.size() == 3) Enter_Next(s);
  return true;
}

void Back(TIP_Parts_State& s) {
  QString& part = s.Parts[static_cast<size_t>(s.Focus)];
  if (Has_Selection(s)) {
    part.remove(s.Sel_Start, s.Sel_Length);
    s.Cursor = s.Sel_Start;
    Clear_Selection(s);
    return;
  }
  // This step only moves; the previous part loses a digit on the next Backspace. In a part with
  // text and the cursor at its start, nothing happens.
  if (part.isEmpty()) {
    Enter_Previous(s);
    return;
  }
  if (s.Cursor > 0) {
    part.remove(s.Cursor - 1, 1);
    --s.Cursor;
  }
}

}  // namespace

bool IP_Parts_Key(TIP_Parts_State& state, TIP_Parts_Key key, QChar ch) {
  if (state.Focus < 0 || state.Focus > Last_Part) return false;
  if (key == TIP_Parts_Key::Backspace) {
    Back(state);
    return true;
  }
  if (ch == QLatin1Char(',') || ch == QLatin1Char('.')) {
    Enter_Next(state);
    return true;
  }
  if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) return Type_Digit(state, ch);
  return ch.isPrint();  // any other printable character is refused; control keys pass
}

int IP_Part_Value(const QString& part) { return part.isEmpty() ? 0 : part.toInt(); }

}  // namespace zento
