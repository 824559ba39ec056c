// Letting a room, changing its guest and emptying it: the room record, its twin and its
// family's members, the PMS guest list they share, the PMS_CUSTS / PMS_KEYS /
// GONE_PMS_CUSTS rows, the event log, the keys and the workstations.

#include "core/rooms/family_rooms.h"
#include "core/events/event_codes.h"
#include "core/events/gegonos.h"
#include "core/keys/key_moves.h"
#include "core/keys/key_shares.h"
#include "core/keys/key_slots.h"
#include "core/guests/pms_guests.h"
#include "core/guests/pms_guests_clear.h"
#include "core/rooms/room.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_state.h"
#include "core/settings.h"
#include "core/services/device_link.h"
#include "core/services/main_window.h"
#include "core/services/pms_interfaces.h"
#include "core/services/workstation_push.h"
#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_list.h"
#include "core/services/debug_log.h"
#include "database/data_module.h"
#include "database/query_data_set.h"
#include "platform/date_time.h"

#include <QHash>

#include <mutex>
#include <set>

namespace zento {

namespace {

// Null entries in the member list are left out, and a null room or one without a list gives an
// empty result, so callers loop over it without checks.
QList<TRoom*> Members_Of(TRoom* room) {
  QList<TRoom*> members;
  if (room && room->FAMILY_MEMBERS)
    for (TRoom* member : *room->FAMILY_MEMBERS)
      if (member) members << member;
  return members;
}

// The twin and, for a family parent, its members: the rooms that follow the room.
QList<TRoom*> Followers_Of(TRoom* room, bool with_members) {
  QList<TRoom*> rooms;
  if (TRoom* twin = Twin_Of(room)) rooms << twin;
  if (with_members && Is_Family_Parent(room)) rooms << Members_Of(room);
  return rooms;
}

// The parent is returned when it is another room, is rented now and still counts as a family
// parent. In the other cases the result is null and callers treat the room as standing on its own.
TRoom* Let_Family_Parent_Of(TRoom* room) {
  TRoom* parent = room ? room->FAMILY_PARENT : nullptr;
  return parent && parent != room && parent->IS_RENTED && Is_Family_Parent(parent) ? parent : nullptr;
}

// Called when the dates are replaced or the room is emptied, so that a mark set for the earlier
// departure does not stay on the room.
void Clear_Departure_Flags(TRoom* room) {
  room->DEPARTURE_PASSED = false;
  room->DEPARTURE_NEAR = false;
}

// IS_RENTED, ATOMA and the guest list are not copied here; a caller that needs them to follow sets
// them itself, as Room_Check_In does.
void Take_Name_And_Dates(TRoom* target, const TRoom* source) {
  target->CUSTOMER_NAME = source->CUSTOMER_NAME;
  target->HMERA_RENTED = source->HMERA_RENTED;
  target->HMERA_TO_FREE = source->HMERA_TO_FREE;
}

void Push_Guest(const TPMS_Guest& guest, uint8_t code) {
  if (TWorkstationPushService* push = Workstation_Push()) push->Send_PMS_Guest_Rec(guest, code);
}

// Every guest list that the room, its twin or its members hold and that is empty is
// dropped by all of them.
void Drop_Empty_Guest_List(TRoom* room) {
  if (room->PMS_GUESTS && room->PMS_GUESTS->Guests.empty()) Clear_Room_PMS_Guests(room, true);
}

}  // namespace

// Midnight counts as "no time given". With a time_of_day of 14:00, 3 May 00:00 becomes 3 May 14:00
// in both modes, while 3 May 18:30 becomes 14:00 with standard_times and stays 18:30 without.
TDateTime Tdm1::Apply_Time_Rule(TDateTime value, TDateTime time_of_day, bool standard_times) {
  if (standard_times) return Date_Of(value) + Time_Of(time_of_day);
  if (Time_Of(value) == 0) return value + Time_Of(time_of_day);
  return value;
}

// The row is matched on PMS_AA, so saving a guest again overwrites his row instead of adding a
// second one. The result is the success flag of the statement.
bool Tdm1::Save_PMS_Guest_Row(const TPMS_Guest& guest) {
  bool ok = false;
  QFind(QStringLiteral("update or insert into PMS_CUSTS (PMS_AA, NAME, ROOM_AA, HMERA_RENTED, HMERA_TO_FREE, "
                       "SHARE_GAA) values (?, ?, ?, ?, ?, ?) matching (PMS_AA)"),
        {FbValue(guest.PMS_AA), FbValue(guest.NAME.left(PMS_Guest_Name_Length)), FbValue(guest.ROOM_AA),
         FbValue::timestamp(guest.HMERA_RENTED), FbValue::timestamp(guest.HMERA_TO_FREE),
         FbValue(guest.SHARE_GAA)},
        false, false, &ok);
  return ok;
}

void Tdm1::Room_Check_In(TRoom* room, int32_t pms_aa, const QString& name, TDateTime arrival,
                         TDateTime departure, bool standard_times, bool sharing, int32_t share_gaa) {
  Room_Check_In(room, pms_aa, name, arrival, departure, standard_times, sharing, share_gaa, false, 0, QString());
}

// Adds a guest to the room, or lets it by name alone when there is no id and no sharing. The
// room's own record is finished, logged and saved first, because the twin and the members then
// copy from it; the interfaces are told last.
void Tdm1::Room_Check_In(TRoom* room, int32_t pms_aa, const QString& name, TDateTime arrival,
                         TDateTime departure, bool standard_times, bool sharing, int32_t share_gaa,
                         bool forward, int32_t previous_room_aa, const QString& workstation) {
  if (!room) return;
  Notify_Room_Window(room);
  const TDateTime rented = Apply_Time_Rule(arrival, Settings.R_TIME, standard_times);
  const TDateTime to_free = Apply_Time_Rule(departure, Settings.L_TIME, standard_times);
  QString logged_name = name;
  bool first = true;
  // Without an id and without sharing no guest record is made. Then first stays true, so the name
  // and dates go straight into the room.
  if (sharing || pms_aa != 0) {
    if (sharing && pms_aa != 0) logged_name += QStringLiteral(" (sharing)");
    TPMS_Guest_Ptr guest = New_PMS_Guest(pms_aa, name, room->AA, share_gaa, to_free, rented);
    if (!room->PMS_GUESTS) {
      room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
      // The twin gets the same list object, not a copy, so a guest added through one room is seen
      // from the other.
      if (TRoom* twin = Twin_Of(room); twin && !twin->PMS_GUESTS) twin->PMS_GUESTS = room->PMS_GUESTS;
    }
    // Must be read before the new guest is added. A second guest finds the list filled, and the
    // room keeps the name and dates of the one before him.
    first = room->PMS_GUESTS->Guests.empty();
    // The plain pointer is taken before the move, which leaves guest empty; the record itself
    // stays at its address, now owned by the list.
    TPMS_Guest* added = guest.get();
    room->PMS_GUESTS->Guests.push_back(std::move(guest));
    Save_PMS_Guest_Row(*added);
    Push_Guest(*added, PMS_GUEST_NEW);
  }
  if (first) {
    room->CUSTOMER_NAME = name.left(PMS_Guest_Name_Length);
    room->HMERA_RENTED = rented;
    room->HMERA_TO_FREE = to_free;
  }
  room->IS_RENTED = true;
  Clear_Departure_Flags(room);
  // A count already set is kept; 0 becomes 1, since a let room holds at least one person.
  if (room->ATOMA == 0) room->ATOMA = 1;
  Save_Gegonos(room->AA, EV_LET, logged_name, logged_name, 0);
  Save_Room(room);
  Post_Room_Changed(room);

  // The twin and a family's members follow the room and share its guest list.
  for (TRoom* follower : Followers_Of(room, true)) {
    // For a further guest the followers already carry the name, dates and list, so just the flags
    // and ATOMA are passed on below.
    if (first) {
      Take_Name_And_Dates(follower, room);
      follower->IS_RENTED = room->IS_RENTED;
      if (follower->PMS_GUESTS != room->PMS_GUESTS) {
        // This copy keeps the list alive and at hand: the clearing below may also unlink it from
        // the room, which is why it is put back afterwards.
        const std::shared_ptr<TPMS_Guest_List> list = room->PMS_GUESTS;
        // Clearing the follower's own list also unlinks the rooms that share it.
        if (follower->PMS_GUESTS) Clear_Room_PMS_Guests(follower, true);
        room->PMS_GUESTS = list;
        follower->PMS_GUESTS = list;
      }
    }
    Clear_Departure_Flags(follower);
    follower->ATOMA = room->ATOMA;
    Save_Room(follower);
    Post_Room_Changed(follower);
  }
  // A previous room that is given and found makes this a move; with 0 or an unknown number it is
  // reported as a check-in. The guest is looked up again by id, and is null when there is none.
  if (forward && Settings.DO_FC) {
    const TPMS_Guest* guest = pms_aa != 0 ? Find_Room_PMS_Guest(pms_aa, room) : nullptr;
    if (TRoom* previous = previous_room_aa != 0 ? Get_Room_By_AA(previous_room_aa) : nullptr)
      Pms_Interfaces().FC_Send_Guest_Move(previous, room, guest);
    else
      Pms_Interfaces().FC_Send_Check_In_Cust(room, guest, workstation);
  }
  Send_Sharing_Notice(room);
}

// Changes the name and dates on the room records and carries them to the rooms that share them.
// The guest list and the PMS_CUSTS rows are not touched here.
void Tdm1::Change_Room_Customer(TRoom* room, const QString& name, TDateTime arrival, TDateTime departure,
                                bool keep_times) {
  if (!room) return;
  Notify_Room_Window(room);
  room->CUSTOMER_NAME = name.left(PMS_Guest_Name_Length);
  // The new dates are joined to the times the room already has: a room rented 3 May 14:20 with a
  // new arrival of 5 May 09:00 becomes 5 May 14:20.
  if (keep_times) {
    room->HMERA_RENTED = Date_Of(arrival) + Time_Of(room->HMERA_RENTED);
    room->HMERA_TO_FREE = Date_Of(departure) + Time_Of(room->HMERA_TO_FREE);
  } else {
    room->HMERA_RENTED = Apply_Time_Rule(arrival, Settings.R_TIME, false);
    room->HMERA_TO_FREE = Apply_Time_Rule(departure, Settings.L_TIME, false);
  }
  Clear_Departure_Flags(room);
  Save_Room(room);
  Post_Room_Changed(room);

  QList<TRoom*> followers = Followers_Of(room, room->IS_RENTED);
  // A change made on a member of a let family goes up to the parent and across to the other
  // members, so that the family keeps one name and one pair of dates.
  if (TRoom* parent = Let_Family_Parent_Of(room)) {
    followers << parent;
    for (TRoom* member : Members_Of(parent))
      if (member != room) followers << member;
  }
  for (TRoom* follower : followers) {
    // The room can turn up among its own followers; skipping it avoids a second save and post.
    if (follower == room) continue;
    Take_Name_And_Dates(follower, room);
    Clear_Departure_Flags(follower);
    Save_Room(follower);
    Post_Room_Changed(follower);
  }
}

void Tdm1::Delete_Room_Guest_Rows(int32_t room_aa) {
  std::lock_guard main_lock(Main_Lock);
  // The keys go first because they are found through the PMS_CUSTS rows; with those deleted, the
  // subselect would match nothing and the keys would stay behind.
  QFind(QStringLiteral("delete from PMS_KEYS P1 where P1.PMS_AA in "
                       "(select P2.PMS_AA from PMS_CUSTS P2 where P2.ROOM_AA = ?)"),
        {FbValue(room_aa)});
  QFind(QStringLiteral("delete from PMS_CUSTS where ROOM_AA = ?"), {FbValue(room_aa)});
}

// Takes one guest or all of them out of the room and, when nobody is left, vacates it with its
// twin and members. Returns 0 when it refuses or the guest is not in the room's list, otherwise 1,
// also for a null or unlet room. The record is handed back in removed when a single guest leaves
// and delete_rows is false.
int Tdm1::room_adeiasma_room(TRoom* room, bool refuse_with_staff, bool all_guests, TPMS_Guest* guest,
                             bool delete_rows, TPMS_Guest_Ptr& removed, bool mark_dirty, bool forward) {
  removed.reset();
  if (!room) return 1;
  forward = forward && Settings.DO_FC;
  // Copied now because the guest's record may be destroyed with the list below, while the id is
  // still needed for the last message.
  const int32_t given_pms_aa = guest ? guest->PMS_AA : 0;
  bool check_out_sent = false;
  // A member of a let family is emptied through its parent: from here on room is the parent, and
  // the log, the rows and the messages go by the parent's number.
  if (TRoom* parent = Let_Family_Parent_Of(room)) room = parent;
  TRoom* twin = Twin_Of(room);
  const QList<TRoom*> members = Members_Of(room);

  // A guest who is not one of the room's guests leaves nothing to do: the other guests
  // stay.
  const auto in_list = [&](const TPMS_Guest* wanted) {
    if (!room->PMS_GUESTS) return false;
    for (const TPMS_Guest_Ptr& each : room->PMS_GUESTS->Guests)
      if (each.get() == wanted) return true;
    return false;
  };
  if (guest && !all_guests && !in_list(guest)) return 0;
  // Refused before anything is touched, so that a refused check-out keeps its guests.
  if (room->IS_RENTED && refuse_with_staff && Room_Has_Staff_Key(room)) return 0;

  bool guest_held_reserved = false;
  if (all_guests && room->PMS_GUESTS) {
    const int32_t reserved_key = room->Slot(Reserved_Key_Slot).KEY;
    // Asked before the list is cleared, while the guest's record still exists. The answer decides
    // later whether the reserved slot is erased too.
    if (reserved_key != 0 && guest) guest_held_reserved = Guest_Has_Key(room, reserved_key, guest->PMS_AA);
    if (TWorkstationPushService* push = Workstation_Push())
      push->Send_PMS_Room_Erase_To_Client(room->AA, PMS_ROOM_ERASED_BY_STATION, Make_Who_Ref(0, 0));
    if (forward) {
      Pms_Interfaces().FC_Send_Check_Out_Room(room);
      if (twin) Pms_Interfaces().FC_Send_Check_Out_Room(twin);
    }
    Clear_Room_PMS_Guests(room, true);
    // Rows carry the number of the room the guest was checked into, so the twin and the members
    // are deleted by their own numbers as well.
    if (delete_rows) {
      Delete_Room_Guest_Rows(room->AA);
      if (twin) Delete_Room_Guest_Rows(twin->AA);
      for (TRoom* member : members) Delete_Room_Guest_Rows(member->AA);
    }
    // The record may be gone with the list. Null keeps the pointer from being used again and skips
    // the single-guest branch.
    guest = nullptr;
  }
  Drop_Empty_Guest_List(room);
  // An unlet room has had its leftover guests cleared by now; there is no departure to log and no
  // key to erase.
  if (!room->IS_RENTED) return 1;

  Notify_Room_Window(room);

  if (guest && room->PMS_GUESTS && !room->PMS_GUESTS->Guests.empty()) {
    Push_Guest(*guest, PMS_GUEST_ERASED);
    std::vector<TPMS_Guest_Ptr>& guests = room->PMS_GUESTS->Guests;
    // The front guest lends the room his name and dates, so his leaving means another guest has to
    // take over.
    const bool was_first = guests.front().get() == guest;
    if (const int32_t reserved_key = room->Slot(Reserved_Key_Slot).KEY; reserved_key != 0)
      guest_held_reserved = Guest_Has_Key(room, reserved_key, guest->PMS_AA);
    // Takes over ownership, so the record outlives its place in the list and guest still points to
    // it. The loop must stop after erase, which invalidates the iterator.
    TPMS_Guest_Ptr leaving;
    for (auto it = guests.begin(); it != guests.end(); ++it) {
      if (it->get() != guest) continue;
      leaving = std::move(*it);
      guests.erase(it);
      break;
    }
    if (forward) {
      Pms_Interfaces().FC_Send_Check_Out_Cust(room, leaving->PMS_AA, false);
      check_out_sent = true;
    }
    bool keys_changed = Remove_Guest_Keys_From_Room(room, *leaving);
    // The call stands left of the || so that it runs for the twin and the members in any case; the
    // other way round, the first change would skip the remaining rooms.
    if (twin) keys_changed = Remove_Guest_Keys_From_Room(twin, *leaving) || keys_changed;
    for (TRoom* member : members) keys_changed = Remove_Guest_Keys_From_Room(member, *leaving) || keys_changed;
    if (delete_rows && leaving->PMS_AA != 0) Delete_PMS_Guest_Rows(leaving->PMS_AA);

    // Others remain, so the room stays let. With A and B in the list, A leaving gives the room B's
    // name and dates; B leaving changes neither.
    if (!guests.empty()) {
      Save_Gegonos(room->AA, EV_DEPARTURE, leaving->NAME, leaving->NAME, 0);
      if (was_first) {
        const TPMS_Guest& next = *guests.front();
        room->CUSTOMER_NAME = next.NAME;
        room->HMERA_RENTED = next.HMERA_RENTED;
        room->HMERA_TO_FREE = next.HMERA_TO_FREE;
      }
      Clear_Departure_Flags(room);
      if (keys_changed || was_first) {
        Save_Room(room);
        Post_Room_Changed(room);
      }
      const QList<TRoom*> followers = Followers_Of(room, true);
      for (TRoom* follower : followers) {
        if (was_first) Take_Name_And_Dates(follower, room);
        if (was_first || keys_changed) {
          Save_Room(follower);
          Post_Room_Changed(follower);
        }
      }
      if (!delete_rows) removed = std::move(leaving);
      Send_Sharing_Notice(room);
      // Going from two guests to one is posted even when no stored field changed, without a save.
      // In the other cases the rooms were posted above.
      if (!was_first && !keys_changed && guests.size() == 1) {
        Post_Room_Changed(room);
        for (TRoom* follower : followers) Post_Room_Changed(follower);
      }
      return 1;
    }
    // He was the last guest: the record is handed over if wanted, and control goes on to vacate
    // the room.
    if (!delete_rows) removed = std::move(leaving);
    Send_Sharing_Notice(room);
  }
  Drop_Empty_Guest_List(room);
  Clear_Departure_Flags(room);

  // Staff who lodged here lodge here no more.
  bool staff_held_reserved = false;
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    TStaffRec* owner = room->Slot(n).STAFF_OWNER;
    if (!owner) continue;
    bool lodged = false;
    // Either of the two lodging fields may name this room, so both are checked. The staff record
    // is saved once, and just when one of them changed.
    for (int32_t* lodging : {&owner->ROOM_DB_AA, &owner->ROOM_DB_AA2}) {
      if (*lodging != room->AA) continue;
      *lodging = 0;
      lodged = true;
    }
    if (lodged) Save_Staff(owner, false);
    room->Slot(n).STAFF_OWNER = nullptr;
    if (n == Reserved_Key_Slot) staff_held_reserved = true;
  }

  // The log entry takes the guest's name from the room, so it must come before the name is
  // cleared.
  Save_Gegonos(room->AA, EV_VACANT, room->CUSTOMER_NAME, room->CUSTOMER_NAME, 0);
  room->CUSTOMER_NAME.clear();

  // The reserved slot is erased along with the others only if it belonged to staff or to the
  // leaving guest.
  const bool erase_reserved = staff_held_reserved || guest_held_reserved;
  const QList<TRoom*> followers = Followers_Of(room, true);
  if (Settings.ADEL_KEY == 1) {
    QList<TRoom*> erased{room};
    erased << followers;
    for (TRoom* each : erased) {
      Debug_Line(QStringLiteral("Make_Deletion_Keys in room_adeiasma Room: ") + each->TITLE, each->AA, 0);
      Erase_Room_Keys(each, erase_reserved, false);
    }
  }

  const auto vacate = [&](TRoom* each) {
    each->ATOMA = 0;
    // The dirty mark is skipped for virtual rooms, for rooms already waiting to be cleaned and for
    // rooms without a THREAD.
    if (mark_dirty && Settings.AFT_VACANT && !each->IS_VIRTUAL && !each->NEED_CLEAN && each->THREAD)
      if (TDeviceLinkService* link = Device_Link()) link->Send_Dirty(each, 1, DIRTY_BY_AUTOMATIC, 1);
    each->HMERA_RENTED = 0;
    each->HMERA_TO_FREE = 0;
    Main_Window().Remove_Wakeup(each);
    each->IS_RENTED = false;
    if (Settings.BAR_CHKOUT) {
      auto live = each->Lock_Live();
      if (live->MINIBAR_ALARM) live->MINIBAR_ALARM_RAISED = true;
    }
    Save_Room(each);
    Post_Room_Changed(each);
  };
  // The room goes first: its name and dates are empty by the time the followers copy them, which
  // is what empties theirs.
  vacate(room);
  for (TRoom* follower : followers) {
    Take_Name_And_Dates(follower, room);
    Clear_Departure_Flags(follower);
    vacate(follower);
  }
  // Skipped when the single-guest branch has already reported him. The id is 0 when the caller
  // named no guest.
  if (forward && !check_out_sent) Pms_Interfaces().FC_Send_Check_Out_Cust(room, given_pms_aa, false);
  Send_Sharing_Notice(room);
  return 1;
}

// Empties the whole room with no guest named, so false means one thing: a staff key stopped it. A
// null or already empty room gives true.
bool Tdm1::room_adeiasma(TRoom* room, bool refuse_with_staff, bool delete_rows, bool mark_dirty, bool forward) {
  TPMS_Guest_Ptr removed;
  return room_adeiasma_room(room, refuse_with_staff, true, nullptr, delete_rows, removed, mark_dirty, forward) == 1;
}

// An id of 0 stands for all guests; an id that is not found returns false before anything is
// changed. The search uses the let parent's list, since the step below works on the parent too.
// clear_staff is the reverse of refuse_with_staff.
bool Tdm1::room_adeiasma_room(TRoom* room, int32_t pms_aa, bool clear_staff, bool forward,
                              std::unique_ptr<TPMS_Guest>& taken) {
  taken.reset();
  if (!room) return false;
  TRoom* owner = Let_Family_Parent_Of(room);
  TPMS_Guest* guest = pms_aa != 0 ? Find_Room_PMS_Guest(pms_aa, owner ? owner : room) : nullptr;
  if (pms_aa != 0 && !guest) return false;
  return room_adeiasma_room(room, !clear_staff, pms_aa == 0, guest, true, taken, true, forward) == 1;
}

// Needs a named guest, as a move takes one person and leaves the others in the room.
bool Tdm1::Vacate_Room_For_Moving_Guest(TRoom* room, int32_t pms_aa, bool clear_staff,
                                        std::unique_ptr<TPMS_Guest>& taken) {
  taken.reset();
  if (!room || pms_aa == 0) return false;
  TRoom* owner = Let_Family_Parent_Of(room);
  TPMS_Guest* guest = Find_Room_PMS_Guest(pms_aa, owner ? owner : room);
  if (!guest) return false;
  // Without deleting the rows the step hands the record back.
  return room_adeiasma_room(room, !clear_staff, false, guest, false, taken, true) == 1;
}

// Rebuilds the guest lists in memory from the tables: guests first, then the lists shared within
// families, then the keys. Guests and keys are appended, so it expects rooms whose lists are not
// yet filled.
bool Tdm1::Load_PMS_Guests(TQueryDataSet& rows) {
  rows.Close();
  // The order decides who stands at the front of a list, and so whose name the room takes over
  // when another guest leaves.
  rows.SelectSQL = QStringLiteral("select * from PMS_CUSTS order by PMS_AA");
  rows.Params = {};
  if (!rows.Open()) return false;
  for (rows.First(); !rows.Eof(); rows.Next()) {
    TRoom* room = Get_Room_By_AA(rows.FieldValue(QStringLiteral("ROOM_AA")).toInt());
    // Rows of unknown or unlet rooms are passed over and stay in the table.
    if (!room || !room->IS_RENTED) continue;
    if (!room->PMS_GUESTS) {
      TRoom* twin = Twin_Of(room);
      if (twin && twin->PMS_GUESTS) {
        room->PMS_GUESTS = twin->PMS_GUESTS;
      } else {
        room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
        if (twin) twin->PMS_GUESTS = room->PMS_GUESTS;
      }
    }
    const FbValue& arrival = rows.FieldValue(QStringLiteral("HMERA_RENTED"));
    const FbValue& departure = rows.FieldValue(QStringLiteral("HMERA_TO_FREE"));
    TPMS_Guest_Ptr guest = New_PMS_Guest(rows.FieldValue(QStringLiteral("PMS_AA")).toInt(),
                                         rows.FieldValue(QStringLiteral("NAME")).toString(), room->AA,
                                         rows.FieldValue(QStringLiteral("SHARE_GAA")).toInt(),
                                         departure.isNull() ? 0 : departure.toDateTime(),
                                         arrival.isNull() ? 0 : arrival.toDateTime());
    std::vector<TPMS_Guest_Ptr>& guests = room->PMS_GUESTS->Guests;
    guests.push_back(std::move(guest));
    // The only guest gives the room (and the rooms that follow it) his name and dates.
    const TPMS_Guest& only = *guests.back();
    // If the name already agrees, the dates are left as the room has them.
    if (guests.size() == 1 && room->CUSTOMER_NAME != only.NAME) {
      QList<TRoom*> rooms{room};
      rooms << Followers_Of(room, room->IS_RENTED);
      for (TRoom* each : rooms) {
        each->CUSTOMER_NAME = only.NAME;
        each->HMERA_RENTED = only.HMERA_RENTED;
        each->HMERA_TO_FREE = only.HMERA_TO_FREE;
      }
    }
  }

  // The members of a let family room share its guests.
  const QList<TRoom*> all = Rooms_List.LockList();
  Rooms_List.UnlockList();
  for (TRoom* parent : all) {
    if (parent->XPORT_TYPE != XPORT_ROOM || !parent->IS_RENTED || parent->FAMILY_PARENT || !Is_Family_Parent(parent))
      continue;
    for (TRoom* member : Members_Of(parent)) member->PMS_GUESTS = parent->PMS_GUESTS;
  }

  // The keys of every guest list, once per list; all key rows in one query.
  rows.Close();
  rows.SelectSQL = QStringLiteral("select PMS_AA, KEY1 from PMS_KEYS");
  rows.Params = {};
  if (!rows.Open()) return false;
  QHash<int32_t, QList<int32_t>> keys_of;
  for (rows.First(); !rows.Eof(); rows.Next())
    keys_of[rows.FieldValue(QStringLiteral("PMS_AA")).toInt()].append(rows.FieldValue(QStringLiteral("KEY1")).toInt());
  // Twins and family members point to the same list. Remembering its address keeps the keys from
  // being appended once per room.
  std::set<const TPMS_Guest_List*> visited;
  for (TRoom* room : all) {
    if (!room->PMS_GUESTS || !visited.insert(room->PMS_GUESTS.get()).second) continue;
    for (const TPMS_Guest_Ptr& guest : room->PMS_GUESTS->Guests) {
      const auto found = keys_of.constFind(guest->PMS_AA);
      if (found == keys_of.constEnd()) continue;
      if (!guest->KEYS) guest->KEYS = std::make_unique<QList<int32_t>>();
      guest->KEYS->append(*found);
    }
  }
  return true;
}

// Changes the table rows only; the lists in memory are for the caller to move.
void Tdm1::Move_PMS_Guests_To_Room(int32_t from_room_aa, int32_t to_room_aa) {
  QFind(QStringLiteral("update PMS_CUSTS set ROOM_AA = ? where ROOM_AA = ?"),
        {FbValue(to_room_aa), FbValue(from_room_aa)});
}

void Tdm1::Move_PMS_Guest_To_Room(int32_t pms_aa, int32_t room_aa) {
  QFind(QStringLiteral("update PMS_CUSTS set ROOM_AA = ? where PMS_AA = ?"), {FbValue(room_aa), FbValue(pms_aa)});
}

void Tdm1::Delete_PMS_Guest_Keys(int32_t pms_aa) {
  QFind(QStringLiteral("delete from PMS_KEYS where PMS_AA = ?"), {FbValue(pms_aa)});
}

// Removes the guest and his keys together under Main_Lock, unlike Delete_PMS_Guest_Keys, which
// leaves his PMS_CUSTS row.
void Tdm1::Delete_PMS_Guest_Rows(int32_t pms_aa) {
  std::lock_guard main_lock(Main_Lock);
  QFind(QStringLiteral("delete from PMS_KEYS where PMS_AA = ?"), {FbValue(pms_aa)});
  QFind(QStringLiteral("delete from PMS_CUSTS where PMS_AA = ?"), {FbValue(pms_aa)});
}

void Tdm1::Delete_PMS_Key_Row(int32_t key_id) {
  QFind(QStringLiteral("delete from PMS_KEYS where KEY1 = ?"), {FbValue(key_id)});
}

// One row is kept per id, so a guest who goes a second time replaces his earlier entry and its
// GONE_HOW.
void Tdm1::Save_Gone_PMS_Guest_Row(const TPMS_Guest& guest, int gone_how) {
  if (!DB_INIT) return;
  QFind(QStringLiteral("update or insert into GONE_PMS_CUSTS (PMS_AA, NAME, ROOM_AA, HMERA_RENTED, "
                       "HMERA_TO_FREE, SHARE_GAA, GONE_HOW) values (?, ?, ?, ?, ?, ?, ?) matching (PMS_AA)"),
        {FbValue(guest.PMS_AA), FbValue(guest.NAME.left(PMS_Guest_Name_Length)), FbValue(guest.ROOM_AA),
         FbValue::timestamp(guest.HMERA_RENTED), FbValue::timestamp(guest.HMERA_TO_FREE),
         FbValue(guest.SHARE_GAA), FbValue(gone_how)});
}

// Without a database the answer is false, the same as for a guest who has no row.
bool Tdm1::Is_Gone_PMS_Guest_Row(int32_t pms_aa) {
  if (!DB_INIT) return false;
  return !QFind(QStringLiteral("select first 1 PMS_AA from GONE_PMS_CUSTS where PMS_AA = ?"), {FbValue(pms_aa)})
              .isNull();
}

}  // namespace zento
