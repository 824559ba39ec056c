#pragma once
// The room packets' look-ups of the main station's live model: the hotel code of the
// settings (HOTEL1..3), the master key template (core/keys/key_template.h) and the staff
// list. A program that links the live model reads every packet with them from its start
// (core/settings.cpp gives them), unless a packet was made with look-ups of its own.

#include "core/frames/packet_keys.h"

namespace zento {

class TStation_Packet_Keys final : public TPacket_Keys {
 public:
  std::optional<Hotel_Code_Bytes> Hotel_Code() const override;
  std::optional<KeyContent20> Master_Key_Content() const override;
  // The first member of Staff_List numbered `number` (walked under its lock): it when its
  // key number is set and equals `key_number`, else none.
  TStaffRec* Find_Staff_Key(int number, uint32_t key_number, uint8_t& kind) const override;
};

// The one object of the station's look-ups.
const TPacket_Keys& Station_Packet_Keys();

}  // namespace zento
