/*
 * Turns a stored edit mask into a Qt input mask and reads the text back out of an edit that uses
 * it. Translate_Edit_Mask cuts off the trailing fields, then walks the characters and records for
 * each shown position whether it is a literal. Masked_Text needs that record, and must get the
 * mask the text was shown with, since it matches the two by position.
 */
#include "components/edit_mask_logic.h"

namespace zento {

namespace {

// Characters with a meaning in a Qt input mask, escaped when they are literals.
bool Qt_Mask_Meta(QChar c) { return QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\;").contains(c); }

// An escaped literal takes two characters in the Qt mask but one shown position, so literal_at
// still grows by one.
void Add_Literal(TEditMask* result, QChar c) {
  if (Qt_Mask_Meta(c)) result->qt_mask += QLatin1Char('\\');
  result->qt_mask += c;
  result->literal_at.push_back(true);
}

void Add_Place(TEditMask* result, QChar qt_code) {
  result->qt_mask += qt_code;
  result->literal_at.push_back(false);
}

}  // namespace

TEditMask Translate_Edit_Mask(const QString& mask, QChar time_separator, QChar date_separator) {
  TEditMask result;
  if (mask.isEmpty()) return result;
  // The fields are split at the last two semicolons that are not escaped.
  QString characters = mask;
  QStringList fields;
  // Working from the end and prepending keeps the fields in mask order: "00/00;1;_" leaves "00/00"
  // and the fields "1" and "_". A semicolon at the very start is not a separator.
  for (int n = 0; n < 2; ++n) {
    const qsizetype at = characters.lastIndexOf(QLatin1Char(';'));
    if (at <= 0 || characters[at - 1] == QLatin1Char('\\')) break;
    fields.prepend(characters.mid(at + 1));
    characters.truncate(at);
  }
  // A lone field is the literals switch; the blank is read only when both fields are there.
  if (!fields.isEmpty()) result.keep_literals = fields[0] != QLatin1String("0");
  if (fields.size() == 2 && !fields[1].isEmpty()) result.blank = fields[1][0];

  for (qsizetype i = 0; i < characters.size(); ++i) {
    const QChar c = characters[i];
    switch (c.unicode()) {
      case '0': Add_Place(&result, QLatin1Char('9')); break;
      case '9': Add_Place(&result, QLatin1Char('0')); break;
      case '#': Add_Place(&result, QLatin1Char('#')); break;
      case 'L': Add_Place(&result, QLatin1Char('A')); break;
      case 'l': Add_Place(&result, QLatin1Char('a')); break;
      case 'A': Add_Place(&result, QLatin1Char('N')); break;
      case 'a': Add_Place(&result, QLatin1Char('n')); break;
      case 'C': Add_Place(&result, QLatin1Char('X')); break;
      case 'c': Add_Place(&result, QLatin1Char('x')); break;
      case ':': Add_Literal(&result, time_separator); break;
      case '/': Add_Literal(&result, date_separator); break;
      case '!': break;  // where blanks of optional places go: Qt keeps them in place
      case '_': Add_Literal(&result, QLatin1Char(' ')); break;
      case '>':
        // The pair cancels case conversion in either order. Case marks take no shown position, so
        // they add nothing to literal_at.
        if (i + 1 < characters.size() && characters[i + 1] == QLatin1Char('<')) {
          result.qt_mask += QLatin1Char('!');
          ++i;
        } else {
          result.qt_mask += QLatin1Char('>');
        }
        break;
      case '<':
        if (i + 1 < characters.size() && characters[i + 1] == QLatin1Char('>')) {
          result.qt_mask += QLatin1Char('!');
          ++i;
        } else {
          result.qt_mask += QLatin1Char('<');
        }
        break;
      case '\\':
        // The extra step skips the escaped character, so it is not read as a mask code; a
        // backslash at the end is dropped.
        if (i + 1 < characters.size()) Add_Literal(&result, characters[++i]);
        break;
      default: Add_Literal(&result, c); break;
    }
  }
  result.qt_mask += QLatin1Char(';');
  result.qt_mask += result.blank;
  return result;
}

QString Masked_Text(const QString& shown, const TEditMask& mask) {
  QString text;
  for (qsizetype i = 0; i < shown.size(); ++i) {
    const bool literal = i < mask.literal_at.size() && mask.literal_at[i];
    if (literal && !mask.keep_literals) continue;
    // With blank "_" and literals kept, "1_.__" becomes "1 .  "; without them the point goes too.
    // A literal that equals the blank character stays as it is.
    text += (!literal && shown[i] == mask.blank) ? QChar(QLatin1Char(' ')) : shown[i];
  }
  return text;
}

}  // namespace zento
