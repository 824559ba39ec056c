/*
 * Keeps the guest records hanging from a room: it makes them, finds them by guest number or key,
 * adds keys, and takes guests out. A room's PMS_GUESTS list owns its records, and the plain
 * pointers the searches return are valid only while the record stays in the list. Changes are made
 * in memory first, then announced to the workstations, and removals also delete the stored rows
 * through the data module. Check-out ties these together: it vacates the room, records the guest
 * as gone and removes a record still listed.
 */
#include "core/guests/pms_guests.h"

#include <algorithm>

#include "core/business_date.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/global_lists.h"
#include "core/events/language.h"
#include "core/rooms/room.h"
#include "core/rooms/room_notices.h"
#include "core/services/data_module.h"
#include "core/services/workstation_push.h"
#include "core/settings.h"
#include "platform/format_settings.h"
#include "platform/messages.h"

namespace zento {

namespace {

const std::vector<TPMS_Guest_Ptr>* Guests_Of(const TRoom* room) {
  if (!room || !room->PMS_GUESTS) return nullptr;
  return &room->PMS_GUESTS->Guests;
}

bool Holds_Key(const TPMS_Guest* guest, int32_t key_id) {
  return guest && guest->KEYS && guest->KEYS->contains(key_id);
}

// The room is the skipped room, its twin, or a room of the skipped room's let family.
bool Excluded_From_Search(const TRoom* room, const TRoom* skip) {
  // With no skipped room nothing is excluded. A skipped member of a let family also excludes its
  // parent and the other members, so the guest is not found again through his own family; while
  // the family is not let, only the room and its twin are left out.
  if (!skip) return false;
  if (room == skip || room == skip->TWIN) return true;
  const TRoom* parent = skip->FAMILY_PARENT ? skip->FAMILY_PARENT : skip;
  if (!parent->IS_RENTED) return false;
  if (room == parent && parent != skip) return true;
  return Is_Family_Parent(parent) && parent->FAMILY_MEMBERS->contains(const_cast<TRoom*>(room));
}

// The departure line of the hint: "<customer>: <name>, hh:nn".
QString Departure_Line(const QString& name, TDateTime departure) {
  return Lang_Table.Table()[16] + QStringLiteral(": ") + name + QStringLiteral(", ") +
         Format_Date_Time(QStringLiteral(" hh:nn"), departure);
}

}  // namespace

// The caller owns the new record. It is in no list yet, has no key list, and has been neither
// stored nor announced.
TPMS_Guest_Ptr New_PMS_Guest(int32_t pms_aa, const QString& name, int32_t room_aa,
                             int32_t share_gaa, TDateTime departure, TDateTime arrival) {
  auto guest = std::make_unique<TPMS_Guest>();
  guest->PMS_AA = pms_aa;
  guest->NAME = name.left(PMS_Guest_Name_Length);
  guest->ROOM_AA = room_aa;
  guest->SHARE_GAA = share_gaa;
  guest->HMERA_TO_FREE = departure;
  guest->HMERA_RENTED = arrival;
  return guest;
}

void Free_PMS_Guest(TPMS_Guest_Ptr& guest) { guest.reset(); }

int32_t First_PMS_Guest_AA(const TRoom* room) {
  const auto* guests = Guests_Of(room);
  if (!guests || guests->empty() || !guests->front()) return 0;
  return guests->front()->PMS_AA;
}

// Guest number 0 means no guest and never matches, even if a record carries it. Empty entries in
// the list are passed over.
TPMS_Guest* Find_Room_PMS_Guest(int32_t pms_aa, const TRoom* room) {
  const auto* guests = Guests_Of(room);
  if (!guests || pms_aa == 0) return nullptr;
  for (const auto& guest : *guests) {
    if (guest && guest->PMS_AA == pms_aa) return guest.get();
  }
  return nullptr;
}

// The list size counts empty entries as well, so one guest beside an empty entry does not count as
// the only one.
bool Is_Only_Room_Guest(int32_t pms_aa, const TRoom* room) {
  const auto* guests = Guests_Of(room);
  return pms_aa != 0 && guests && guests->size() == 1 && guests->front() &&
         guests->front()->PMS_AA == pms_aa;
}

// With n = 0 this is true for a let room that has a guest list, even an empty one.
bool Room_Has_PMS_Guests(const TRoom* room, int n) {
  const auto* guests = Guests_Of(room);
  return room && room->IS_RENTED && guests && static_cast<int>(guests->size()) >= n;
}

// A let room without listed guests is free only when the caller has a guest to put in it; without
// one, being let is enough to refuse.
bool Room_Free_For_Guest(const TRoom* room, bool guest_given) {
  if (!room || !room->IS_RENTED) return true;
  const auto* guests = Guests_Of(room);
  return guest_given && (!guests || guests->empty());
}

bool Room_Has_Staying_Guest(const TRoom* room) {
  const auto* guests = Guests_Of(room);
  if (!guests) return false;
  const TDateTime today = Business_Date();
  return std::any_of(guests->begin(), guests->end(), [&](const TPMS_Guest_Ptr& guest) {
    // Whole days are compared, so a guest leaving today at 23:00 is not staying, while one leaving
    // tomorrow at 00:30 is.
    return guest && Date_Of(guest->HMERA_TO_FREE) > today;
  });
}

bool Room_Guests_Have_Key(const TRoom* room, int32_t key_id) {
  return Room_Guest_Of_Key(room, key_id) != nullptr;
}

// Zero and negative ids belong to nobody. If several guests hold the key, the first in the list is
// answered.
TPMS_Guest* Room_Guest_Of_Key(const TRoom* room, int32_t key_id) {
  const auto* guests = Guests_Of(room);
  if (!guests || key_id <= 0) return nullptr;
  for (const auto& guest : *guests) {
    if (Holds_Key(guest.get(), key_id)) return guest.get();
  }
  return nullptr;
}

bool Guest_Has_Key(const TRoom* room, int32_t key_id, int32_t pms_aa) {
  return key_id != 0 && Holds_Key(Find_Room_PMS_Guest(pms_aa, room), key_id);
}

// The answered room and the record can come from different places: when the guest is found in a
// member of a let family, the parent is returned while guest points to the record found through
// the member. guest is cleared first, so it is null whenever no room is found.
TRoom* Find_Room_Of_PMS_Guest(int32_t pms_aa, const TRoom* skip, TPMS_Guest** guest) {
  if (guest) *guest = nullptr;
  if (pms_aa == 0) return nullptr;
  for (TRoom* room : Rooms_List.RawList()) {
    if (!room || room->XPORT_TYPE > XPORT_ROOM || Excluded_From_Search(room, skip)) continue;
    TPMS_Guest* found = Find_Room_PMS_Guest(pms_aa, room);
    if (!found) continue;
    if (guest) *guest = found;
    TRoom* parent = room->FAMILY_PARENT;
    return parent && parent->IS_RENTED ? parent : room;
  }
  return nullptr;
}

// Zero entries are empty places, not keys: a list of 5, 0, 9 counts as 2.
int Guest_Key_Count(const TPMS_Guest* guest) {
  if (!guest || !guest->KEYS) return 0;
  return static_cast<int>(std::count_if(guest->KEYS->begin(), guest->KEYS->end(),
                                        [](int32_t key) { return key != 0; }));
}

QString Room_Departure_Text(const TRoom* room) {
  if (!room || !room->IS_RENTED) return {};
  const TDateTime today = Business_Date();
  QStringList lines;
  // A PMS room under PROT_SYNC is judged guest by guest and gives one line for each who leaves
  // today or is overdue. With no such guest the text stays empty; it does not fall back to the
  // room's own tenant and date, which serve the other case.
  if (Settings.PROT_SYNC && room->PMS_ENABLED) {
    if (const auto* guests = Guests_Of(room)) {
      for (const auto& guest : *guests) {
        if (guest && Date_Of(guest->HMERA_TO_FREE) <= today) {
          lines << Departure_Line(guest->NAME, guest->HMERA_TO_FREE);
        }
      }
    }
  } else if (Settings.PROT_SYNC || Settings.AUTO_MOVE) {
    if (Date_Of(room->HMERA_TO_FREE) <= today) {
      lines << Departure_Line(room->CUSTOMER_NAME, room->HMERA_TO_FREE);
    }
  }
  return lines.join(QLatin1Char('\r'));
}

// The key list is created with the first key. The id is appended as given, without a look for one
// already there.
void Add_Key_To_Guest_Rec(TPMS_Guest* guest, int32_t key_id) {
  if (!guest) return;
  if (!guest->KEYS) guest->KEYS = std::make_unique<QList<int32_t>>();
  guest->KEYS->append(key_id);
  Push_PMS_Guest_Rec(*guest, PMS_GUEST_CHANGED);
  // The handle is read once, so the test and the post use the same value even if the window closes
  // in between.
  const WindowHandle sharing = Debug_Sharing_Window.load();
  if (sharing != No_Window) PostMessage(sharing, 1634, static_cast<uintptr_t>(guest->ROOM_AA), 0);
}

bool Add_Key_To_Room_Guest(TRoom* room, int32_t pms_aa, int32_t key_id) {
  TPMS_Guest* guest = Find_Room_PMS_Guest(pms_aa, room);
  if (!guest) return false;
  Add_Key_To_Guest_Rec(guest, key_id);
  return true;
}

bool Add_Key_To_PMS_Guest(int32_t pms_aa, int32_t key_id) {
  TPMS_Guest* guest = nullptr;
  // No room is skipped here, so the search covers the whole room list and the first record found
  // gets the key.
  if (!Find_Room_Of_PMS_Guest(pms_aa, nullptr, &guest) || !guest) return false;
  Add_Key_To_Guest_Rec(guest, key_id);
  return true;
}

bool Remove_Room_PMS_Guest(TRoom* room, TPMS_Guest* guest) {
  if (!room || !room->PMS_GUESTS || !guest) return false;
  auto& guests = room->PMS_GUESTS->Guests;
  // Matched by address, not by guest number, so the pointer has to come from this very list.
  auto it = std::find_if(guests.begin(), guests.end(),
                         [&](const TPMS_Guest_Ptr& g) { return g.get() == guest; });
  if (it == guests.end()) return false;
  // The record is moved out before the erase so that it survives for the notice and the row
  // deletion. It is freed on return, after which the caller's pointer must not be used.
  TPMS_Guest_Ptr removed = std::move(*it);
  guests.erase(it);
  Push_PMS_Guest_Rec(*removed, PMS_GUEST_ERASED);
  if (TDataModuleService* dm = Data_Module()) dm->Delete_PMS_Guest_Rows(removed->PMS_AA);
  return true;
}

bool Remove_Room_PMS_Guest(TRoom* room, TPMS_Guest_Ptr& guest) {
  // A record already out of the list (taken over by a vacate step) is only freed.
  if (!guest) return false;
  if (Remove_Room_PMS_Guest(room, guest.get())) {
    guest.release();  // the list owned the record; Remove_Room_PMS_Guest freed it
    return true;
  }
  return false;
}

void Save_Gone_PMS_Guest(const TPMS_Guest& guest, int gone_how) {
  if (TDataModuleService* dm = Data_Module()) dm->Save_Gone_PMS_Guest_Row(guest, gone_how);
}

void Save_Gone_PMS_Guests(const TPMS_Guest_List& guests, int gone_how) {
  for (const auto& guest : guests.Guests) {
    if (guest) Save_Gone_PMS_Guest(*guest, gone_how);
  }
}

bool Is_Gone_PMS_Guest(int32_t pms_aa) {
  // With PMSGONE off no guest counts as gone, and the stored rows are not consulted.
  if (!Settings.PMSGONE) return false;
  TDataModuleService* dm = Data_Module();
  return dm && dm->Is_Gone_PMS_Guest_Row(pms_aa);
}

// The early answers tell apart a missing room, a room without a guest list and a guest not listed
// there; none of them changes anything. CHECK_OUT_FAILED means no data module or a room that could
// not be vacated.
int PMS_Guest_Check_Out(TRoom* room, int32_t pms_aa, bool vacate_flag, int gone_how) {
  if (!room) return CHECK_OUT_NO_ROOM;
  if (!room->PMS_GUESTS) return CHECK_OUT_NO_GUESTS;
  TPMS_Guest* guest = Find_Room_PMS_Guest(pms_aa, room);
  if (!guest) return CHECK_OUT_NO_SUCH_GUEST;
  TDataModuleService* dm = Data_Module();
  if (!dm) return CHECK_OUT_FAILED;
  // Stored as gone only once it has left: a guest stored as gone is never shown again.
  TPMS_Guest leaving;
  // Copied before the vacating, which may take the record over, so guest is not used after that
  // call. Keys are not copied.
  leaving.PMS_AA = guest->PMS_AA;
  leaving.NAME = guest->NAME;
  leaving.HMERA_RENTED = guest->HMERA_RENTED;
  leaving.HMERA_TO_FREE = guest->HMERA_TO_FREE;
  leaving.ROOM_AA = guest->ROOM_AA;
  leaving.SHARE_GAA = guest->SHARE_GAA;
  TPMS_Guest_Ptr taken;
  // Rooms where a staff member lodges are vacated for the PMS only with STF_CLR.
  const bool vacated = dm->room_adeiasma_room(room, pms_aa, Settings.STF_CLR != 0, vacate_flag, taken);
  if (!vacated) {
    // The room stays let: a record the step took over goes back to the room's guests.
    if (taken && room->PMS_GUESTS) room->PMS_GUESTS->Guests.push_back(std::move(taken));
    return CHECK_OUT_FAILED;
  }
  Save_Gone_PMS_Guest(leaving, gone_how);
  // The guest is looked up again by number because the vacating may already have removed the
  // record. Only one still listed goes through the removal with its notice and row deletion; a
  // taken record is simply freed on return.
  if (!taken) {
    if (TPMS_Guest* still = Find_Room_PMS_Guest(pms_aa, room)) Remove_Room_PMS_Guest(room, still);
  }
  return CHECK_OUT_DONE;
}

void Push_PMS_Guest_Rec(const TPMS_Guest& guest, uint8_t code) {
  // Without a push service the notice is dropped, and the change in memory stands.
  if (TWorkstationPushService* push = Workstation_Push()) push->Send_PMS_Guest_Rec(guest, code);
}

}  // namespace zento
