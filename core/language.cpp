#include "core/language.h"

namespace zento {

namespace {

struct TLangRow {
  int entry;
  const char* en;
  const char* el;
  const char* de;
};

// Entry number, English, Greek, German.
constexpr TLangRow Lang_Rows[] = {
    {9, "ROOM", "ΔΩΜΑΤΙΟ", "ZIMMER"},
    {10, "AUTOMATION", "ΑΥΤΟΜΑΤΙΣΜΟΣ", "AUTOMATISMUS"},
    {11, "MAIN DOOR", "ΕΙΣΟΔΟΣ", "EINGANG"},
};

enum class Column { EN, EL, DE };

TLang_Table Build_Table(Column column) {
  TLang_Table table;
  for (const TLangRow& row : Lang_Rows) {
    const char* text = column == Column::EN ? row.en : column == Column::EL ? row.el : row.de;
    table[row.entry] = QString::fromUtf8(text);
  }
  return table;
}

void Refresh_Kind_Words() {
  Kind_Words = {Lang_Table[LANG_ROOM],      QStringLiteral("QUARLEN"),
                Lang_Table[LANG_AUTOMATION], QStringLiteral("PARKING"),
                Lang_Table[LANG_MAIN_DOOR],  QStringLiteral("ACCESS1"),
                QStringLiteral("ACCESS2"),   QStringLiteral("ACCESS3"),
                QStringLiteral("ACCESS4"),   QStringLiteral("SHOP")};
}

}  // namespace

uint8_t Language_Index = LANG_ENGLISH;

const TLang_Table Lang_Table_EN = Build_Table(Column::EN);
const TLang_Table Lang_Table_EL = Build_Table(Column::EL);
const TLang_Table Lang_Table_DE = Build_Table(Column::DE);
TLang_Table Lang_Table = Lang_Table_EN;

std::array<QString, Kind_Word_Count> Kind_Words;

const TLang_Table& Lang_Table_Of(int language) {
  if (language == LANG_ENGLISH) return Lang_Table_EN;
  if (language == LANG_GERMAN) return Lang_Table_DE;
  return Lang_Table_EL;
}

void Set_Language(int language) {
  const bool english_or_german = language == LANG_ENGLISH || language == LANG_GERMAN;
  Language_Index = english_or_german ? static_cast<uint8_t>(language) : uint8_t{LANG_GREEK};
  Lang_Table = Lang_Table_Of(Language_Index);
  Refresh_Kind_Words();
}

}  // namespace zento
