#pragma once
// The 31-byte frame that room controllers, card encoders and the room PLC speak on every
// link (TCP, the USB encoder links, the PLC): the start byte 0xAA, packet bytes 1..28,
// their sum modulo 256 and the end byte 0xBB. The packet's empty flag (byte 0) never
// travels, and the checksum sent is always computed afresh.
//
// Qt-free and allocation-free on purpose: this is the code that takes bytes straight from
// the wire, and a fuzz target builds it on its own.

#include <array>
#include <cstddef>
#include <cstdint>

namespace zento {

constexpr std::size_t Packet_Size = 30;  // buffer positions 0..29
constexpr std::size_t Frame_Size = 31;
constexpr uint8_t Frame_Start_Byte = 0xAA;
constexpr uint8_t Frame_End_Byte = 0xBB;

// Buffer positions of a packet.
constexpr int Pos_Empty = 0;  // 1 when the packet holds no data
constexpr int Pos_X = 1;      // command byte
constexpr int Pos_Y = 2;      // parameter of the command (the key slot of key commands)
constexpr int Pos_D1 = 3;     // D1..D20 are positions 3..22: Dn is at n + 2
constexpr int Pos_Z1 = 23;    // key kind at the internal card reader
constexpr int Pos_Z2 = 24;    // key kind at the external card reader
constexpr int Pos_Z3 = 25;    // alarm inputs 1..8
constexpr int Pos_Z4 = 26;    // output and signal states 1..8
constexpr int Pos_T1 = 27;    // temperature high byte, or firmware version
constexpr int Pos_T2 = 28;
constexpr int Pos_W = 29;     // checksum as received

using PacketBytes = std::array<uint8_t, Packet_Size>;
using FrameBytes = std::array<uint8_t, Frame_Size>;

// What a received frame is worth.
enum class FrameCheck {
  Ok,
  Bad_Length,    // not 31 bytes
  Bad_Start,     // first byte is not 0xAA
  Bad_End,       // last byte is not 0xBB
  Bad_Checksum,  // byte 29 is not the sum of bytes 1..28
};

// The sum of packet bytes 1..28 modulo 256.
uint8_t packetChecksum(const PacketBytes& packet);

// The frame of a packet, with its checksum computed from bytes 1..28.
FrameBytes encodeFrame(const PacketBytes& packet);

// What a received frame is worth, without taking its bytes anywhere.
FrameCheck checkFrame(const uint8_t* data, std::size_t size);

// Checks a received frame and, when it is sound, puts its bytes 1..28 and its checksum
// into packet positions 1..29 and marks the packet as holding data (position 0 = 0).
// A bad frame leaves the packet as it was.
FrameCheck decodeFrame(const uint8_t* data, std::size_t size, PacketBytes& packet);

}  // namespace zento
