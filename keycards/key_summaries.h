#pragma once
// The summary of a key card that the main station's key wizards show under their page
// heading: the written-key summary of the write-key wizard (owner and room from the
// wizard's choices) and the read-key summary of the read-key wizard (owner looked up in
// the rooms, their PMS guests, the staff and the arrival list; keys that are not this
// installation's marked invalid). Both are markup for the HTML label and the pictures
// beside it (keycards/key_summary_logic.h). In debug mode they show the key bytes, with
// the hotel code and a programming card's secret bytes masked; the master key is only
// named. No widgets.

#include "keycards/key_card_logic.h"
#include "keycards/key_summary_logic.h"

namespace zento {
class TPacketo;
struct TRoom;
}  // namespace zento

namespace zento::keycards {

// The written-key summary's view of the wizard.
enum class TWrite_Mode { Plain, Customer, Clone };
struct TWritten_Key_Context {
  TWrite_Mode mode = TWrite_Mode::Plain;
  int slot = 0;                 // the given key slot (customer and clone mode)
  const TRoom* room = nullptr;  // the chosen room
  bool clone_check = false;     // CloneKey_Check ticked
};

TKey_Summary Written_Key_Summary(const TPacketo& card, const TWritten_Key_Context& context, int language,
                                 bool debug_mode);
TKey_Summary Read_Key_Summary(const TPacketo& card, int language, bool debug_mode,
                              const TArrival_Lookup& arrival_lookup);

}  // namespace zento::keycards
