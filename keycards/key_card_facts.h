#pragma once
// What the 20 key bytes D1..D20 of a card say, decoded once for every window that shows
// a card (the key card popup, the summaries of the key wizards): whether it is the
// installation's master key, the key id, the key class, the hotel code, the special
// kinds, the persons, the facility pictures and the access names, and the room whose slot
// holds the key.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "keycards/key_summary_logic.h"

namespace zento {
class TPacketo;
struct TRoom;
struct TStaffRec;
}  // namespace zento

namespace zento::keycards {

// Key classes (D16 low nibble); other values are customer keys.
constexpr uint8_t Key_Class_Network = 0x0D;
constexpr uint8_t Key_Class_Maintainer = 0x0E;
constexpr uint8_t Key_Class_Cleaner = 0x0F;
// Staff kinds (TStaffRec::KIND).
constexpr int Staff_Kind_Cleaner = 1, Staff_Kind_Maintainer = 2;

struct TKey_Card_Facts {
  bool master = false;             // D1..D20 equal the installation's master key template
  bool programming_card = false;   // D1 is the programming card's marker
  uint32_t key_id = 0;             // D6, D10, D11, D12
  uint8_t key_class = 0;           // D16 low nibble
  bool our_hotel = false;          // D2..D4 are this installation's hotel code
  bool automation_access = false;  // D7 = D8 = 0x80
  bool shop_employee = false;      // D7 = D8 = 0xC0
  int staff_number = 0;            // BCD D14, D15: a staff key's member
  uint8_t persons = 0;             // D18 high nibble

  bool Staff_Key() const {
    return key_class == Key_Class_Network || key_class == Key_Class_Maintainer || key_class == Key_Class_Cleaner;
  }
  bool Special() const { return automation_access || shop_employee; }
};
TKey_Card_Facts Key_Card_Facts_Of(const TPacketo& card);

// Byte Dn (1..20) of the card.
uint8_t Key_Byte(const TPacketo& card, int n);

// The room number of D7, D8 and D16's high nibble ("0102" + "3"), for a key that carries
// one (D7 or D8 not 0); "" otherwise.
QString Key_Room_Number_Text(const TPacketo& card);

// A network-access key of this installation whose key id is the member's network key.
bool Network_Key_Valid(const TKey_Card_Facts& facts, const TStaffRec* staff);

// The person picture (IMG_24) of a staff key: cleaner 2, supervisor 32, maintainer 3.
int Cleaner_Picture(const TStaffRec* staff);
// The staff kind picture of a member: 32 supervisor or 2 for a cleaner, 3 for a
// maintainer; -1 for another kind or none.
int Staff_Kind_Picture(const TStaffRec* staff);

// The access names of a card with the settings' area names (Key_Access_Names of
// keycards/key_summary_logic.h).
TKey_Access_Names Key_Access_Names(const TPacketo& card, const QString& automation_word);

// The room (guest room) whose own slot holds the key id, or its family room when that is
// let; none for key id 0.
TRoom* Key_Owner_Room(uint32_t key_id);
// The first slot 1..7 of the room that gives the key id (its own key id or its pending
// package's); 0 none. from_package: the slot's own key id is not the key id.
int Key_Slot_Of_Room(const TRoom* room, uint32_t key_id, bool* from_package = nullptr);

}  // namespace zento::keycards
