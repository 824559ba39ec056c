// Small changes a workstation makes to a list of rooms at once: the output rules of one
// room copied to others, key options, floor, PMS flag and temperature offset, and a key
// slot shared with further rooms.

#include <QList>
#include <QString>

#include <algorithm>
#include <cmath>

#include "core/guests/staff_keys.h"
#include "core/keys/extra_rooms.h"
#include "core/keys/fac_flags.h"
#include "core/keys/key_shares.h"
#include "core/keys/key_slots.h"
#include "core/language.h"
#include "core/outputs/io_channel.h"
#include "core/outputs/io_columns.h"
#include "core/rooms/room.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "core/rooms/room_window_ref.h"
#include "core/rooms/twin_rooms.h"
#include "core/services/main_window.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "wsserver/answer_records.h"
#include "wsserver/ws_requests.h"

namespace zento {
namespace ws_room_lists_detail {

// The listed rooms, each once, without the one excluded.
std::vector<TRoom*> Rooms_Of(const std::vector<int32_t>& aas, const TRoom* except = nullptr) {
  std::vector<TRoom*> rooms;
  for (const int32_t aa : aas) {
    TRoom* room = aa > 0 ? Get_Room_By_AA(aa) : nullptr;
    if (room != nullptr && room != except && std::find(rooms.begin(), rooms.end(), room) == rooms.end())
      rooms.push_back(room);
  }
  return rooms;
}

// The texts of a refused share, English / Greek / German.
const TLang_Triple Owner_Not_Found{
    "Could not find the room in which the key belongs to", "Δε βρέθηκε το δωμάτιο στο οποίο ανήκει το κλειδί !",
    "Konnte nicht gefunden werden das Zimmer,\rin dem der Schluessel gehoert"};
const TLang_Triple No_Owner{"The key does not belong to anyone", "Το κλειδί πρέπει να ανήκει σε κάποιον !",
                            "Der Schluessel muss mit jemandem gehoeren"};
const TLang_Triple No_Key{"There is no key in the selected position", "Δεν υπάρχει κλειδί στην επιλεγμένη θέση",
                          "Es gibt keinen Schluessel in der gewaehlten Position"};
const TLang_Triple Not_In_Owner{"There is no key in the selected position\rin the chief room ",
                                "Δεν υπάρχει κλειδί στην επιλεγμένη θέση\rστο επικεφαλής δωμάτιο ",
                                "Es gibt keinen Schluessel zu der gewaehlten Position,\rin der Chef-Raum "};
const TLang_Triple Network_Key{"This feature is not available for network key",
                               "Αυτή η δυνατότητα δεν προσφέρεται για δικτυακά κλειδιά.",
                               "Diese Funktion ist nicht verfuegbar fuer Netzwerk-Schluessel"};

bool In_List(const QList<int32_t>* list, int32_t aa) { return list != nullptr && list->contains(aa); }

// The target is the twin of a room that already shares the key.
bool Twin_Of_Listed(const TRoom* target, const QList<int32_t>* list) {
  if (list == nullptr) return false;
  for (const int32_t aa : *list) {
    const TRoom* listed = Get_Room_By_AA(aa);
    if (listed != nullptr && Is_Twin_Room(listed) && listed->TWIN == target) return true;
  }
  return false;
}

}  // namespace ws_room_lists_detail

void TWs_Requests::Copy_IO_Settings(Ttcp_dm_Client&, const TReq_Bytes& rec) {
  using namespace ws_room_lists_detail;
  const TRoom_List_Req request = Decode_Room_List(rec);
  const TRoom* source = Get_Room_By_AA(request.Room_AA);
  if (source == nullptr) return;
  for (TRoom* target : Rooms_Of(request.Rooms, source)) {
    TIO_States states;
    states.fill(IO_WANT_KEEP);
    std::unique_lock<std::recursive_mutex> outputs(Outputs_Lock());
    for (int n = 1; n <= IO_Count; ++n) {
      TIO_Channel& io = target->IO[n - 1];
      const uint8_t old_kind = io.IO_KIND;
      Copy_Output_Rules(source->IO[n - 1], io, n);
      if (io.IO_KIND == IO_KIND_UNUSED) states[n - 1] = source->IO[n - 1].IO_ON ? IO_WANT_ON : IO_WANT_OFF;
      if (io.IO_KIND != old_kind) {
        io.PRE_EXEC_MS = io.IO_PRE_EXEC * 1000;
        auto live = target->Lock_Live();
        TIO_Run& run = live->IO_RUN[n - 1];
        run = TIO_Run{};
        run.PRE_WAIT_MS = io.IO_PRE_WAIT * 1000;
        run.PRE_WAIT_TICK = Get_Tick_Count();
        live->MULTI_IO_COUNT[n - 1].fill(0);
      }
    }
    outputs.unlock();
    if (dm1 != nullptr) dm1->Save_Room_IOs(target, 0);
    if (window_.Send_IO_States) window_.Send_IO_States(target, states);
  }
  if (Settings.MON_IO) Main_Window().Repaint_Room_Grid();
}

void TWs_Requests::Copy_Key_Options(const TReq_Bytes& rec) {
  using namespace ws_room_lists_detail;
  const TRoom_List_Req request = Decode_Room_List(rec);
  const int32_t word = request.Value;
  for (TRoom* room : Rooms_Of(request.Rooms)) {
    int32_t fac = room->FAC1();
    Set_FAC_Flag(fac, Wheelchair_Flag, Test_FAC_Flag(word, Wheelchair_Flag));
    // The key types 9..12 are one field: the word's type is taken.
    for (int flag = First_Key_Type_Flag; flag <= Last_Key_Type_Flag; ++flag)
      if (Test_FAC_Flag(word, flag)) Set_FAC_Flag(fac, flag, true);
    for (int flag = 1; flag <= 8; ++flag) Set_FAC_Flag(fac, flag, Test_FAC_Flag(word, flag));
    if (fac == room->FAC1()) continue;
    room->FAC1() = fac;
    if (dm1 != nullptr) dm1->Save_Room(room);
    Post_Room_Changed(room, CHANGED_NAMES);
  }
}

void TWs_Requests::Set_Rooms_Floor(const TReq_Bytes& rec) {
  using namespace ws_room_lists_detail;
  const TRoom_List_Req request = Decode_Room_List(rec);
  for (TRoom* room : Rooms_Of(request.Rooms)) {
    if (room->OROFOS == request.Value) continue;
    room->OROFOS = static_cast<int16_t>(request.Value);
    if (dm1 != nullptr) dm1->Save_Room_Orofos(room);
    Post_Room_Changed(room, CHANGED_NAMES);
  }
}

void TWs_Requests::Set_Rooms_PMS_Enabled(const TReq_Bytes& rec) {
  using namespace ws_room_lists_detail;
  const TRoom_List_Req request = Decode_Room_List(rec);
  const bool enabled = request.Value != 0;
  for (TRoom* room : Rooms_Of(request.Rooms)) {
    if (room->PMS_ENABLED == enabled) continue;
    room->PMS_ENABLED = enabled;
    if (dm1 != nullptr) dm1->Save_Room_PMS_Enabled(room);
    Post_Room_Changed(room, CHANGED_NAMES);
  }
}

void TWs_Requests::Set_Rooms_Temp_Offset(const TReq_Bytes& rec) {
  using namespace ws_room_lists_detail;
  const TRoom_List_Req request = Decode_Room_List(rec);
  for (TRoom* room : Rooms_Of(request.Rooms)) {
    if (room->TEMP_OFS == request.Real) continue;
    room->TEMP_OFS = request.Real;
    if (dm1 != nullptr) dm1->Save_Room_Temp_Ofs(room);
  }
}

TRoom* TWs_Requests::Check_Share_Slot(Ttcp_dm_Client& client, TRoom* room, int slot, int& owner_slot) {
  using namespace ws_room_lists_detail;
  const auto refuse = [&client](const QString& text) {
    client.Log(QStringLiteral("key share refused: ") + text);
    client.Send_Rec(Encode_Message_Box(text));
    return nullptr;
  };
  const int32_t key_id = Get_Key_Id(room, slot);
  if (key_id == 0) return refuse(Active_Text(No_Key));
  const TKeySlot& held = room->Key_Slots[slot - 1];
  TRoom* owner = nullptr;
  if (held.SHARE_LIST && !held.SHARE_LIST->isEmpty()) {
    owner = Get_Room_By_AA(held.SHARE_LIST->first());
    if (owner == nullptr) return refuse(Active_Text(Owner_Not_Found));
  } else if (room->IS_RENTED) {
    owner = room;
  } else {
    return refuse(Active_Text(No_Owner));
  }
  owner_slot = owner == room ? slot : Find_Key_Slot(owner, key_id, false);
  if (!Valid_Slot(owner_slot)) return refuse(Active_Text(Not_In_Owner) + owner->TITLE);
  if (owner->Key_Slots[owner_slot - 1].STAFF_OWNER != nullptr) return refuse(Active_Text(Network_Key));
  return owner;
}

void TWs_Requests::Share_Room_Key(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_room_lists_detail;
  const TRoom_List_Req request = Decode_Room_List(rec);
  const int slot = request.Value;
  TRoom* room = request.Room_AA != 0 ? Get_Room_By_AA(request.Room_AA) : nullptr;
  if (room == nullptr || !Valid_Slot(slot) || Get_Key_Id(room, slot) == 0) return;
  int owner_slot = 0;
  TRoom* owner = Check_Share_Slot(client, room, slot, owner_slot);
  if (owner == nullptr) return;
  New_Key_Share_List(room, slot, true);
  for (TRoom* target : Rooms_Of(request.Rooms, room)) {
    const QList<int32_t>* list = room->Key_Slots[slot - 1].SHARE_LIST.get();
    if (In_List(list, target->AA) || Twin_Of_Listed(target, list)) continue;
    Copy_Key_To_Room(room, slot, target, owner);
  }
  const WindowHandle editor = Room_Window_Ref().HANDLE;
  if (editor != No_Window) PostMessage(editor, WM_KEYS_CHANGED, static_cast<uintptr_t>(owner->AA), owner_slot);
}

}  // namespace zento
