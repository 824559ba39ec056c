/*
 * Applies one input rule at three moments: to a typed character, to a finished text and to a text
 * that must be made to fit. All three rest on Taken_As_Is, so they agree on which printable
 * characters are allowed. They differ on control characters: typing lets them through, the other
 * two do not.
 */
#include "people/operator_rules/operator_input_rules.h"

#include <QLatin1StringView>

namespace zento {

namespace {

bool Taken_As_Is(const TOperator_Input_Rule& rule, QChar c) {
  const QLatin1StringView accept(rule.Chars_To_Accept);
  const QLatin1StringView reject(rule.Chars_To_Reject);
  if (!accept.isEmpty() && !accept.contains(c)) return false;
  if (reject.contains(c)) return false;
  if (rule.Lower_Case && c.isUpper()) return false;
  return true;
}

}  // namespace

QChar Operator_Typed_Char(const TOperator_Input_Rule& rule, QChar typed) {
  if (typed.unicode() < 32) return typed;
  const QChar c = rule.Lower_Case ? typed.toLower() : typed;
  return Taken_As_Is(rule, c) ? c : QChar();
}

bool Operator_Text_Valid(const TOperator_Input_Rule& rule, const QString& text) {
  if (text.size() > rule.Max_Length) return false;
  for (const QChar c : text) {
    if (c.unicode() < 32 || !Taken_As_Is(rule, c)) return false;
  }
  return true;
}

QString Operator_Text_Fitted(const TOperator_Input_Rule& rule, const QString& text) {
  QString out;
  const QString source = rule.Trimmed ? text.trimmed() : text;
  for (const QChar typed : source) {
    // Counts kept characters only, so refused ones use up none of the length.
    if (out.size() >= rule.Max_Length) break;
    // Must come before Operator_Typed_Char, which would hand a control character back unchanged.
    if (typed.unicode() < 32) continue;
    const QChar c = Operator_Typed_Char(rule, typed);
    if (!c.isNull()) out += c;
  }
  return out;
}

}  // namespace zento
