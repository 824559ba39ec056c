/*
 * Fills, compares, copies and frames the packet buffer; every load or copy into a packet goes
 * through the virtual Clear first.
 */
#include "core/frames/base_packeto.h"

#include <algorithm>
#include <cstring>

namespace zento {

void TBase_Packeto::Clear() {
  Bytes.fill(0);
  Bytes[Pos_Empty] = 1;
}

bool TBase_Packeto::Same_Packet(const TBase_Packeto& other) const {
  return std::equal(Bytes.begin() + Pos_X, Bytes.begin() + Pos_W, other.Bytes.begin() + Pos_X) &&
         other.Bytes[Pos_W] == Checksum();
}

QByteArray TBase_Packeto::Frame_Str() const {
  const FrameBytes frame = encodeFrame(Bytes);
  return QByteArray(reinterpret_cast<const char*>(frame.data()), static_cast<qsizetype>(frame.size()));
}

void TBase_Packeto::AssignTo(TBase_Packeto& dest) const {
  // Without this check, Clear would wipe the source before it is copied.
  if (&dest == this) return;
  dest.Clear();
  dest.Bytes = Bytes;
}

FrameCheck TBase_Packeto::loadFrame(const uint8_t* data, std::size_t size) {
  // Decoded into a local buffer, so a bad frame never reaches Bytes.
  PacketBytes received{};
  const FrameCheck check = decodeFrame(data, size, received);
  if (check != FrameCheck::Ok) return check;
  Clear();
  Bytes = received;
  return check;
}

void TBase_Packeto::loadCheckedFrame(const FrameBytes& frame) {
  Clear();
  // Copies 29 bytes, X through W, which sit at the same positions in frame and packet.
  std::memcpy(Bytes.data() + Pos_X, frame.data() + Pos_X, Pos_W + 1 - Pos_X);
  Bytes[Pos_Empty] = 0;
}

}  // namespace zento
