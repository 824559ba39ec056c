#pragma once
// The key-writing wizard as the arriving groups window asks for it: a prepared key written
// for an arrival customer, and a copy of one written. The station installs the one that
// forwards to its key wizards (keycards/wizards/key_wizards.h); tests install their own.
// Without one installed no wizard opens and no key is written. Main thread.

#include <cstdint>

#include "core/services/service_slot.h"

namespace zento {

class TArrivalKeyWizardService {
 public:
  virtual ~TArrivalKeyWizardService() = default;
  // The wizard for the customer's key in slot 1..7 (the room by its AA, none below 1):
  // true with the written key's id and its access word when a key was written.
  virtual bool Show_Key_Write_Wizard_For_Customer(int32_t room_aa, int persons, int slot, int32_t cust_aa,
                                                  uint32_t& key_id, int32_t& key_word) = 0;
  // A copy of the prepared key of the slot.
  virtual bool Show_Clone_Key_Wizard(int persons, int slot, uint32_t key_id, int32_t key_word) = 0;
};

class TNo_Arrival_Key_Wizard final : public TArrivalKeyWizardService {
 public:
  bool Show_Key_Write_Wizard_For_Customer(int32_t, int, int, int32_t, uint32_t&, int32_t&) override { return false; }
  bool Show_Clone_Key_Wizard(int, int, uint32_t, int32_t) override { return false; }
};

inline TArrivalKeyWizardService& Arrival_Key_Wizard() {
  return Installed_Or<TArrivalKeyWizardService, TNo_Arrival_Key_Wizard>();
}

}  // namespace zento
