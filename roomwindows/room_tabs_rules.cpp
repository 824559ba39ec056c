/*
 * Picks the lowest checked radio; the fourth is not read.
 */
#include "roomwindows/room_tabs_rules.h"

namespace zento {

int Copy_Category_Of(const std::array<bool, 4>& radios) {
  for (int i = 0; i < 3; ++i)
    if (radios[static_cast<std::size_t>(i)]) return i + 1;
  return 4;
}

}  // namespace zento
