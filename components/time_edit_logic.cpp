/*
 * Holds the text rules of the time field as plain functions without state. Parts are found by
 * fixed position when reading, repairing or locating the caret, while Time_Of_Text splits at the
 * separator. Repair comes before the final parse, since a blank part would make the parse fail.
 */
#include "components/time_edit_logic.h"

namespace zento {

namespace {

constexpr int Part_Place[3] = {0, 3, 6};

QString Repair_Part(QString part) {
  // Pads to two characters so that both indexes below exist.
  if (part.size() < 2) part = part.leftJustified(2, QLatin1Char(' '));
  if (part[0] == QLatin1Char(' ')) part[0] = QLatin1Char('0');
  if (part[1] == QLatin1Char(' ')) {
    part[1] = part[0];
    part[0] = QLatin1Char('0');
  }
  return part;
}

}  // namespace

int Check_Time_Part(int value, const TTimeBounds& bounds) {
  // Equal bounds switch the check off, so {0, 0} lets 45 through.
  if (bounds.max == bounds.min) return value;
  if (value < bounds.min || value > bounds.max) return bounds.min;
  return value;
}

int Read_Time_Part(const QString& text, TTimePart part, int minimum) {
  const QString chars = text.mid(Part_Place[part], 2);
  qsizetype i = 0;
  while (i < chars.size() && chars[i] == QLatin1Char(' ')) i++;
  // " 7" reads as 7, but "7 " still holds a blank and gives the minimum.
  const QString digits = chars.mid(i);
  if (digits.isEmpty()) return minimum;
  for (QChar c : digits) {
    // isDigit() also accepts digits of other scripts, hence the limit at '9'.
    if (!c.isDigit() || c.unicode() > '9') return minimum;
  }
  return digits.toInt();
}

TTimePart Time_Part_At(int caret) {
  // Caret 2 stands right after the hour's digits, before the separator, and still means the hour.
  if (caret <= 2) return Part_Hour;
  if (caret <= 5) return Part_Minute;
  return Part_Second;
}

QString Time_Text(const std::array<int, 3>& parts, bool need_seconds, QChar separator) {
  auto two = [](int n) { return n <= 9 ? QLatin1Char('0') + QString::number(n) : QString::number(n); };
  QString text = two(parts[Part_Hour]) + separator + two(parts[Part_Minute]);
  if (need_seconds) text += separator + two(parts[Part_Second]);
  return text;
}

QString Repair_Time_Text(const QString& text, bool need_seconds) {
  QString repaired = text;
  const int parts = need_seconds ? 3 : 2;
  for (int p = 0; p < parts; ++p) {
    const int at = Part_Place[p];
    // A short text is padded so the part has both its places; characters between the parts are
    // left as they are.
    if (repaired.size() < at + 2) repaired = repaired.leftJustified(at + 2, QLatin1Char(' '));
    repaired.replace(at, 2, Repair_Part(repaired.mid(at, 2)));
  }
  return repaired;
}

TDateTime Time_Of_Text(const QString& text, QChar separator) {
  const QStringList fields = text.split(separator);
  if (fields.size() < 2 || fields.size() > 3) return 0;
  // A text of two fields leaves the second at 0.
  int values[3] = {0, 0, 0};
  for (qsizetype i = 0; i < fields.size(); ++i) {
    bool ok = false;
    values[i] = fields[i].trimmed().toInt(&ok);
    if (!ok || fields[i].trimmed().isEmpty()) return 0;
  }
  TDateTime time = 0;
  // Failure gives 0 as well, so a caller cannot tell it from a real midnight.
  if (!Try_Encode_Time(values[0], values[1], values[2], 0, time)) return 0;
  return time;
}

bool Is_Valid_Time_Char(QChar c, QChar separator, bool editor_enabled) {
  const char16_t code = c.unicode();
  if (!editor_enabled && (code >= 32 || code == 8)) return false;
  // Has to come before the next test, which lets the other control characters through.
  if (code == 13) return false;
  if (code < 32) return true;
  return (code >= '0' && code <= '9') || c == separator;
}

}  // namespace zento
