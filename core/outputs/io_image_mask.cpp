/*
 * Maps output kinds to picture numbers and packs a record's nine outputs into one integer, four
 * bits or one bit each.
 */
#include "core/outputs/io_image_mask.h"

#include "core/rooms/room.h"

namespace zento {

int IO_Kind_Image_Index(int kind, int thermo_kind, int device_kind) {
  switch (kind) {
    case 1: return 1;
    case 2: return 3;
    case 3: return thermo_kind == 1 ? 6 : 4;
    case 4: return 5;
    case 5: return 7;
    case 6: return 8;
    case 7: return device_kind != 0 ? 3 : 8;
    case 8: return 9;
    default: return 0;
  }
}

int IO_Kind_Image_Index2(int kind, int thermo_kind, int device_kind) {
  return IO_Kind_Image_Index(kind, thermo_kind, device_kind);
}

uint64_t IO_Image_Mask64(const TRoom* room) {
  if (!room) return 0;
  uint64_t mask = 0;
  for (int n = 1; n <= IO_Count; ++n) {
    const TIO_Channel& io = room->IO[n - 1];
    // The value is widened to 64 bits before the shift because output 9 lands in bits 32..35. A
    // kind 3 output with thermostat kind 1 has picture 6; as output 2 it adds 6 << 4 = 0x60.
    const auto image = static_cast<uint64_t>(
        IO_Kind_Image_Index(io.IO_KIND, io.IO_THERMO_KIND, room->XPORT_TYPE) & 0x0F);
    mask |= image << (4 * (n - 1));
  }
  return mask;
}

uint16_t Bools9_To_Mask(const std::array<uint8_t, 9>& values) {
  uint16_t mask = 0;
  for (int n = 1; n <= 9; ++n)
    if (values[n - 1] != 0) mask |= static_cast<uint16_t>(1u << (n - 1));
  return mask;
}

}  // namespace zento
