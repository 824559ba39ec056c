#pragma once
// Words for the person a key belongs to and for the key slots, in a given language
// (0 English, 1 Greek, 2 German), as event texts and key lists show them.

#include <QString>

namespace zento {

// 1 "customer", 2 "cleaner", 3 "maintainer" in the language (empty for another
// language), 4 "master" in every language, 5 "staff" ("υπάλληλος", "Personal"); empty
// for another kind or language.
QString Person_Kind_Word(int kind, int language);

// Positions 0..6: the customer word and " 1".." 7"; 7: " *"; any other position " ".
QString Key_Slot_Label(int position, int language);

}  // namespace zento
