/*
 * Builds the 20 content bytes of a card as a plain array and, in a separate step, loads them into
 * an encoder packet. Both composers start from the same base of markers, hotel code and access
 * bits, then fill in the bytes that depend on the key. Nothing is kept between calls: hotel code
 * and master content come in as arguments.
 */
#include "keycards/key_bytes.h"

#include "keycards/key_kinds.h"

namespace zento::keycards {

namespace {

// Content positions: index i is D(i + 1).
constexpr int D1 = 0, D2 = 1, D5 = 4, D6 = 5, D7 = 6, D8 = 7, D9 = 8, D10 = 9, D11 = 10,
              D12 = 11, D13 = 12, D14 = 13, D15 = 14, D16 = 15, D17 = 16, D18 = 17, D19 = 18,
              D20 = 19;

// Markers, hotel code and access bits shared by every kind but the programming master.
KeyContent20 Base_Bytes(int32_t access_mask, const THotel_Code& hotel) {
  KeyContent20 d{};
  d[D1] = 0xB1;
  for (int i = 0; i < 3; ++i) d[D2 + i] = hotel[i];
  d[D5] = 0xB2;
  d[D9] = 0xB3;
  d[D13] = 0xB4;
  d[D17] = 0xB5;
  // The mask is split low byte first: 0xA35 gives D20 = 0x35 and D19 = 0x0A. Bits above the
  // twelfth are dropped.
  d[D20] = static_cast<uint8_t>(access_mask & 0xFF);
  d[D19] = static_cast<uint8_t>((access_mask >> 8) & 0x0F);
  return d;
}

void Put_Key_Id(KeyContent20& d, uint32_t key_id) {
  // The id is not contiguous, because the marker in D9 lies between its bytes: 0x12345678 puts
  // 0x12 in D6 and 0x34, 0x56, 0x78 in D10 to D12.
  d[D6] = static_cast<uint8_t>(key_id >> 24);
  d[D10] = static_cast<uint8_t>(key_id >> 16);
  d[D11] = static_cast<uint8_t>(key_id >> 8);
  d[D12] = static_cast<uint8_t>(key_id);
}

// A staff member's number as BCD: the hundreds digit, and the tens and units.
uint8_t Hundreds_BCD(int32_t number) { return number < 0 ? 0 : static_cast<uint8_t>((number / 100) % 10); }
uint8_t Tens_Units_BCD(int32_t number) {
  // For 247 this gives 0x47, and Hundreds_BCD gives 2.
  return number < 0 ? 0 : static_cast<uint8_t>(((number / 10) % 10) << 4 | number % 10);
}

uint8_t Staff_Extra(int kind) {
  switch (kind) {
    case Kind_Cleaner: return 0x0F;
    case Kind_Maintainer: return 0x0E;
    default: return 0x0D;
  }
}

}  // namespace

KeyContent20 Compose_Key_Bytes(const TKey_Bytes_Job& job, const THotel_Code& hotel, const KeyContent20& master) {
  if (job.kind == Kind_Programming) return master;
  // Leaves before the base is built, so an unknown kind yields no markers or hotel code either.
  if (!Is_Customer_Kind(job.kind) && (job.kind < Kind_Cleaner || job.kind > Kind_Network)) return {};
  KeyContent20 d = Base_Bytes(job.access_mask, hotel);
  if (Takes_Key_Id(job.kind)) Put_Key_Id(d, job.key_id);
  if (Is_Customer_Kind(job.kind)) {
    // Only 0 to 15 fits the high nibble: 3 persons become 0x30.
    d[D18] = static_cast<uint8_t>(job.persons << 4);
  } else if (Is_Staff_Kind(job.kind)) {
    // The thousands digit is not carried.
    d[D14] |= Hundreds_BCD(job.staff_aa);
    d[D15] = Tens_Units_BCD(job.staff_aa);
    d[D16] |= Staff_Extra(job.kind);
  } else if (job.kind == Kind_Automation) {
    d[D7] = d[D8] = 0x80;
  } else if (job.kind == Kind_Shop) {
    d[D7] = d[D8] = 0xC0;
  }
  return d;
}

KeyContent20 Compose_Copy_Key_Bytes(uint32_t copied_id, int32_t access_mask, int persons, const THotel_Code& hotel) {
  KeyContent20 d = Base_Bytes(access_mask, hotel);
  Put_Key_Id(d, copied_id);
  d[D18] = static_cast<uint8_t>(persons << 4);
  return d;
}

void Put_Key_Bytes(TPacketo& packet, const KeyContent20& bytes) {
  packet.Clear();
  packet.Set_Byte(Pos_X, Encoder_Write_Command);
  for (int i = 0; i < 20; ++i) packet.Set_Byte(Pos_D1 + i, bytes[i]);
  // Taken last, once the command and content are in place.
  packet.Set_Byte(Pos_W, packet.Checksum());
}

int16_t Packet_Access_Bits(const TPacketo& packet) {
  return static_cast<int16_t>((packet.Get_Byte(Pos_D1 + 18) & 0x0F) << 8 | packet.Get_Byte(Pos_D1 + 19));
}

}  // namespace zento::keycards
