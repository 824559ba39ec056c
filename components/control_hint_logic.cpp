/*
 * Cuts a hint at its first bar, so "a|b|c" gives "a" and "b|c".
 */
#include "components/control_hint_logic.h"

namespace zento {

QString Short_Hint_Part(const QString& hint) {
  const qsizetype bar = hint.indexOf(QLatin1Char('|'));
  return bar < 0 ? hint : hint.left(bar);
}

QString Long_Hint_Part(const QString& hint) {
  const qsizetype bar = hint.indexOf(QLatin1Char('|'));
  return bar < 0 ? hint : hint.mid(bar + 1);
}

}  // namespace zento
