#pragma once
// The wanted states of a room module's outputs 1..9 (index 0 = output 1), as the output
// rules, the operator's switches and the workstations ask for them: 0 off, 1 on, 2 keep
// (not sent). The I/O state datagram (devicelink/outputs/io_state_datagram.h) carries them.

#include <array>
#include <cstdint>

namespace zento {

enum : int32_t { IO_WANT_OFF = 0, IO_WANT_ON = 1, IO_WANT_KEEP = 2 };
using TIO_States = std::array<int32_t, 9>;

}  // namespace zento
