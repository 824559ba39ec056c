#pragma once
// What the main station's key card popup shows for a card: the rooms and the staff of its
// live model, an arrival-list entry through the data module.

#include "keycards/key_card_logic.h"

namespace zento {
class TPacketo;
}

namespace zento::keycards {

// Fills the view for the card (D1..D20 of the packet) in the language. The rooms and the
// staff come from the main lists; an arrival-list entry from the lookup.
TKey_Card_View Fill_Card(const TPacketo& card, int language, const TArrival_Lookup& arrival_lookup);

// The arrival-list look-up of the data module (nothing while the database is not
// connected).
TArrival_Lookup Data_Module_Arrival_Lookup();

// The main station's fill of the key card popup: Fill_Card with the data module's
// arrival list, the key id shown while the debug panel is.
TKey_Card_View Station_Key_Card_Fill(const TPacketo& card, int language);

}  // namespace zento::keycards
