/*
 * Turns the raw bytes of a key card into the pieces a key summary is put together from: debug
 * markup, picture numbers and access names. The card is read through Card_Byte and nothing is kept
 * between calls, so the functions can run in any order. Key_Access_Names returns its names in two
 * lists that fit the two parameters of the access-line builders, which may break the line just
 * before a name of the second list.
 */
#include "keycards/key_summary_logic.h"

#include "core/frames/packeto.h"
#include "core/keys/key_template20.h"
#include "core/routines/text_routines.h"

namespace zento::keycards {

namespace {

QString Summary_Blue() { return Font_Color_Tag(QStringLiteral("clBlue")); }
QString Summary_Black() { return Font_Color_Tag(QStringLiteral("clBlack")); }
QString Summary_Red() { return Font_Color_Tag(QStringLiteral("clRed")); }
QString Summary_Green() { return Font_Color_Tag(QStringLiteral("clGreen")); }

// Counts the data bytes from 1, so n = 1 reads position Pos_D1 itself and n = 20 reads Pos_D1 +
// 19.
uint8_t Card_Byte(const TPacketo& card, int n) { return card.Get_Byte(Pos_D1 + n - 1); }

// One byte of a debug row; masked bytes show as "**".
QString Summary_Row_Byte(const TPacketo& card, int n, bool masked) {
  return masked ? QStringLiteral("**") : QString::asprintf("%.2X", Card_Byte(card, n));
}

QString Summary_Without_Trailing_Comma(QString line) {
  if (line.endsWith(QLatin1Char(','))) line.chop(1);
  return line;
}

// The size counts the commas already in the line but not the one still to follow the name: with 30
// characters in the line a name of 10 stays on it and a name of 11 breaks it. A carriage return
// already present rules out a second one.
bool Summary_Access_Line_Breaks(const QString& line, const QString& name) {
  return line.size() + name.size() > Access_Line_Width && !line.contains(QLatin1Char('\r'));
}

}  // namespace

QString Written_Access_Line(const QStringList& first, const QStringList& second) {
  QString line;
  // The first list is added without a width test, so even an overlong one is not broken before the
  // first name of the second list.
  for (const QString& name : first) line = Join_Str(line, name, QStringLiteral(","));
  for (const QString& name : second) {
    if (Summary_Access_Line_Breaks(line, name)) line += QLatin1Char('\r');
    line = Join_Str(line, name, QStringLiteral(","));
  }
  return Summary_Without_Trailing_Comma(line);
}

QString Read_Access_Line(const QStringList& first, const QStringList& second) {
  QString line;
  // Each name brings its own comma: "A" and "B" grow to "A,B," and the final chop leaves "A,B".
  for (const QString& name : first) line += name + QLatin1Char(',');
  for (const QString& name : second) {
    if (Summary_Access_Line_Breaks(line, name)) line += QLatin1Char('\r');
    line += name + QLatin1Char(',');
  }
  return Summary_Without_Trailing_Comma(line);
}

QString Key_Debug_Rows(const TPacketo& card, bool read_summary) {
  // The hotel code is never shown, nor any secret byte of a programming card; the markers
  // and a customer key's id stay for the technicians.
  const bool programming = Card_Byte(card, 1) == Master_Key_Marker;
  // Byte 1 stays readable on each card because it is the marker that decides the masking. On a
  // programming card bytes 5 to 20 are masked as well, which leaves rows 2 to 5 without a readable
  // byte.
  auto byte = [&](int n) { return Summary_Row_Byte(card, n, (n >= 2 && n <= 4) || (programming && n >= 5)); };
  const QString dash = QStringLiteral("-");
  auto row = [](int n, const QString& bytes) {
    return QStringLiteral("<b>ROW %1</b>: ").arg(n) + bytes + QStringLiteral("<br>");
  };
  QString rows;
  rows += row(1, byte(1) + dash + Summary_Green() + byte(2) + dash + byte(3) + dash + byte(4) + Summary_Black());
  rows += row(2, byte(5) + dash + Summary_Red() + byte(6) + (read_summary ? Summary_Blue() : Summary_Black()) + dash + byte(7) + dash + byte(8));
  rows += row(3, byte(9) + dash + Summary_Red() + byte(10) + dash + byte(11) + dash + byte(12) + Summary_Black());
  rows += row(4, byte(13) + dash + Summary_Blue() + byte(14) + dash + byte(15) + Summary_Black() + dash + byte(16));
  rows += row(5, byte(17) + dash + byte(18) + dash + byte(19) + dash + byte(20));
  return rows;
}

QList<int> Key_Facility_Icons(const TPacketo& card) {
  const uint8_t d20 = Card_Byte(card, 20);
  QList<int> icons;
  // The strip's order decides, not the bit order: D20 = 0x21 has bits 0 and 5 set and gives
  // pictures 9, 8.
  for (const TFacility_Strip_Item& item : Facility_Strip)
    if (d20 >> item.bit & 1) icons << item.picture;
  return icons;
}

// D20 = 0x40 with D19 = 0x05 gives area_names[1] in the first list and area_names[3] and [5] in
// the second.
TKey_Access_Names Key_Access_Names(const TPacketo& card, const QString& automation_word,
                                   const std::array<QString, 6>& area_names) {
  const uint8_t d19 = Card_Byte(card, 19), d20 = Card_Byte(card, 20);
  TKey_Access_Names names;
  if (d20 >> 6 & 1) names.first << area_names[1];
  if (d20 >> 7 & 1) names.first << area_names[2];
  if (d19 >> 0 & 1) names.second << area_names[3];
  if (d19 >> 1 & 1) names.second << area_names[4];
  if (d19 >> 2 & 1) names.second << area_names[5];
  if (d19 >> 3 & 1) names.second << automation_word;
  return names;
}

}  // namespace zento::keycards
