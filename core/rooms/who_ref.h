#pragma once
// Who_Ref: the workstation on whose behalf a change was made, so that the pushes to the
// workstations can tell the others. (0, 0) is a change made at the main station itself,
// which goes to every ready workstation.

#include <cstdint>

namespace zento {

struct Who_Ref {
  uint32_t IP = 0;    // IPv4 address, first octet in the high byte
  uint16_t PORT = 0;  // TCP port of the workstation's connection

  friend bool operator==(const Who_Ref&, const Who_Ref&) = default;
};

inline void Make_Who_Ref(uint32_t address, uint16_t port, Who_Ref& out) {
  out.IP = address;
  out.PORT = port;
}

inline Who_Ref Make_Who_Ref(uint32_t address, uint16_t port) { return Who_Ref{address, port}; }

// The reference of a change made at the main station: every workstation hears of it.
inline bool Is_Main_Station_Ref(const Who_Ref& who) { return who.IP == 0 && who.PORT == 0; }

}  // namespace zento
