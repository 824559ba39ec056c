#pragma once
// The keys panel of the workstation's room window over the model: the station's key-panel
// rules fed with the workstation's rooms, who owns a slot's key when extra rooms are
// added or removed, the rows of the extra-rooms grid, the requests that erase a key or
// remove extra rooms, and which share and key messages concern the shown slot.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

#include "roomwindows/room_keys_rules.h"
#include "workstation/ws_model.h"
#include "workstation/ws_room.h"
#include "wsserver/wire/wire_sizes.h"

namespace zento::ws {

// The slot's key: the owning room and its slot holding the key, or the refusal's text.
struct TKey_Owner {
  const TRoom* Owner = nullptr;
  int Owner_Slot = 0;
  QString Error;  // empty when the owner was found
};
// Adding extra rooms to slot n of the room.
TKey_Owner Key_Owner_For_Add(const TRoom& room, int n, int language);
// Removing extra rooms of slot n: the share list's first room is the owner.
TKey_Owner Key_Owner_For_Remove(const TRoom& room, int n, int language);

// The extra-rooms grid of slot n: the share list's rooms by number text, the owner first
// with its "*".
QStringList Extra_Room_Rows(const TRoom& room, int n);
// The room a row names ("12B", "12"), or none.
const TRoom* Extra_Room_Of_Row(const QString& row);

// 9/7: erase slot n of the room; every other byte 0.
TReq_Bytes Erase_Key_Request(int32_t room_aa, int n);
// 25/3 and 25/31.
TReq_Bytes Remove_Extra_Room_Request(int32_t owner_aa, int owner_slot, int32_t extra_aa);
TReq_Bytes Remove_All_Extra_Rooms_Request(int32_t owner_aa, int owner_slot);

// Message 1632 (room AA, slot) concerns the shown slot n of the room: its own, or the
// owner of the slot's key changed its shares.
bool Key_Shares_Concern(const TRoom& room, int n, int32_t changed_aa, int changed_slot);

// A customer name gives an Internet user name: transliterated to Latin capitals, some of
// 0-9, A-Z, a-z and "_" remain.
bool Net_Customer_Name_Usable(const QString& customer);

// The staff member who owns slot n of a staff room (cur_room_data's slot owners), empty
// for a slot no member owns.
QString Slot_Staff_Name(const TCur_Room_Data& data, int n);
// The kind (1..3) of that member, which picks the person beside the name; 0 for a slot no
// member owns or a kind without a person.
int Slot_Staff_Kind(const TCur_Room_Data& data, int n);

// The access ticks of slot n (Key_Access_Flags' order).
std::array<bool, 12> Key_Access_Ticks(const TRoom& room, int n);

}  // namespace zento::ws
