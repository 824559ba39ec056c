/*
 * These functions turn a number into the field's text and back, and judge typed characters, with
 * the settings passed in on each call. Writing applies the limits before formatting; reading does
 * not apply them and falls back to MinValue when the text cannot be parsed.
 */
#include "components/rx_spin_edit_logic.h"

#include <cmath>
#include <limits>

namespace zento {

namespace rx_spin_edit_logic {

bool Has_Limits(const TSpinSettings& s) { return s.MaxValue != s.MinValue; }

bool Is_Sign(QChar c) { return c == QLatin1Char('+') || c == QLatin1Char('-'); }

}  // namespace rx_spin_edit_logic

double Spin_Check_Value(double value, const TSpinSettings& settings) {
  if (!rx_spin_edit_logic::Has_Limits(settings)) return value;
  if (value < settings.MinValue) return settings.MinValue;
  if (value > settings.MaxValue) return settings.MaxValue;
  return value;
}

QString Spin_Value_Text(double value, const TSpinSettings& settings, QChar decimal_separator) {
  const double checked = Spin_Check_Value(value, settings);
  switch (settings.ValueType) {
    case vtFloat: {
      QString text = QString::number(checked, 'f', std::max(0, settings.Decimal));
      return text.replace(QLatin1Char('.'), decimal_separator);
    }
    case vtHex: {
      const auto whole = static_cast<int64_t>(std::nearbyint(checked));
      // Going through a 64-bit integer makes a negative number wrap: -1 becomes FFFFFFFF.
      return QString::number(static_cast<uint32_t>(whole), 16).toUpper();
    }
    case vtInteger:
      break;
  }
  return QString::number(static_cast<int64_t>(std::nearbyint(checked)));
}

double Spin_Text_Value(const QString& text, const TSpinSettings& settings, QChar decimal_separator) {
  bool ok = false;
  double value = 0;
  switch (settings.ValueType) {
    case vtFloat: {
      QString plain = text.trimmed();
      plain.replace(decimal_separator, QLatin1Char('.'));
      value = plain.toDouble(&ok);
      // An empty field ends here as well.
      if (!ok) return settings.MinValue;
      return value;
    }
    case vtHex: {
      const uint64_t bits = text.trimmed().toULongLong(&ok, 16);
      if (!ok || bits > std::numeric_limits<uint32_t>::max()) return std::trunc(settings.MinValue);
      // The bits are read as signed, undoing the wrap of Spin_Value_Text: FFFFFFFF gives -1 again.
      return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(bits)));
    }
    case vtInteger:
      break;
  }
  const int64_t whole = text.trimmed().toLongLong(&ok);
  // A number beyond 32 bits counts as unreadable: 3000000000 gives the whole part of MinValue, not
  // MaxValue.
  if (!ok || whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
    return std::trunc(settings.MinValue);
  return static_cast<double>(whole);
}

bool Spin_Char_Valid(QChar typed, const QString& text, const TSpinSettings& settings, QChar decimal_separator) {
  bool valid = typed.isDigit() || typed == QLatin1Char('+') || (typed == QLatin1Char('-') && settings.Allow_Negatives);
  if (settings.ValueType == vtFloat) {
    if (typed == decimal_separator && !text.contains(decimal_separator)) valid = true;
    if ((typed == QLatin1Char('E') || typed == QLatin1Char('e')) && !text.contains(QLatin1Char('E'), Qt::CaseInsensitive))
      valid = true;
  } else if (settings.ValueType == vtHex) {
    const char16_t c = typed.unicode();
    if ((c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f')) valid = true;
  }
  // Control characters such as Backspace are editing keys, so they pass whatever the kind of
  // number.
  if (typed.unicode() < 32) valid = typed != QLatin1Char('\r');
  // This comes last because it withdraws what the tests above allowed.
  if (!settings.EditorEnabled && valid && (typed.unicode() >= 32 || typed == QLatin1Char('\b'))) valid = false;
  return valid;
}

bool Spin_Decimal_Cap_Refuses(QChar typed, const QString& text, int caret, int decimals, QChar decimal_separator) {
  const bool sign = rx_spin_edit_logic::Is_Sign(typed);
  if (!sign && !typed.isDigit()) return false;
  const int at = static_cast<int>(text.indexOf(decimal_separator));
  if (at < 0) return false;
  const int p = at + 1;  // 1-based, as the caret position counts from 0
  if (sign && caret >= p) return true;
  // The caret's place decides, not the number of digits present. With "12." and 2 decimals, P is
  // 3: digits go in at carets 3 and 4, and at caret 5, after "12.34", the next is refused.
  return caret > p && caret - p >= decimals;
}

}  // namespace zento
