// What a key writer stores once a card, and for room keys its rooms, confirmed the key:
// the staff records, the arrival list, the rooms' key slots, the PMS guests' keys and the
// event log.

#include "core/frames/fias_record.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "core/keys/extra_rooms.h"
#include "core/keys/fac_flags.h"
#include "core/keys/key_content.h"
#include "core/keys/key_event_texts.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_state.h"
#include "core/services/data_module.h"
#include "core/settings.h"
#include "keycards/key_bytes.h"
#include "keycards/key_writer_logic.h"
#include "platform/cp1253.h"
#include "platform/message_ids.h"

namespace zento::keycards {

namespace {

constexpr uint8_t Key_Event_Code = 59;

// Called for staff kinds; whichever is neither cleaner nor maintainer is logged as a network key.
int Staff_Event(int kind) {
  if (kind == Kind_Cleaner) return KEY_EVENT_CLEANER;
  if (kind == Kind_Maintainer) return KEY_EVENT_MAINTAINER;
  return KEY_EVENT_NETWORK;
}

// Byte 0 of the result is the packet's byte at Pos_D1, byte 19 the one at Pos_D1 + 19.
KeyContent20 Key_Bytes_Of(const TPacketo& packet) {
  KeyContent20 bytes{};
  for (int i = 0; i < 20; ++i) bytes[i] = packet.Get_Byte(Pos_D1 + i);
  return bytes;
}

}  // namespace

// Builds the event text twice, once in each of the two configured data languages, because one
// event row takes both. With LOG_KEYS off or no data module the event is dropped silently, so
// callers need no test of their own.
void TKey_Writer_Logic::Log_Key_Event(int32_t room_aa, int which, const QString& middle) {
  if (!Settings.LOG_KEYS) return;
  if (TDataModuleService* dm = Data_Module())
    dm->Save_Gegonos(room_aa, Key_Event_Code, Key_Event_Text(which, middle, Settings.DATA0_LANG, false),
                     Key_Event_Text(which, middle, Settings.DATA1_LANG, false), 0);
}

// Stores what the card's own confirmation settles, before any room is considered. False means the
// staff member is no longer found, and then nothing has been stored or logged. A new customer or
// shop key for a room passes through unchanged, since its slots are written by Store_Room_Keys.
bool TKey_Writer_Logic::Store_At_Confirmation(const TPacketo& confirmation) {
  const int slot = Key_Type_To_Slot(kind_);
  if (copy_ && Is_Customer_Kind(kind_)) {
    // A room AA of 0 or below is logged as 0, so -1 never reaches the event log.
    Log_Key_Event(room_aa_ > 0 ? room_aa_ : 0, KEY_EVENT_REPLICA, QString::number(slot));
  } else {
    // The copy flag is not tested for staff kinds: a copied staff key is saved to the staff record
    // like a new one.
    if (Is_Staff_Kind(kind_)) {
      TStaffRec* staff = Find_Staff(staff_aa_);
      if (!staff) return false;
      const int32_t flags = FAC_Flags_From_Bits(access_mask_, staff->PROSBASI);
      // The card's bytes travel to the workstation server as the key text it stores.
      const QByteArray bytes = confirmation.Get_Key_Str();
      port_.Save_Written_Staff_Key(staff, kind_, Cp1253_Decode(bytes), key_id_, flags);
      Log_Key_Event(0, Staff_Event(kind_), staff->SURNAME);
    } else if (kind_ == Kind_Programming) {
      Log_Key_Event(0, KEY_EVENT_MASTER, {});
    }
  }
  // The arrival test comes first, so a job for an arrival entry saves its key there whatever its
  // kind, copies included. Otherwise only a new network key has its id and access bits remembered
  // here.
  if (arrival_) {
    last_key_id_ = key_id_;
    written_access_ = Packet_Access_Bits(confirmation);
    need_new_key_id_ = true;
    port_.Save_Arrival_Key(arrival_aa_, slot, key_id_, Key_Bytes_Of(confirmation));
  } else if (kind_ == Kind_Network && !copy_) {
    last_key_id_ = key_id_;
    written_access_ = Packet_Access_Bits(confirmation);
    need_new_key_id_ = true;
  }
  return true;
}

// Puts the written key into the slots of the rooms it was pushed to, then tells the main window
// about each. The answering room must not be null: it stands in as the target when the first entry
// of targets_ is not found, while later entries that are not found are skipped.
void TKey_Writer_Logic::Store_Room_Keys(TRoom* answering) {
  need_new_key_id_ = true;
  const int slot = Key_Type_To_Slot(kind_);
  // The push target is the first target; the others are its twin and family members.
  TRoom* target = answering;
  QList<TRoom*> others;
  for (int i = 0; i < targets_.size(); ++i) {
    // The lookup finds rooms of kind XPORT_ROOM only, so a shop key takes its first target from
    // the answering controller.
    TRoom* room = kind_ == Kind_Shop && i == 0 ? answering : Rooms_List.Find_By_AA(targets_[i].room_aa, XPORT_ROOM);
    if (!room) continue;
    if (i == 0)
      target = room;
    else
      others << room;
  }
  // Slots hold signed ids: a serial above 2147483647 turns negative here, for example 4294967295
  // becomes -1.
  const auto key = static_cast<int32_t>(key_id_);
  if (Is_Customer_Kind(kind_)) {
    for (TRoom* room : QList<TRoom*>{target} + others) {
      TKeySlot& s = room->Slot(slot);
      // Each room's flags are worked out from its own old FAC, not copied from the target's.
      s.FAC = FAC_Flags_From_Bits(access_mask_, s.FAC);
      s.KEY = key;
      s.LOCAL = false;
    }
  } else if (kind_ == Kind_Shop) {
    // A shop key goes to slot 1 of the target alone and leaves FAC as it was.
    target->Slot(1).KEY = key;
    target->Slot(1).LOCAL = false;
  }
  SendMessage(mainWindowHandle(), WM_ROOM_CHANGED, Room_Message_Param(target), 1);
  for (TRoom* room : others) {
    if (TDataModuleService* dm = Data_Module()) dm->Save_Room(room);
    SendMessage(mainWindowHandle(), WM_ROOM_CHANGED, Room_Message_Param(room), 1);
  }
  if (Is_Customer_Kind(kind_))
    Log_Key_Event(target->AA, KEY_EVENT_CUSTOMER, QString::number(slot));
  else
    Log_Key_Event(target->AA, KEY_EVENT_SHOP, {});
}

// Links a finished customer key to the PMS side; copies and other kinds leave at once. A FIAS job
// takes guest and extra rooms from its record, while a job started from a window looks up the
// guest through the room.
void TKey_Writer_Logic::Store_At_End() {
  if (!Is_Customer_Kind(kind_) || copy_) return;
  const int slot = Key_Type_To_Slot(kind_);
  const auto key = static_cast<int32_t>(key_id_);
  const int32_t guest = Fias_Get_Int32(fias_, fias_offset::G_Number);
  if (Fias_Job()) {
    const std::string si_bytes = Fias_Get_String(fias_, fias_offset::Extra_Rooms, 40);
    const QString si = Cp1253_Decode(QByteArrayView(si_bytes.data(), static_cast<qsizetype>(si_bytes.size())));
    if (arrival_) {
      Save_Arrival_SI_Keys_By_Number(room_number_, letter_, key, si);
    } else {
      Add_Key_To_PMS_Guest(guest, key);
      port_.Save_Pms_Key_Row(guest, key_id_, access_mask_);
      Copy_Key_To_SI_Rooms_By_Number(room_number_, letter_, slot, si);
    }
    return;
  }
  // A key written by hand is not linked to a guest when the job has no caller window, is for an
  // arrival entry, uses the reserved slot, or FIAS_CKEYS is on.
  if (caller_ == No_Window || arrival_ || Settings.FIAS_CKEYS || slot == Reserved_Key_Slot) return;
  TRoom* room = Rooms_List.Find_By_Number_Kind(room_number_, letter_, XPORT_ROOM);
  // A room that is not found counts as guest 0, so nothing is stored for it.
  const int32_t room_guest = room ? First_PMS_Guest_AA(room) : 0;
  if (room_guest > 0) {
    Add_Key_To_PMS_Guest(room_guest, key);
    port_.Save_Pms_Key_Row(room_guest, key_id_, access_mask_);
  }
}

}  // namespace zento::keycards
