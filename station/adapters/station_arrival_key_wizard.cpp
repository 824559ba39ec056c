/*
 * Passes the two key requests of the arriving groups window on to the station's wizards, asking
 * the key card windows for them at each call, so nothing is kept that could go stale.
 */
#include "station/adapters/station_arrival_key_wizard.h"

#include "keycards/wizards/key_wizards.h"
#include "station/adapters/station_key_card_windows.h"

namespace zento {

// With no wizards the result is false and key_id and key_word keep the caller's values.
bool TStation_Arrival_Key_Wizard::Show_Key_Write_Wizard_For_Customer(int32_t room_aa, int persons, int slot,
                                                                     int32_t cust_aa, uint32_t& key_id,
                                                                     int32_t& key_word) {
  keycards::TKey_Wizards* wizards = windows_.Key_Wizards();
  return wizards && wizards->Show_Key_Write_Wizard_For_Customer(room_aa, persons, slot, cust_aa, key_id, key_word);
}

bool TStation_Arrival_Key_Wizard::Show_Clone_Key_Wizard(int persons, int slot, uint32_t key_id, int32_t key_word) {
  keycards::TKey_Wizards* wizards = windows_.Key_Wizards();
  return wizards && wizards->Show_Clone_Key_Wizard(persons, slot, key_id, key_word);
}

}  // namespace zento
