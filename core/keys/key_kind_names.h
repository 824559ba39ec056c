#pragma once
// The names of the key kinds 0..12 in the three languages (English, Greek, German), and a
// 14th entry for a device. The write-key wizard writes the names of the seven customer
// slot kinds every time it is prepared (the reserved slot is the emergency key); every
// other reader sees those names from then on. Main thread.

#include <QString>

#include <array>

namespace zento {

constexpr int Key_Kind_Name_Count = 14;
constexpr int Key_Kind_Device_Entry = 13;

using TKey_Kind_Name = std::array<QString, 3>;
extern std::array<TKey_Kind_Name, Key_Kind_Name_Count> Key_Kind_Names;

// The kind's name in the language (0 English, 1 Greek, 2 German; another value English);
// "" for a kind outside 0..13.
QString Key_Kind_Name(int kind, int language);

// The seven slot kinds get their names: the reserved slot's kind "Εmergency Key" (the
// first letter a Greek capital Epsilon), every other slot n "Customer Key n".
void Name_Slot_Key_Kinds();

// Back to the names at start (tests).
void Reset_Key_Kind_Names();

}  // namespace zento
