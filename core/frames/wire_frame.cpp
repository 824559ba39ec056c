/*
 * Builds and checks the wire frame around a packet; both directions share one byte sum, and
 * decoding copies only after checkFrame succeeds.
 */
#include "core/frames/wire_frame.h"

namespace zento {

namespace {

uint8_t sumOfBytes(const uint8_t* bytes, std::size_t count) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += bytes[i];
  // The cast keeps the low 8 bits: 200 + 100 = 300 gives 44.
  return static_cast<uint8_t>(sum);
}

}  // namespace

uint8_t packetChecksum(const PacketBytes& packet) {
  return sumOfBytes(packet.data() + Pos_X, Pos_W - Pos_X);
}

FrameBytes encodeFrame(const PacketBytes& packet) {
  FrameBytes frame;
  frame[0] = Frame_Start_Byte;
  for (int pos = Pos_X; pos < Pos_W; ++pos) frame[pos] = packet[pos];
  frame[Pos_W] = packetChecksum(packet);
  frame[Frame_Size - 1] = Frame_End_Byte;
  return frame;
}

FrameCheck checkFrame(const uint8_t* data, std::size_t size) {
  // Length is tested first because the later tests read up to byte 30.
  if (data == nullptr || size != Frame_Size) return FrameCheck::Bad_Length;
  if (data[0] != Frame_Start_Byte) return FrameCheck::Bad_Start;
  if (data[Frame_Size - 1] != Frame_End_Byte) return FrameCheck::Bad_End;
  if (sumOfBytes(data + Pos_X, Pos_W - Pos_X) != data[Pos_W]) return FrameCheck::Bad_Checksum;
  return FrameCheck::Ok;
}

FrameCheck decodeFrame(const uint8_t* data, std::size_t size, PacketBytes& packet) {
  if (const FrameCheck check = checkFrame(data, size); check != FrameCheck::Ok) return check;
  packet[Pos_Empty] = 0;
  // Frame and packet positions coincide, so nothing is shifted; the range includes the received
  // checksum at 29.
  for (int pos = Pos_X; pos <= Pos_W; ++pos) packet[pos] = data[pos];
  return FrameCheck::Ok;
}

}  // namespace zento
