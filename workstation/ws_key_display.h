#pragma once
// What a key card says, over the workstation's model: the key card popup's view of a card
// laid on the desk's encoder, the read-key wizard's key display and the write-key
// wizard's summary of the key just written. The owner of a key (room, sharer, staff
// member, arrival customer) is looked up in the lists the station pushed; a card whose
// hotel code is not this hotel's is shown as invalid. No widgets.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "core/frames/packeto.h"
#include "keycards/key_card_logic.h"
#include "keycards/key_summary_logic.h"

namespace zento::ws {

struct TRoom;

// The decoded key bytes D1..D20 of a card.
struct TWs_Card_Facts {
  bool master = false;       // the hotel's master-key template (only once record 3 brought one)
  bool our_hotel = false;    // D2..D4 are HOTEL1..HOTEL3
  uint32_t magic = 0;        // D6, D10, D11, D12
  uint8_t key_class = 0;     // D16 low nibble: 0x0D network, 0x0E maintainer, 0x0F maid
  uint8_t d7 = 0, d8 = 0;
  uint8_t letter = 0;        // D16 high nibble
  int staff_number = 0;      // BCD in D14 (hundreds, low nibble) and D15
  int persons = 0;           // D18 high nibble
  bool Access_Key() const { return d7 == 0x80 && d8 == 0x80; }
  bool Shop_Key() const { return d7 == 0xC0 && d8 == 0xC0; }
};
TWs_Card_Facts Ws_Card_Facts(const TPacketo& card);

// Byte Dn (1..20).
uint8_t Ws_Key_Byte(const TPacketo& card, int n);
// D7 and D8 as two-digit hex and the letter (D16's high nibble, nothing for 0); "" when
// D7 and D8 are 0.
QString Ws_Key_Room_Text(const TPacketo& card);

// The facility icons of the access bits (main door, parking, air condition, breakfast,
// lunch, dinner) and the names of bits 6..11 (areas 1-4 and the shop: the kind names of
// device kinds 5..9; "automation access").
QList<int> Ws_Facility_Icons(const TPacketo& card);
keycards::TKey_Access_Names Ws_Access_Names(const TPacketo& card, int language);

// The key card popup's view (0 English, 1 Greek, 2 German).
keycards::TKey_Card_View Ws_Fill_Key_Card(const TPacketo& card, int language);

// The read-key wizard's key display (appended to its Label1 after "Key data in ...").
keycards::TKey_Summary Ws_Read_Key_Display(const TPacketo& card, int language);

// The write-key wizard's summary of code 14.
struct TWs_Written_Context {
  bool arrival_mode = false;
  bool clone_mode = false;
  int slot = 0;                 // the caller's slot (arrival and clone mode)
  const TRoom* room = nullptr;  // the selected room
  bool copying = false;         // CloneKey_Check
  int copy_marker = -1;         // the copy picture while copying
};
keycards::TKey_Summary Ws_Written_Key_Summary(const TPacketo& card, const TWs_Written_Context& context, int language);

// The texts both wizards and the popup share, in the language.
QString Ws_Key_Text(const char* name, int language);

}  // namespace zento::ws
