#pragma once
// What the four-part address edit does with a key typed into one of its parts (a number of
// 0..255 each): "," and "." move on to the next part, a digit that makes its part three
// digits long (typed without a selection) moves on as well, and Backspace in an empty part
// goes back to the end of the previous one. Other keys are the part's own business.

#include <QChar>
#include <QString>

#include <array>

namespace zento {

struct TIP_Parts_State {
  std::array<QString, 4> Parts;
  int Focus = 0;         // the part with the focus
  int Cursor = 0;        // the cursor in that part
  int Sel_Start = -1;    // the selection in that part; -1 none
  int Sel_Length = 0;
};

enum class TIP_Parts_Key { Character, Backspace };

// Applies a key to the state; false when the key is not one the edit decides (it then
// goes to the part as it is). A refused character (a letter, a fourth digit, a value
// above 255) is handled and changes nothing.
bool IP_Parts_Key(TIP_Parts_State& state, TIP_Parts_Key key, QChar ch = {});

// The number of a part: 0 for an empty one.
int IP_Part_Value(const QString& part);

}  // namespace zento
