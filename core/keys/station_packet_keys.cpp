/*
 * Answers the packet decoders' questions from live data: the hotel code from the settings
 * snapshot, the master key from the locked template, staff keys from the staff list.
 */
#include "core/keys/station_packet_keys.h"

#include "core/guests/staff.h"
#include "core/keys/key_template.h"
#include "core/link_settings.h"
#include "core/rooms/global_lists.h"

namespace zento {

// The connection threads decode packets too: they read the settings' published snapshot.
std::optional<Hotel_Code_Bytes> TStation_Packet_Keys::Hotel_Code() const { return Link_Settings()->HOTEL; }

std::optional<KeyContent20> TStation_Packet_Keys::Master_Key_Content() const { return Master_Key_Template(); }

TStaffRec* TStation_Packet_Keys::Find_Staff_Key(int number, uint32_t key_number, uint8_t& kind) const {
  TMyThreadList<TStaffRec>::ListGuard guard(Staff_List);
  for (TStaffRec* staff : guard.list()) {
    if (staff == nullptr || staff->AA != number) continue;
    // The first record with this number decides, and KEY1 0 never matches, even for key number 0.
    if (staff->KEY1 == 0 || static_cast<uint32_t>(staff->KEY1) != key_number) return nullptr;
    // Written on a match alone; otherwise the caller's value stays.
    kind = staff->KIND;
    return staff;
  }
  return nullptr;
}

const TPacket_Keys& Station_Packet_Keys() {
  static const TStation_Packet_Keys keys;
  return keys;
}

}  // namespace zento
