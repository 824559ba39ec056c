/*
 * Builds the 20-byte key content from its arguments alone, with no shared state.
 */
#include "core/keys/key_template20.h"

namespace zento {

KeyContent20 Key_Template20_Of(const std::array<uint8_t, 3>& hotel, const std::array<uint8_t, 8>& pattern,
                               const std::array<uint8_t, 8>& master) {
  KeyContent20 content{};
  content[0] = Master_Key_Marker;
  // Offsets count from 0: 1 + 3 + 8 + 8 bytes fill all 20.
  for (int i = 0; i < 3; ++i) content[1 + i] = hotel[i];
  for (int i = 0; i < 8; ++i) content[4 + i] = pattern[i];
  for (int i = 0; i < 8; ++i) content[12 + i] = master[i];
  return content;
}

}  // namespace zento
