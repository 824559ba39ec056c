#pragma once
// Window styles of the own controls as the form files store them: which scroll bars a
// control may show, and its border.

#include <cstdint>

namespace zento {

enum TScrollStyle : uint8_t { ssNone = 0, ssHorizontal = 1, ssVertical = 2, ssBoth = 3 };
enum TBorderStyle : uint8_t { bsNone = 0, bsSingle = 1 };

}  // namespace zento
