/*
 * Folds two bits into one code; neither bit set gives 3 for keys, 0 for magnets.
 */
#include "core/edits/room_image.h"

namespace zento {

uint8_t Key_Kind_Of_Bits(bool a, bool b) {
  if (a && b) return 2;
  if (b) return 1;
  if (!a) return 3;
  return 0;
}

uint8_t Magnet_Kind_Of_Bits(bool first, bool second) {
  if (first && second) return 3;
  if (first) return 1;
  return second ? 2 : 0;
}

}  // namespace zento
