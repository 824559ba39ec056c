#pragma once
// The user-interface language and the text tables every window reads.
//
// Three tables of Lang_Table_Size texts, one per language, share their entry numbers;
// Set_Language copies one of them into the active table Lang_Table. Entries not yet
// filled are empty texts.

#include <QString>

#include <array>
#include <cstdint>

namespace zento {

constexpr int Lang_Table_Size = 124;
using TLang_Table = std::array<QString, Lang_Table_Size>;

enum : uint8_t { LANG_ENGLISH = 0, LANG_GREEK = 1, LANG_GERMAN = 2 };

// Entry numbers used by name.
enum : int { LANG_ROOM = 9, LANG_AUTOMATION = 10, LANG_MAIN_DOOR = 11 };

// The language in use: 0 English, 1 Greek, 2 German. The program starts in English.
extern uint8_t Language_Index;

extern const TLang_Table Lang_Table_EN;
extern const TLang_Table Lang_Table_EL;
extern const TLang_Table Lang_Table_DE;
// The active table: a copy of the table of Language_Index.
extern TLang_Table Lang_Table;

// The table of a language (0 English, 2 German, any other value Greek).
const TLang_Table& Lang_Table_Of(int language);

// The device-kind words, by XPORT_TYPE 0..9; kinds 0, 2 and 4 follow the active language.
constexpr int Kind_Word_Count = 10;
extern std::array<QString, Kind_Word_Count> Kind_Words;

// Makes language the one in use (any value other than 0 and 2 selects Greek) and
// refreshes the texts that follow it.
void Set_Language(int language);

}  // namespace zento
