#include "core/room.h"

namespace zento {

TRoom::TRoom() = default;
TRoom::~TRoom() = default;

}  // namespace zento
