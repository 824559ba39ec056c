#pragma once
// Putting an arrival customer's prepared keys into a room's key slots: each key goes into
// one slot of the room and the same slot of its twin and of every family member, as a
// package for the controller (a family room takes the key id itself), and is shared with
// the extra rooms its ARRIVAL_SI_KEYS rows name. Main thread.

#include <QByteArray>

#include <array>
#include <cstdint>
#include <vector>

#include "database/arrival_rows.h"

namespace zento {

struct TRoom;

// One prepared key: its 20 card bytes (D1..D20) from the five words, its key id and its
// access word (D19, D20).
struct TPrepared_Key {
  int Number = 0;  // 1..7
  QByteArray Content;
  int32_t Key_Id = 0;
  uint16_t Access_Word = 0;
  uint8_t D19() const { return static_cast<uint8_t>(Access_Word >> 8); }
  uint8_t D20() const { return static_cast<uint8_t>(Access_Word & 0xFF); }
};

// The keys with data (a word not 0), in key order.
std::vector<TPrepared_Key> Prepared_Keys_Of(const TArrival_Cust_Stored& row);
int Keys_With_Id(const std::vector<TPrepared_Key>& keys);

// The room's slots taken before the first key: a PMS guest's key needs a slot without a
// key id or a local key, a hand-entered customer's a slot without a key id.
enum class TPlacement { PMS, Hand_Entered, Hand_Entered_On_Hold };
std::array<bool, 7> Used_Slots(const TRoom* room, TPlacement placement);
int Free_Slots(const std::array<bool, 7>& used);

// Places the keys in order into the lowest unused slots, marking them used. The PMS
// placement answers false as soon as a key finds no slot (the keys placed stay); the
// hand-entered ones skip such a key. Hand_Entered releases the slot's own shared key
// first and sets a family room's access flags from D19 and D20; Hand_Entered_On_Hold
// releases nothing and gives the family room's slot the access word as its flags.
bool Place_Prepared_Keys(TRoom* room, const std::vector<TPrepared_Key>& keys, TPlacement placement,
                         std::array<bool, 7>& used);

}  // namespace zento
