#pragma once
// The content of an installation's programming master key from its three parts, the one
// rule every program that builds it follows (the main station from its settings, the
// workstation from the options the station sends): D1 the marker, D2..D4 the hotel code,
// D5..D12 the programming-card pattern, D13..D20 the master code.

#include <array>
#include <cstdint>

#include "core/frames/packet_keys.h"

namespace zento {

// D1 of the programming master key: the card kind the room controllers know as the
// programming card.
constexpr uint8_t Master_Key_Marker = 0x12;

KeyContent20 Key_Template20_Of(const std::array<uint8_t, 3>& hotel, const std::array<uint8_t, 8>& pattern,
                               const std::array<uint8_t, 8>& master);

}  // namespace zento
