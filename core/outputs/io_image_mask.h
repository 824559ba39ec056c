#pragma once
// The pictures of the output kinds in the grids, and the packed forms of the outputs
// that the workstations receive.

#include <array>
#include <cstdint>

namespace zento {

struct TRoom;

// The picture of an output kind: 1 -> 1, 2 -> 3, 3 -> 6 for thermostat kind 1 else 4,
// 4 -> 5, 5 -> 7, 6 -> 8, 7 -> 3 on a device (device kind not 0) else 8, 8 -> 9, any
// other kind 0. The second is the same routine under the main window's name.
int IO_Kind_Image_Index(int kind, int thermo_kind, int device_kind);
int IO_Kind_Image_Index2(int kind, int thermo_kind, int device_kind);

// The nine pictures of the record's outputs, 4 bits each: output n in bits
// 4(n-1)..4(n-1)+3. 0 for no record.
uint64_t IO_Image_Mask64(const TRoom* room);

// Bit n-1 set for each non-zero byte n.
uint16_t Bools9_To_Mask(const std::array<uint8_t, 9>& values);

}  // namespace zento
