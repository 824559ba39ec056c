/*
 * Supplies this station's hotel code and master key content to the general composers; a copy needs
 * no master, being a customer key.
 */
#include "keycards/key_bytes_station.h"

#include "core/keys/key_template.h"
#include "core/settings.h"

namespace zento::keycards {

KeyContent20 Compose_Key_Bytes(const TKey_Bytes_Job& job) {
  return Compose_Key_Bytes(job, Settings.HOTEL, Master_Key_Template());
}

KeyContent20 Compose_Copy_Key_Bytes(uint32_t copied_id, int32_t access_mask, int persons) {
  return Compose_Copy_Key_Bytes(copied_id, access_mask, persons, Settings.HOTEL);
}

}  // namespace zento::keycards
