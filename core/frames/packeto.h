#pragma once
// TPacketo: a packet of a room controller, read field by field. The key bytes D1..D20
// carry a key's content (hotel code, BCD number, unique number, access bits); Z1 and Z2
// the kinds of the keys at the internal and external card readers; Z3 and Z4 the alarm
// inputs and output states; T1 and T2 the temperature or the firmware version.
//
// The key kinds of the two readers are decoded once (with the recognition of this
// hotel's staff keys) and kept until the next Clear: callers that load new bytes into a
// packet clear it first, as loadFrame does.
//
// This hotel's code, its master key and its staff come from the packet's look-ups
// (core/frames/packet_keys.h): the ones it was made with, or else the program's.

#include <QByteArray>
#include <QString>

#include <cstdint>

#include "core/frames/base_packeto.h"
#include "core/frames/packet_keys.h"
#include "core/frames/status_bits.h"

namespace zento {

// Key kinds shown by a card reader.
//   1, 2, 3, 9, 10, 11, 12: guest keys of key slots 1..7 (low 3 bits 1, 2, 4, 5, 6, 7, 3)
//   4 maintainer (bit 3), 5 cleaner (bit 4), 6 master (bit 5)
//   7 (bit 6): at the external reader, the balcony door contact
//   8 (bit 7): at the internal reader the local-programming flag, at the external reader
//     the key-code indication
// Staff kinds of a recognised staff key: 1 cleaner, 2 maintainer, 3 other staff.

class TPacketo : public TBase_Packeto {
 public:
  TPacketo() = default;
  // A packet that reads keys with these look-ups (null: the program's); they must outlive
  // the packet and its copies.
  explicit TPacketo(const TPacket_Keys* keys) : Keys_(keys) {}

  // The look-ups this packet reads keys with.
  const TPacket_Keys& Keys() const { return Keys_ ? *Keys_ : Program_Packet_Keys(); }

  void Clear() override;
  // Copies the decoding cache too when dest is a room packet.
  void AssignTo(TBase_Packeto& dest) const override;

  // D1..D20 as 20 bytes.
  QByteArray Get_Key_Str() const;
  // Four data bytes as a 32-bit value, the first byte highest.
  uint32_t Get_D1D4() const { return getWord(Pos_D1); }
  uint32_t Get_D5D8() const { return getWord(Pos_D1 + 4); }
  uint32_t Get_D9D12() const { return getWord(Pos_D1 + 8); }
  uint32_t Get_D13D16() const { return getWord(Pos_D1 + 12); }
  uint32_t Get_D17D20() const { return getWord(Pos_D1 + 16); }
  void Set_D1D4(uint32_t value) { setWord(Pos_D1, value); }
  void Set_D5D8(uint32_t value) { setWord(Pos_D1 + 4, value); }
  void Set_D9D12(uint32_t value) { setWord(Pos_D1 + 8, value); }
  void Set_D13D16(uint32_t value) { setWord(Pos_D1 + 12, value); }
  void Set_D17D20(uint32_t value) { setWord(Pos_D1 + 16, value); }

  // D2..D4 are this hotel's code.
  bool Is_Our_Hotel() const;

  // Z2 without bit 7, which is not part of a key kind.
  uint8_t Get_Z2_Key_Bits() const { return Bytes[Pos_Z2] & Reader_Kind_Bits; }

  // The reader shows a key of kind 1..12.
  bool Z1_Key_Is(int kind) { return readerKeyIs(true, kind); }
  bool Z2_Key_Is(int kind) { return readerKeyIs(false, kind); }

  // A key is at the reader; recognises this hotel's staff keys on the way (cached).
  bool Decode_Z1() { return Z1_Decoded ? Z1_Key_Present : decodeReader(true); }
  bool Decode_Z2() { return Z2_Decoded ? Z2_Key_Present : decodeReader(false); }

  // Input n (1..8) of Z3 or Z4 (core/frames/status_bits.h); false for other n.
  bool Z3_Bit(int n) const { return Status_Bit(Bytes[Pos_Z3], n); }
  bool Z4_Bit(int n) const { return Status_Bit(Bytes[Pos_Z4], n); }

  // D1..D20 are the installation's master key content. The key is the master key when
  // the reader also shows kind 6.
  bool Is_Master_Key_Content() const;

  // The BCD number of D14 (hundreds, low nibble) and D15 (tens, units).
  int Get_Room_Number() const;
  // The key's unique number: D6, D10, D11, D12 from the highest byte down.
  uint32_t Get_Magic_Number() const;
  // Access bits: D19 high byte, D20 low byte.
  uint16_t Get_D19D20() const;
  // Bit n (0..7) of D19 or D20; false for other n.
  bool D19_Bit(int n) const { return byteBit(Bytes[Pos_D1 + 18], n); }
  bool D20_Bit(int n) const { return byteBit(Bytes[Pos_D1 + 19], n); }

  // D1..D20 of both packets are equal.
  bool Same_Key(const TPacketo& other) const;

  // T1 and T2 hold the firmware version, not a temperature.
  bool T_Is_Version() const { return Bytes[Pos_T1] > 239; }
  // Three characters: T1's low nibble, T2's high and low nibbles, each added to '0'.
  QString Get_Version_Str() const;

  // The room temperature with the room's correction offset added. Sets
  // Temperature_Valid and returns it; a value out of range leaves out unchanged.
  bool Get_Temperature(double& out, double offset);

  // D1..D20 as "%.2X " each (for debug windows only: it shows the key's content).
  QString Key_Hex_Str() const;

  // Decoding cache, valid from the first key-kind test until the next Clear; written by
  // the decoding only.
  bool Z2_Decoded = false;
  bool Z2_Key_Present = false;      // any of Z2's low 6 bits, or an own staff key
  uint8_t Z2_Staff_Kind = 0;        // 0, or the staff kind of the recognised staff key
  TStaffRec* Z2_Staff = nullptr;    // the staff member of that key
  bool Z1_Decoded = false;
  bool Z1_Key_Present = false;
  uint8_t Z1_Staff_Kind = 0;
  TStaffRec* Z1_Staff = nullptr;
  bool Temperature_Valid = false;   // the last Get_Temperature found a value in range

 private:
  bool decodeReader(bool internal);
  bool readerKeyIs(bool internal, int kind) {
    const uint8_t reader = Bytes[internal ? Pos_Z1 : Pos_Z2];
    // Kind 8, and the balcony contact at the door, are the reader's bit alone.
    if (kind == 8 || (kind == 7 && !internal)) return (reader >> (kind - 1)) & 1;
    if (kind < 1 || kind > 12) return false;
    if (internal) {
      Decode_Z1();
      return (Z1_Kinds >> kind) & 1;
    }
    Decode_Z2();
    return (Z2_Kinds >> kind) & 1;
  }

  // The kinds 1..12 each reader answers (bit n for kind n), worked out with the
  // decoding: a connection thread asks for many kinds of every frame.
  uint16_t Z1_Kinds = 0;
  uint16_t Z2_Kinds = 0;

  const TPacket_Keys* Keys_ = nullptr;  // null: the program's

  uint32_t getWord(int pos) const;
  void setWord(int pos, uint32_t value);
  static bool byteBit(uint8_t byte, int n) { return n >= 0 && n <= 7 && (byte >> n) & 1; }
};

// Bits of a status byte (Z3 and Z4 and the room's stored copies of them).
constexpr bool Is_Fire_Alarm(uint8_t z3) { return Status_Bit(z3, Z3_FIRE); }
constexpr bool Is_Bath_Bell(uint8_t z3) { return Status_Bit(z3, Z3_BATH); }
constexpr bool Is_Mini_Bar_Alarm(uint8_t z3) { return Status_Bit(z3, Z3_MINI_BAR); }
constexpr bool Is_AMEA_Input(uint8_t z4) { return Status_Bit(z4, Z4_WHEELCHAIR); }
constexpr void Clear_AMEA_Input(uint8_t& z4) { z4 &= static_cast<uint8_t>(~Status_Mask(Z4_WHEELCHAIR)); }

// Rounds up to the next multiple of 0.5, keeping a value within 0.05 above a multiple at
// that multiple: 21.3 -> 21.5, 21.7 -> 22.0, 21.04 -> 21.0, -21.3 -> -21.0.
double Round_Up_Half(double x);

}  // namespace zento
