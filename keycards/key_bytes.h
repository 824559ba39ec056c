#pragma once
// The 20 key bytes D1..D20 a key writer writes on a card, by key kind, and the packet
// that carries them to the encoder (command 'n', the bytes in D1..D20, the checksum).
// The hotel code and the programming master key's content are the caller's: the main
// station passes its settings (keycards/key_bytes_station.h), the workstation what the
// station sent it.

#include <array>
#include <cstdint>

#include "core/frames/packet_keys.h"
#include "core/frames/packeto.h"

namespace zento::keycards {

// Command byte of a key write to the encoder.
constexpr uint8_t Encoder_Write_Command = 110;  // 'n'

struct TKey_Bytes_Job {
  int kind = -1;
  uint32_t key_id = 0;     // kinds 0..2, 7..12
  int32_t staff_aa = 0;    // kinds 3, 4, 8: written as three BCD digits
  int persons = 0;         // customer kinds
  int32_t access_mask = 0; // 12 facility bits; not on the programming master key
};

using THotel_Code = std::array<uint8_t, 3>;

// The bytes of a new key of the job's kind for the hotel; the programming master key
// (kind 5) is `master` as it stands. All zero for kind -1 or an unknown kind.
KeyContent20 Compose_Key_Bytes(const TKey_Bytes_Job& job, const THotel_Code& hotel, const KeyContent20& master);
// The bytes of a copy of a customer key with the copied key id.
KeyContent20 Compose_Copy_Key_Bytes(uint32_t copied_id, int32_t access_mask, int persons, const THotel_Code& hotel);

// The packet cleared, command 'n' and the bytes in D1..D20; its checksum (byte 29) set.
void Put_Key_Bytes(TPacketo& packet, const KeyContent20& bytes);

// The access bits of D19 (low nibble, bits 8..11) and D20 (bits 0..7) of a packet.
int16_t Packet_Access_Bits(const TPacketo& packet);

}  // namespace zento::keycards
