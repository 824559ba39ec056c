#pragma once
// What the data-aware combo box decides without widgets: where a text is found in its
// items or values, the value it stores for what it shows (ComboValue), and the item it
// shows for a stored value.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace zento {

// A drop-down with a text field, a text field over a list, a drop-down list only (stored
// as 0..2 in form files).
enum TComboBoxStyle : uint8_t { csDropDown = 0, csSimple = 1, csDropDownList = 2 };

// The first entry equal to text: exactly when case-sensitive, else without regard to
// case; -1 when none.
int Combo_Find(const QStringList& list, const QString& text, bool case_sensitive);

// What a combo box holds: its style, whether Values stand for the items, what its text
// field shows, the selected item (-1 none), its items and values.
struct TComboState {
  TComboBoxStyle style = csDropDownList;
  bool enable_values = false;
  QString text;
  int index = -1;
  QStringList items;
  QStringList values;
};

// The value stored for what the combo box shows: the text of a combo box with a text
// field and no values; else the value (with Values) or the text of the selected item,
// empty when none is selected or the item has no value.
QString Combo_Value(const TComboState& combo);

// The item that shows a stored value: none for an empty value; else the value searched
// among Values (with Values) or the items; none beyond the items.
int Combo_Index_Of_Value(const QString& value, const TComboState& combo, bool case_sensitive);

}  // namespace zento
