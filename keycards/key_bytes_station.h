#pragma once
// The main station's key bytes: those of keycards/key_bytes.h with the hotel code of its
// settings (HOTEL1..3) and its programming master key (Master_Key_Template()).

#include "keycards/key_bytes.h"

namespace zento::keycards {

KeyContent20 Compose_Key_Bytes(const TKey_Bytes_Job& job);
KeyContent20 Compose_Copy_Key_Bytes(uint32_t copied_id, int32_t access_mask, int persons);

}  // namespace zento::keycards
