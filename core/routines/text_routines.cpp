/*
 * Small helpers that build display text: joined strings, HTML colours, hex dumps, sizes, and fixed
 * wordings for codes and flags. They work on their arguments alone and keep no state, except that
 * the empty date takes its separator from the regional settings.
 */
#include "core/routines/text_routines.h"

#include <algorithm>

#include "platform/format_settings.h"

namespace zento {

QString Join_Str(const QString& a, const QString& b, const QString& separator) {
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  return a + separator + b;
}

QString Join_Distinct(const QString& a, const QString& b, const QString& separator) {
  if (b.isEmpty()) return a;
  if (a.isEmpty()) return b;
  // The two texts are compared as wholes, ignoring case, and the spelling of `a` wins: "Room" with
  // "ROOM" stays "Room", but "A, B" with "B" becomes "A, B, B" when the separator is ", ".
  if (a.toUpper() != b.toUpper()) return a + separator + b;
  return a;
}

}  // namespace zento


namespace zento {

// Gives the opening tag only; the caller adds the closing one. The name is inserted unescaped.
QString Font_Color_Tag(const QString& color_name) {
  return QStringLiteral("<font color=\"") + color_name + QStringLiteral("\">");
}

QString Color_To_Hex_Str(uint32_t rgb) {
  // The mask drops the top byte, which would otherwise make more than six digits; small values are
  // padded, so 10 gives "#00000a".
  return QStringLiteral("#%1").arg(rgb & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

QString Trim_Char(const QString& text, QChar ch) {
  qsizetype start = 0;
  qsizetype end = text.size();
  while (start < end && text[start] == ch) ++start;
  while (end > start && text[end - 1] == ch) --end;
  return text.mid(start, end - start);
}

QString Bytes_To_Hex_Lines(QByteArrayView bytes, int count, bool shorten, int indent,
                           int bytes_per_line) {
  // `count` may exceed the bytes present; a zero or negative one gives an empty text.
  const qsizetype last = std::min<qsizetype>(count, bytes.size());
  QString out;
  int on_line = 0;
  bool first_break = true;
  for (qsizetype i = 0; i < last; ++i) {
    // The break is written only when another byte follows, so the text never ends in one. With
    // `bytes_per_line` at 0 or below, everything stays on one line.
    if (bytes_per_line > 0 && on_line >= bytes_per_line) {
      out += u'\r';
      if (indent > 0) out += QString(indent, u' ');
      on_line = 0;
      // A byte takes three characters, so the indent costs indent / 3 bytes of width: 16 a line
      // with an indent of 6 leaves 14 from the second line on. This must happen once, as the
      // reduced number is kept for later lines.
      if (shorten && first_break) bytes_per_line = std::max(1, bytes_per_line - indent / 3);
      first_break = false;
    }
    // The cast keeps bytes from 0x80 up from being widened as negative numbers, which would print
    // far more than two digits.
    out += QStringLiteral("%1 ").arg(static_cast<uint8_t>(bytes[i]), 2, 16, QLatin1Char('0')).toUpper();
    ++on_line;
  }
  return out;
}

QString Bytes_To_Size_Str(int64_t size) {
  constexpr int64_t KB = 1024;
  constexpr int64_t MB = KB * 1024;
  constexpr int64_t GB = MB * 1024;
  const QString two = QStringLiteral("#,##0.00;;0.00");
  // The unit is chosen before rounding: 1536 bytes are 1.5 Kb, while 1048575 is still below a
  // megabyte and shows as 1024 Kb with zero decimals. Negative sizes end in this first branch.
  if (size < KB) return Format_Float(QStringLiteral("#,##0;;0"), static_cast<double>(size)) + QStringLiteral(" bytes");
  if (size < MB) return Format_Float(two, static_cast<double>(size) / KB) + QStringLiteral(" Kb");
  if (size < GB) return Format_Float(two, static_cast<double>(size) / MB) + QStringLiteral(" MB");
  return Format_Float(two, static_cast<double>(size) / GB) + QStringLiteral(" GB");
}

QString Zip_Error_Text(int code) {
  switch (code) {
    case 2: return QStringLiteral("Unexpected end of zip file");
    case 3: return QStringLiteral("Zip file structure invalid");
    case 4: return QStringLiteral("Out of memory");
    case 5: return QStringLiteral("Internal logic error");
    case 9: return QStringLiteral("Aborted by user");
    case 10: return QStringLiteral("Temporary file failure");
    case 11: return QStringLiteral("Error reading a file");
    case 12: return QStringLiteral("Nothing to do!");
    case 13: return QStringLiteral("Missing or empty zip file");
    case 14: return QStringLiteral("Error writing to a file");
    case 15: return QStringLiteral("Error creating file");
    case 16: return QStringLiteral("Bad zip options specified");
    case 18: return QStringLiteral("File not found or no read permission");
    case -1: return QStringLiteral("File not found");
    case -3: return QStringLiteral("Password cancelled");
    case -4: return QStringLiteral("All further passwords cancelled");
    case -5: return QStringLiteral("Password error");
    default: return QStringLiteral("unknown zip error");
  }
}

QString Bool_To_Greek(bool value) { return value ? QString::fromUtf8("Ναι") : QString::fromUtf8("Όχι"); }

QString Bool_To_Str(bool value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

QString Empty_Date_Text() {
  const QChar sep = Format_Settings()->DateSeparator;
  // Blanks stand for the digits of dd/mm/yyyy, two, two and four, so the text is as long as a full
  // date.
  return QStringLiteral("  ") + sep + QStringLiteral("  ") + sep + QStringLiteral("    ");
}

}  // namespace zento
