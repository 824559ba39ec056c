#pragma once
// The room controller's side of the 31-byte frame, for the simulated peers: start byte
// 0xAA, X command, Y parameter, D1..D20, Z1..Z4, T1, T2, the 8-bit sum of those 28
// bytes, end byte 0xBB.
//
// Written apart from the station's frame routines on purpose: a fault in one is then
// not mirrored in the other, and a test over the wire catches it.

#include <QByteArray>

#include <array>
#include <cstdint>
#include <optional>

namespace zento::testkit {

// Command bytes the simulated controller knows by name.
enum : uint8_t {
  Sim_Write_Key = 100,
  Sim_Status = 101,
  Sim_Clear_Keys = 102,
  Sim_Open_Door = 105,
  Sim_Dirty = 107,
  Sim_Save_Id = 112,
  Sim_Stop_Need_Service = 114,
  Sim_Make_My_Room = 116,
  Sim_Plc_Read = 220,
  Sim_Plc_Write = 221,
};

constexpr int Sim_Frame_Size = 31;

// The 28 bytes between start byte and checksum.
struct SimPacket {
  uint8_t x = 0;                // command
  uint8_t y = 0;                // parameter
  std::array<uint8_t, 20> d{};  // D1..D20: d[0] is D1
  uint8_t z1 = 0;               // internal card reader
  uint8_t z2 = 0;               // external card reader
  uint8_t z3 = 0;               // alarm inputs (bit 0 fire)
  uint8_t z4 = 0;               // output and signal states
  uint8_t t1 = 0;               // temperature high byte, or firmware version
  uint8_t t2 = 0;

  friend bool operator==(const SimPacket&, const SimPacket&) = default;

  // A status report (X 101), everything else 0.
  static SimPacket status() { return command(Sim_Status, 0); }
  static SimPacket command(uint8_t x, uint8_t y) {
    SimPacket p;
    p.x = x;
    p.y = y;
    return p;
  }

  // The raw temperature value T1 * 256 + T2 (the station reads 6..349 as valid).
  void setTemperatureRaw(uint16_t value) {
    t1 = static_cast<uint8_t>(value >> 8);
    t2 = static_cast<uint8_t>(value & 0xFF);
  }
  // A firmware version of three digits 0..9 in place of the temperature (T1 above 239).
  void setVersion(uint8_t first, uint8_t second, uint8_t third) {
    t1 = static_cast<uint8_t>(0xF0 | (first & 0x0F));
    t2 = static_cast<uint8_t>(((second & 0x0F) << 4) | (third & 0x0F));
  }
};

// The 8-bit sum of the 28 packet bytes.
uint8_t simChecksum(const SimPacket& packet);

// The 31 bytes of a sound frame.
QByteArray simFrame(const SimPacket& packet);
// The same frame with its checksum one too high.
QByteArray simFrameWithBadChecksum(const SimPacket& packet);
// The same frame with another end byte than 0xBB.
QByteArray simFrameWithBadEnd(const SimPacket& packet);

// The packet of 31 bytes that form a sound frame; nothing for anything else.
std::optional<SimPacket> simParseFrame(const QByteArray& frame);

// Takes frames out of a byte stream: bytes before a start byte are dropped, a start
// byte without a sound frame behind it is dropped on its own, an incomplete frame waits.
class SimFrameReader {
 public:
  void append(const QByteArray& bytes) { buffer_ += bytes; }
  std::optional<SimPacket> next();
  int droppedBytes() const { return dropped_; }
  int pendingBytes() const { return static_cast<int>(buffer_.size()); }

 private:
  QByteArray buffer_;
  int dropped_ = 0;
};

}  // namespace zento::testkit
