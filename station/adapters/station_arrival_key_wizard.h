#pragma once
// The key wizard of the arriving groups window (people/services/arrival_key_wizard.h): the
// station's write-key wizard for an arrival customer and its copy mode, while key writers
// are attached to the key card windows; no wizard opens otherwise. Main thread.

#include "people/services/arrival_key_wizard.h"

namespace zento {

class TStation_Key_Card_Windows;

class TStation_Arrival_Key_Wizard final : public TArrivalKeyWizardService {
 public:
  explicit TStation_Arrival_Key_Wizard(TStation_Key_Card_Windows& windows) : windows_(windows) {}

  bool Show_Key_Write_Wizard_For_Customer(int32_t room_aa, int persons, int slot, int32_t cust_aa, uint32_t& key_id,
                                          int32_t& key_word) override;
  bool Show_Clone_Key_Wizard(int persons, int slot, uint32_t key_id, int32_t key_word) override;

 private:
  TStation_Key_Card_Windows& windows_;
};

}  // namespace zento
