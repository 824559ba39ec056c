/*
 * Pure lookups that translate between a stored value and a list position, working on a plain state
 * record so that no widget is needed.
 */
#include "components/rx_db_combo_box_logic.h"

namespace zento {

int Combo_Find(const QStringList& list, const QString& text, bool case_sensitive) {
  for (int i = 0; i < list.size(); ++i)
    if (list[i].compare(text, case_sensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString Combo_Value(const TComboState& combo) {
  if ((combo.style == csDropDown || combo.style == csSimple) && !combo.enable_values) return combo.text;
  if (combo.index < 0) return {};
  if (combo.enable_values) return combo.index < combo.values.size() ? combo.values[combo.index] : QString();
  return combo.index < combo.items.size() ? combo.items[combo.index] : QString();
}

int Combo_Index_Of_Value(const QString& value, const TComboState& combo, bool case_sensitive) {
  if (value.isEmpty()) return -1;
  const int index = Combo_Find(combo.enable_values ? combo.values : combo.items, value, case_sensitive);
  // A match past the last item has nothing to show: with three values and two items, a value found
  // at 2 gives -1.
  return index < combo.items.size() ? index : -1;
}

}  // namespace zento
