#pragma once
// What a room packet needs of the installation to read the keys it carries: the hotel
// code (D2..D4 of every key of this hotel), the content of the installation's master key
// and the staff member a staff key belongs to. The packet classes know no installation of
// their own: each program gives them its look-ups.
//
// A packet asks the look-ups it was made with, or else the program's (Use_Program_Packet_Keys):
// a program with the station's live model uses its settings and staff list
// (core/keys/station_packet_keys.h) from its start; a program that gives none recognises no
// key of any hotel.

#include <array>
#include <cstdint>
#include <optional>

namespace zento {

struct TStaffRec;

// The 20 key bytes D1..D20.
using KeyContent20 = std::array<uint8_t, 20>;
// The hotel code, D2..D4 of a key.
using Hotel_Code_Bytes = std::array<uint8_t, 3>;

class TPacket_Keys {
 public:
  virtual ~TPacket_Keys() = default;

  // The installation's hotel code; none: no key is of this hotel. Any thread.
  virtual std::optional<Hotel_Code_Bytes> Hotel_Code() const = 0;
  // The content of the installation's master key; none: no key is the master key. Any
  // thread.
  virtual std::optional<KeyContent20> Master_Key_Content() const = 0;
  // The staff member numbered `number` whose key number is `key_number`, with its staff
  // kind in `kind`; null when there is none or the member's key number differs. Any
  // thread; the record stays owned by whoever keeps the staff.
  virtual TStaffRec* Find_Staff_Key(int number, uint32_t key_number, uint8_t& kind) const = 0;
};

// Look-ups that know no installation.
class TNo_Packet_Keys final : public TPacket_Keys {
 public:
  std::optional<Hotel_Code_Bytes> Hotel_Code() const override { return std::nullopt; }
  std::optional<KeyContent20> Master_Key_Content() const override { return std::nullopt; }
  TStaffRec* Find_Staff_Key(int, uint32_t, uint8_t&) const override { return nullptr; }
};

// Makes `keys` the look-ups of every packet made without its own (null: none). The object
// must live until the program ends or another replaces it.
void Use_Program_Packet_Keys(const TPacket_Keys* keys);
// The program's look-ups, or the ones that know no installation. Any thread.
const TPacket_Keys& Program_Packet_Keys();

}  // namespace zento
