// A staff member's written key: his record and the pending packages of his lodging rooms.

#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "core/keys/key_slots.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/services/data_module.h"
#include "platform/cp1253.h"
#include "platform/date_time.h"
#include "wsserver/people_records.h"
#include "wsserver/workstation_server.h"

namespace zento {

namespace {

// The network access key of a staff member (his Internet card).
constexpr int Network_Access_Key_Kind = 8;
constexpr int Staff_Key_Text_Length = 20;

// The slot that takes the member's new key in one of his rooms: the one holding his old
// network key, else the first without a key id; 0 when every slot holds a key.
int Slot_For_Staff_Key(const TRoom* room, int key_kind, int32_t old_key_id) {
  if (key_kind == Network_Access_Key_Kind && old_key_id != 0) {
    const int held = Find_Key_Slot(room, old_key_id, false);
    if (held != 0) return held;
  }
  for (int n = 1; n <= Key_Slot_Count; ++n)
    if (Get_Key_Id(room, n) == 0) return n;
  return 0;
}

}  // namespace

bool TWorkstation_Server::Save_Written_Staff_Key(TStaffRec* staff, int key_kind, const QString& key_text,
                                                 int32_t key_id, int32_t prosbasi) {
  if (staff == nullptr) return false;
  TDataModuleService* const dm = Data_Module();
  const int32_t old_key_id = staff->KEY1;
  if (key_kind == Network_Access_Key_Kind || prosbasi != staff->PROSBASI) {
    staff->PROSBASI = prosbasi;
    staff->KEY1 = key_kind == Network_Access_Key_Kind ? key_id : 0;
    staff->ACCESS_VALID_TILL = Date();
    if (dm != nullptr) dm->Save_Staff_Record(staff);
    Push_Staff(TClient_Notice{Who_Ref{}, PEOPLE_CHANGED, 0}, staff, staff->AA);
  }

  // The package is the card's 20 bytes as the workstation sent them.
  QByteArray package = Cp1253_Encode(key_text.left(Staff_Key_Text_Length));
  package.resize(Staff_Key_Text_Length, '\0');
  for (const int32_t room_aa : {staff->ROOM_DB_AA, staff->ROOM_DB_AA2}) {
    TRoom* const room = room_aa > 0 ? Get_Room_By_AA(room_aa) : nullptr;
    // A family room has no controller to take a package.
    if (room == nullptr || room->IS_VIRTUAL || !Is_Room_Staff_Owner(staff, room)) continue;
    const int slot = Slot_For_Staff_Key(room, key_kind, old_key_id);
    if (slot == 0) continue;
    room->Slot(slot).PACKAGE = package;
    room->HAS_PACKAGES = true;
    // The controller is told the room's identity again before it takes the package.
    room->SAVED_ID = false;
    if (dm != nullptr) dm->Save_Room(room);
  }
  return true;
}

}  // namespace zento
