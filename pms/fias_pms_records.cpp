/*
 * Applies the check-in, guest change and check-out records of the PMS to the rooms, their guests
 * and keys, and the arrival list. FIAS_Check_In and FIAS_Guest_Change drop records they cannot use
 * and hand the others to a TCheck_In, whose Run takes the guest out of his old room, carries his
 * keys in a snapshot and puts him into the new room or the arrival list. FIAS_Check_Out works on
 * its own and empties the room or only takes the guest off its list. Rooms the station does not
 * know are made by Create_PMS_Room if the settings allow it.
 */
#include "pms/fias_pms_records.h"

#include <memory>

#include "core/business_date.h"
#include "core/guests/pms_guest_moves.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff_keys.h"
#include "core/keys/key_moves.h"
#include "core/keys/key_slots.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_records.h"
#include "core/rooms/room_state.h"
#include "core/routines/peer_text.h"
#include "core/routines/text_routines.h"
#include "core/services/arrival_list.h"
#include "core/services/data_module.h"
#include "core/services/debug_log.h"
#include "core/services/key_writer.h"
#include "core/services/main_window.h"
#include "core/services/main_window_flags.h"
#include "core/services/pms_interfaces.h"
#include "core/services/workstation_push.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "pms/fias_client_type.h"
#include "pms/fias_family_rooms.h"
#include "pms/fias_log_files.h"
#include "pms/fias_log_texts.h"
#include "platform/cp1253.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "core/rooms/client_notice.h"
#include "wsserver/room_records.h"

namespace zento {
namespace {

namespace off = fias_offset;
namespace len = fias_length;

constexpr int Gone_By_PMS_Check_Out = 4;

QString Green_Tag() { return Font_Color_Tag(QStringLiteral("clGreen")); }
QString Black_Tag() { return Font_Color_Tag(QStringLiteral("clBlack")); }

// A line of these records' debug log, while "Log FIAS" is ticked.
void Debug(const QString& text) {
  // The tick is read for each line, so a change takes effect at once, even in the middle of a
  // record.
  if (Main_Window_Flags().FIAS_Log_Checked()) Debug_Line(text);
}

// The title wins over the number; without one, room 101 with letter 'A' is written "101A".
QString Room_Name(const TRoom* room) {
  return room->TITLE.isEmpty() ? QString::number(room->ROOM_NAME) + (room->RLETTER ? QString(QChar(room->RLETTER)) : QString())
                               : room->TITLE;
}

QString Text(const FIAS_Rec& rec, std::size_t offset, std::size_t length) {
  return Cp1253_Decode(QByteArray::fromStdString(Fias_Get_String(rec, offset, length)));
}

// Number and letter must both match. The result is null for an unknown room, and the callers then
// decide whether to create it.
TRoom* Record_Room(const FIAS_Rec& rec) {
  return Rooms_List.Find_By_Number_Kind(Fias_Get_Int32(rec, off::Room_Number), static_cast<char>(rec[off::Room_Letter]),
                                        XPORT_ROOM);
}

// Both fields must agree: a room with NEED_CLEAN set is not ready, whatever its CLEAN_ROOM_STATUS.
bool Room_Ready(const TRoom* room) { return !room->NEED_CLEAN && room->CLEAN_ROOM_STATUS == 6; }

// Both rooms are members of one family room.
bool Same_Family(const TRoom* a, const TRoom* b) { return a->FAMILY_PARENT && a->FAMILY_PARENT == b->FAMILY_PARENT; }

// The guest of a record as the check-in works with it: the record's values, completed
// from what the station already knows of him.
struct TCheck_In_Guest {
  // 0 when the record names no guest; the searches for his old room and in the arrival list are
  // then skipped.
  int32_t G = 0;
  QString Name;
  TDateTime Arrival = 0;    // date part
  TDateTime Departure = 0;  // date part
  bool Sharer = false;
  QString Workstation;
};

// Serves one record and is then thrown away. It keeps references to the link and the record, so
// both must outlive it. mode_ is 1 for a check-in and 3 for a guest change; old_room_ and
// snapshot_ are filled while Run goes through its steps.
class TCheck_In {
 public:
  TCheck_In(TFIAS_Client_Type& link, int mode, const FIAS_Rec& rec) : link_(link), mode_(mode), rec_(rec) {
    label_ = mode == 1 ? QStringLiteral("GI[Check-In]") : QStringLiteral("GC[Guest-Upd]");
    guest_.G = Fias_Get_Int32(rec, off::G_Number);
    guest_.Name = Fias_Guest_Name(rec);
    // Both dates are cut to whole days, so that comparing them with the business date is not upset
    // by a time of day.
    guest_.Arrival = Date_Of(Fias_Get_Double(rec, off::Arrival));
    guest_.Departure = Date_Of(Fias_Get_Double(rec, off::Departure));
    guest_.Sharer = rec[off::Share] != 0;
    guest_.Workstation = Text(rec, off::Workstation, len::Workstation);
  }

  void Run();

 private:
  void Line(const QString& text) const {
    Debug(QStringLiteral("  FIAS_CheckIn_Helper: ") + Green_Tag() + QStringLiteral("{HLevel}") + Black_Tag() + QLatin1Char(' ') +
          label_ + text);
  }
  void Plain(const QString& text) const { Debug(QStringLiteral("  FIAS_CheckIn_Helper: ") + text); }
  bool From_Arrival_List(TRoom*& room);
  void Update_Living_Guest(TRoom* room, TPMS_Guest* stored);
  bool Empty_For_New_Guest(TRoom* room, QString& failure);
  void Hold_In_Arrival_List(TRoom* room, bool notice, bool on_hold, TDateTime arrival);

  TFIAS_Client_Type& link_;
  int mode_;
  const FIAS_Rec& rec_;
  QString label_;
  TCheck_In_Guest guest_;
  // The guest's keys as they were in his old room. COUNT decides whether the new room has space,
  // whether keys are collected, and whether they are saved with an arrival list entry.
  TKeys_Snapshot snapshot_;
  // Null when the guest comes from no other room, and set back to null when that room could not be
  // emptied.
  TRoom* old_room_ = nullptr;
  bool stays_in_old_room_ = false;  // still listed in the old room, with his keys
};

// Works in numbered steps, and the first step that settles the record returns. The old room is not
// touched before step 6, so the earlier exits leave the guest and his keys where they were.
void TCheck_In::Run() {
  const int32_t number = Fias_Get_Int32(rec_, off::Room_Number);
  const QString room_text = Fias_Room_Text_Of(rec_);
  TRoom* room = Record_Room(rec_);
  if (!room) {
    // With room creation switched off the record is dropped with a debug line only; a creation
    // that fails is also written to the PMS log.
    if (!Settings.FIAS_CROOM) {
      Plain(QStringLiteral("SET_FIAS_CREATE_UNKNOWN_ROOMS = <b>FALSE</b> (I will not create room %1)").arg(number));
      return;
    }
    room = Create_PMS_Room(number, static_cast<char>(rec_[off::Room_Letter]), guest_.G);
    if (!room) {
      Line(QStringLiteral(" failed: Room number (") + Escape_Peer_Text(room_text) + QStringLiteral(") not found"));
      Pms_Interfaces().Log_FIAS_PMS(label_ + QStringLiteral(" failed for G#%1 : Room number (").arg(guest_.G) + room_text +
                                    QStringLiteral(") not found"));
      return;
    }
  }

  // 2. The guest in another let room: that is where he comes from.
  TPMS_Guest* stored = nullptr;
  old_room_ = guest_.G != 0 ? Find_Room_Of_PMS_Guest(guest_.G, room, &stored) : nullptr;
  if (old_room_ && stored) {
    // The record's own values win and only gaps are filled. If it has no departure and the guest's
    // old entry ends on 12 June at 12:00, the departure becomes 12 June.
    if (guest_.Departure == 0) guest_.Departure = Date_Of(stored->HMERA_TO_FREE);
    if (guest_.Arrival == 0) guest_.Arrival = Date_Of(stored->HMERA_RENTED);
    if (guest_.Name.isEmpty()) guest_.Name = stored->NAME;
  }

  // 3. A guest of the arrival list is served there.
  if (From_Arrival_List(room)) return;

  // 4. A later arrival waits in the arrival list.
  const TDateTime today = Business_Date();
  // With a business date of 10 June, an arrival on 12 June goes to the list, while one on 10 June
  // goes on. A guest already listed in this room also goes on, so that step 7 can update him.
  if (guest_.Arrival > today && !Find_Room_PMS_Guest(guest_.G, room)) {
    Plain(QStringLiteral("Arrival Date (") + Fias_Day_Text(guest_.Arrival) + QStringLiteral(") > PMS date ") + Fias_Day_Text(today) +
          QStringLiteral("-> I will save him in GROUPS LIST"));
    // The entry is neither on hold nor marked for a notice. His old room is only noted in it, as
    // he goes on living there until the day comes.
    Arrival_List().Create_PMS_Arrival_Cust(guest_.G, guest_.Name, room->AA, guest_.Arrival, guest_.Departure,
                                           guest_.Sharer, 0, false, old_room_ ? old_room_->AA : 0, guest_.Workstation);
    return;
  }

  // 5. The PMS has named the room.
  link_.Mark_Room_Seen(room);
  // The room has been marked as seen by now, even if this test ends the record.
  if (!room->PMS_ENABLED) {
    Debug(QStringLiteral("  Room %1 not controlled by FIAS").arg(number));
    return;
  }

  // 6. The guest leaves his old room with his keys.
  Clear_Keys_Snapshot(snapshot_);
  // Same_Family has to come first, as it also proves that FAMILY_PARENT is not null. A guest
  // change takes this branch only while the parent room is let; otherwise the old room is emptied
  // like any other.
  if (old_room_ && Same_Family(old_room_, room) && (mode_ == 1 || old_room_->FAMILY_PARENT->IS_RENTED)) {
    // A member of the same family: the guest stays where he is until the rooms are joined.
    Take_Keys_Snapshot(old_room_, guest_.G, snapshot_);
    // Tells Hold_In_Arrival_List that the snapshot has to be given back to the old room.
    stays_in_old_room_ = true;
    Plain(QStringLiteral("Customer found in [Old Room ") + Room_Name(old_room_) + QStringLiteral("] member of ") +
          Font_Color_Tag(QStringLiteral("clBlue")) + QStringLiteral("Family Room") + Black_Tag() + QStringLiteral(" with [New Room ") +
          Room_Name(room) + QStringLiteral("] with [Parent Room ") + Room_Name(old_room_->FAMILY_PARENT) + QLatin1Char(']'));
  } else if (old_room_) {
    // Has to come before the emptying, because the later steps know his keys only from this
    // snapshot.
    Take_Keys_Snapshot(old_room_, guest_.G, snapshot_);
    Plain(QStringLiteral("Customer found in [Old Room ") + Room_Name(old_room_) +
          QStringLiteral("] -> I will move him to [New room ") + Room_Name(room) + QStringLiteral("] or to its parent"));
    std::unique_ptr<TPMS_Guest> taken;
    TDataModuleService* dm = Data_Module();
    if (dm && dm->room_adeiasma_room(old_room_, guest_.G, !Settings.STF_CLR, mode_ == 1, taken)) {
      Line(QStringLiteral("*: G#%1 forceed empty [Old Room ").arg(guest_.G) + Room_Name(old_room_) + QLatin1Char(']'));
    } else {
      // The guest stays listed in his old room, with his keys.
      Restore_Keys_Snapshot(snapshot_);
      Clear_Keys_Snapshot(snapshot_);
      // From here on he counts as a guest without an old room: no rooms are joined, no keys are
      // carried over, and an arrival list entry names no room he came from.
      old_room_ = nullptr;
    }
  }

  // 7. A guest who already lives in the room has his data updated.
  if (TPMS_Guest* living = Find_Room_PMS_Guest(guest_.G, room)) {
    Line(QStringLiteral(" Customer G#%1 already living in room ").arg(guest_.G) + Room_Name(room));
    Update_Living_Guest(room, living);
    return;
  }

  // 8. A new guest for the room.
  Plain(QStringLiteral("Customer G#%1 not found in room ").arg(guest_.G) + Room_Name(room));
  QString failure;
  if (!Empty_For_New_Guest(room, failure)) {
    Line(QLatin1Char(':') + Room_Name(room) + failure);
    Debug(QStringLiteral("  Saving new PMS customer in Arriving List On Hold"));
    // He is entered with today as his arrival, on hold and without a notice.
    Hold_In_Arrival_List(room, false, true, today);
    return;
  }
  // A guest who leaves a family room for a member of another family gets that family's parent.
  // From parent room 200 to room 301, a member of 300, he goes into 300.
  if (old_room_ && Is_Family_Parent(old_room_) && room->FAMILY_PARENT && room->FAMILY_PARENT != old_room_) {
    room = room->FAMILY_PARENT;
    Line(QStringLiteral(": I will move to Parent Family Room [") + Room_Name(room) + QLatin1Char(']'));
  } else if (old_room_ && mode_ == 1 && Same_Family(old_room_, room)) {
    Line(QStringLiteral(": I will connect rooms [") + Room_Name(old_room_) + QLatin1Char('+') + Room_Name(room) + QLatin1Char(']'));
    // Joining replaces the plain check-in below, so the snapshot is passed along for his keys.
    // Only a check-in joins rooms, never a guest change.
    Join_Family_Rooms(old_room_, room, snapshot_, guest_.G);
    return;
  }
  // All his keys must fit: three keys in the snapshot and two free places send him to the arrival
  // list, as does a room that is not ready.
  if (!Room_Ready(room) || snapshot_.COUNT > Count_Free_Key_Slots(room)) {
    Line(Room_Ready(room) ? QStringLiteral(": (") + Room_Name(room) + QStringLiteral(") saving to Arrival List because ") +
                                Font_Color_Tag(QStringLiteral("clRed")) + QStringLiteral("not enough space") + Black_Tag() +
                                QStringLiteral(" for keys")
                          : QStringLiteral(": (") + Room_Name(room) + QStringLiteral(") saving to Arrival List because room not ready"));
    const bool later = guest_.Arrival > today;
    Hold_In_Arrival_List(room, true, !later, later ? guest_.Arrival : today);
    return;
  }
  TDataModuleService* dm = Data_Module();
  if (!dm) return;
  // A check-in reaches the other FIAS interfaces as GI with the record's station, a room
  // move as GC with the record's guest.
  if (dm1)
    dm1->Room_Check_In(room, guest_.G, guest_.Name, guest_.Arrival, guest_.Departure, mode_ == 1, guest_.Sharer, 0,
                       mode_ == 1, 0, guest_.Workstation);
  else
    dm->Room_Check_In(room, guest_.G, guest_.Name, guest_.Arrival, guest_.Departure, mode_ == 1, guest_.Sharer, 0);
  // Sent for a guest change only. old_room_ may be null here, when he came from no other room or
  // that room could not be emptied.
  if (mode_ == 3 && Settings.DO_FC) Pms_Interfaces().FC_Send_Guest_Move_Fias(old_room_, room, &rec_);
  // Looked up again because the check-in has just made his entry; the keys are added to this new
  // entry and then pushed to the workstations.
  if (TPMS_Guest* added = Find_Room_PMS_Guest(guest_.G, room)) {
    // Slots count from 1. A taken slot whose key id is 0 has nothing to add and is passed over.
    for (int n = 1; n <= Key_Slot_Count; ++n)
      if (snapshot_.Slot(n).TAKEN && Snapshot_Key_Id(snapshot_, n) != 0) Add_Key_To_Guest_Rec(added, Snapshot_Key_Id(snapshot_, n));
    if (TWorkstationPushService* push = Workstation_Push()) push->Send_PMS_Guest_Rec(*added, PMS_GUEST_CHANGED);
  }
  Send_Sharing_Notice(room);
  // Comes after the check-in, when the room is already his and the test above has shown that it
  // has places for the keys.
  if (snapshot_.COUNT > 0) Collect_Keys_From_Old_Room(snapshot_, room);
  Line(QStringLiteral(": (") + Room_Name(room) + QStringLiteral(") finished"));
}

// True means that the guest was in the list and the record is settled, even if moving him to the
// room failed; Run then stops. room is a reference because the family rules below may replace it
// by a parent room.
bool TCheck_In::From_Arrival_List(TRoom*& room) {
  TArrivalListService::TPms_Arrival_Cust customer;
  if (guest_.G == 0 || !Arrival_List().Find_PMS_Arrival_Cust(guest_.G, customer)) return false;
  Plain(QStringLiteral("CUSTOMER FOUND IN ") + QStringLiteral("<b>") + Font_Color_Tag(QStringLiteral("clRed")) +
        QStringLiteral("GROUPS LIST") + Black_Tag() + QStringLiteral("</b>"));
  // The arrival day of the list wins over the record's, while name and departure are taken from
  // the list only where the record has none.
  if (customer.Arrival != 0) guest_.Arrival = Date_Of(customer.Arrival);
  if (guest_.Name.isEmpty()) guest_.Name = customer.Name;
  if (guest_.Departure == 0) guest_.Departure = Date_Of(customer.Departure);
  // A room of the family the list names stands for the family room.
  if (TRoom* list_room = Get_Room_By_AA(customer.Room_AA); list_room && list_room != room) {
    // In a check-in, two members of one family stand for their parent: if the list names 201 and
    // the record 202, both in family 200, he goes to 200. In a guest change he stays in the listed
    // room when that is the parent of the new one, and goes to the new room's parent when the list
    // names the parent of another family. Otherwise the record's room stands.
    if (mode_ == 1) {
      if (Same_Family(room, list_room)) {
        room = room->FAMILY_PARENT;
        Plain(QStringLiteral("[GI] New room number (Parent)= ") + Room_Name(room));
      }
    } else if (room->FAMILY_PARENT == list_room) {
      room = list_room;
      Plain(QStringLiteral("[GC] New room number (Parent) = same as old"));
    } else if (Is_Family_Parent(list_room) && room->FAMILY_PARENT) {
      Plain(QStringLiteral("[GC] New room number (Client ") + Room_Name(room) + QStringLiteral(" or ") +
            Room_Name(room->FAMILY_PARENT) + QStringLiteral(") <> from old (Parent ") + Room_Name(list_room) +
            QStringLiteral(") => I will move him to ") + Room_Name(room->FAMILY_PARENT));
      room = room->FAMILY_PARENT;
    }
  }
  // The entry is rewritten only when name and both dates are known, so a gap never overwrites what
  // the list holds.
  if (guest_.Arrival != 0 && guest_.Departure != 0 && !guest_.Name.isEmpty()) {
    Plain(QStringLiteral("Updating his data"));
    // The customer found above is updated in place, or moves to the group of his new day.
    int32_t group = customer.Group_AA;
    // The call may put him into another group. The group is taken over only on success, because
    // the move to the room below looks him up by it.
    if (Arrival_List().Update_Or_Create_PMS_Arrival_Cust(guest_.G, customer.AA, guest_.Name, guest_.Arrival,
                                                         guest_.Departure, room->AA, group, customer.Arrival,
                                                         guest_.Sharer))
      customer.Group_AA = group;
  }
  // Only an arrival on the business date itself is moved to the room; with another day he stays in
  // the list.
  if (guest_.Arrival == Business_Date()) {
    Plain(QStringLiteral("Arrival Date = Current date -> I will try to move him to room"));
    if (!room->PMS_ENABLED) {
      Debug(QStringLiteral("  Room %1 not controlled by FIAS").arg(room->ROOM_NAME));
      return true;
    }
    const int code = Arrival_List().Move_Arrival_Cust_To_Room(room, customer.AA, customer.Group_AA, guest_.G,
                                                              guest_.Name, guest_.Arrival, guest_.Departure,
                                                              guest_.Sharer, false);
    // Indexed by the result code, so the order of the texts must follow the codes. Code 0 and
    // codes above 8 write no line.
    static const char* const texts[] = {"",
                                        "Room not found",
                                        "A staff member lives in the room",
                                        "Customer or group not found",
                                        "Not enough free key places",
                                        "The room must be clean",
                                        "The room is not controlled by the PMS",
                                        "The room stayed rented",
                                        "The room stayed rented by another customer"};
    if (code >= 1 && code <= 8)
      Debug(QStringLiteral("Move cust from Group to Room Error (%1) ").arg(code) + QString::fromLatin1(texts[code]));
  }
  return true;
}

void TCheck_In::Update_Living_Guest(TRoom* room, TPMS_Guest* stored) {
  // Gaps are filled from the stored entry before the comparison, so a record without name and
  // dates counts as unchanged and ends without saving or sending.
  if (guest_.Departure == 0) guest_.Departure = Date_Of(stored->HMERA_TO_FREE);
  if (guest_.Arrival == 0) guest_.Arrival = Date_Of(stored->HMERA_RENTED);
  if (guest_.Name.isEmpty()) guest_.Name = stored->NAME;
  // Only days are compared. The record's name was already cut to PMS_Guest_Name_Length, so a long
  // name still equals its stored form.
  const bool same = guest_.Name == stored->NAME && guest_.Arrival == Date_Of(stored->HMERA_RENTED) &&
                    guest_.Departure == Date_Of(stored->HMERA_TO_FREE);
  if (same) {
    Plain(label_ + QStringLiteral(" *** Ops (no change): and data found the same"));
    return;
  }
  Line(QStringLiteral(" (just update): (") + Room_Name(room) + QStringLiteral(") ") + Escape_Peer_Text(guest_.Name) +
       QStringLiteral(" #%1 arrive: ").arg(guest_.G) + Fias_Day_Text(guest_.Arrival) + QStringLiteral(" dep: ") +
       Fias_Day_Text(guest_.Departure));
  // The room's own customer data follows its first guest; a change to another guest touches only
  // that guest's entry.
  if (First_PMS_Guest_AA(room) == guest_.G && dm1)
    dm1->Change_Room_Customer(room, guest_.Name, guest_.Arrival, guest_.Departure, true);
  stored->NAME = guest_.Name.left(PMS_Guest_Name_Length);
  // Only the day changes and the stored time is kept: 10 June 14:30 with a new arrival on 11 June
  // becomes 11 June 14:30.
  stored->HMERA_RENTED = Combine_Date_Time(guest_.Arrival, Time_Of(stored->HMERA_RENTED));
  stored->HMERA_TO_FREE = Combine_Date_Time(guest_.Departure, Time_Of(stored->HMERA_TO_FREE));
  if (dm1) dm1->Save_PMS_Guest_Row(*stored);
  if (TWorkstationPushService* push = Workstation_Push()) push->Send_PMS_Guest_Rec(*stored, PMS_GUEST_CHANGED);
  // No old room is passed, as the guest stays where he is.
  Pms_Interfaces().FC_Send_Guest_Move(nullptr, room, stored);
}

// 8.1 to 8.3: a let room is emptied for a guest who does not share it.
bool TCheck_In::Empty_For_New_Guest(TRoom* room, QString& failure) {
  TDataModuleService* dm = Data_Module();
  auto empty = [&](TRoom* target) {
    // Tested before the emptying, so that nobody who is still staying is checked out to make
    // place.
    if (Room_Has_Staying_Guest(target)) {
      Plain(QStringLiteral("Other customer found in the room"));
      failure = QStringLiteral(") FAILED because customer living in room is not leaving today");
      return false;
    }
    Plain(QStringLiteral("Other customer found in the room -> I will call room_adeiasma"));
    if (dm && dm->room_adeiasma(target, !Settings.STF_CLR, true, true, Settings.DO_FC)) {
      Line(QStringLiteral(": Room ") + Room_Name(target) + QStringLiteral(" is rented. Checking out first"));
      return true;
    }
    failure = QStringLiteral(") FAILED because an employee lives in room");
    return false;
  };
  // A sharer joins the guests already there, so the room is not emptied for him. If
  // Room_Free_For_Guest reports the room free, he is treated like any other guest.
  const bool shares = guest_.Sharer && !Room_Free_For_Guest(room, false);
  // A let room that is not ready is left as it is and passes here; Run then refuses it with its
  // own test and puts the guest on hold.
  if (room->IS_RENTED && !shares && Room_Ready(room) && !empty(room)) return false;
  if (Is_Family_Parent(room)) {
    for (TRoom* member : *room->FAMILY_MEMBERS) {
      if (!member->IS_RENTED) continue;
      Plain(QStringLiteral("Client room ") + Room_Name(member) + QStringLiteral(" of Family room ") + Room_Name(room) +
            QStringLiteral(" found rented -> I will call room_adeiasma"));
      // A family room can be taken only when its members are free too, so the first member that
      // cannot be emptied ends the attempt.
      if (!empty(member)) return false;
    }
  }
  return true;
}

void TCheck_In::Hold_In_Arrival_List(TRoom* room, bool notice, bool on_hold, TDateTime arrival) {
  // A guest who still lives in his old room keeps his rows and keys there.
  if (stays_in_old_room_) {
    // The keys go back to the old room. Clearing the snapshot then also skips the last block,
    // which would delete the guest's rows although he still lives there.
    Restore_Keys_Snapshot(snapshot_);
    Clear_Keys_Snapshot(snapshot_);
  }
  TArrivalListService& arrivals = Arrival_List();
  const int32_t customer =
      arrivals.Create_PMS_Arrival_Cust(guest_.G, guest_.Name, room->AA, arrival, guest_.Departure, guest_.Sharer,
                                       on_hold ? 1 : 0, notice, old_room_ ? old_room_->AA : 0, guest_.Workstation);
  if (snapshot_.COUNT > 0) {
    // The keys are tied to the new entry by the number that its creation returned. They are saved
    // first, before his guest rows and the hand-made keys are removed.
    arrivals.Save_PMS_Cust_Keys(guest_.G, room, snapshot_, customer);
    if (TDataModuleService* dm = Data_Module()) dm->Delete_PMS_Guest_Rows(guest_.G);
    Erase_Hand_Made_Keys(snapshot_);
  }
}

}  // namespace

// The text has to bring its own leading blank, as none is put after the tag.
void Fias_Tagged_Line(const QString& text) {
  Debug(QStringLiteral("FIAS_Socket: ") + Green_Tag() + QStringLiteral("{HLevel}") + Black_Tag() + text);
}

// The letter is a raw byte of the record, so the debug lines pass this text through
// Escape_Peer_Text.
QString Fias_Room_Text_Of(const FIAS_Rec& rec) {
  QString text = QString::number(Fias_Get_Int32(rec, off::Room_Number));
  if (rec[off::Room_Letter]) text += QChar(rec[off::Room_Letter]);
  return text;
}

QString Fias_Guest_Name(const FIAS_Rec& rec) {
  // The guest name comes first and the first name after it, and the joined text is cut to the
  // stored length, so that it can be compared with stored names.
  return Join_Str(Text(rec, off::Guest_Name, len::Guest_Name), Text(rec, off::First_Name, len::First_Name),
                  QStringLiteral(" "))
      .left(PMS_Guest_Name_Length);
}

void FIAS_CheckIn_Helper(TFIAS_Client_Type& link, int mode, const FIAS_Rec& rec) {
  TFIAS_Client_Type::Log_Debug(QStringLiteral("<b>BEGIN</b> ### FIAS_CheckIn_Helper ###"));
  TCheck_In(link, mode, rec).Run();
  TFIAS_Client_Type::Log_Debug(QStringLiteral("<b>END</b> ### FIAS_CheckIn_Helper ###"));
}

void FIAS_Check_In(TFIAS_Client_Type& link, const FIAS_Rec& rec) {
  const int32_t g = Fias_Get_Int32(rec, off::G_Number);
  // Without a room number there is nowhere to put the guest, so neither a room nor an arrival list
  // entry is made.
  if (Fias_Get_Int32(rec, off::Room_Number) == 0) {
    Fias_Tagged_Line(QStringLiteral(" GI[Check-In]: Room number found 0 -> Ignoring packet"));
    return;
  }
  // A check-in that comes after the guest has left must not bring him back into a room.
  if (Is_Gone_PMS_Guest(g)) {
    Debug(QStringLiteral("  PMS_AA: %1 already gone from the hotel").arg(g));
    return;
  }
  FIAS_CheckIn_Helper(link, 1, rec);
}

void FIAS_Guest_Change(TFIAS_Client_Type& link, const FIAS_Rec& rec) {
  const int32_t g = Fias_Get_Int32(rec, off::G_Number);
  if (Is_Gone_PMS_Guest(g)) {
    Debug(QStringLiteral("  PMS_AA: %1 <font color=\"clRed\"><b>already gone</b> from the hotel").arg(g));
    return;
  }
  // Only a move that names the old room but no new one is refused. RO=101 with RN=102 goes on,
  // RO=101 with RN=0 is logged as an error.
  if (Fias_Get_Int32(rec, off::Room_Number) != 0 || Fias_Get_Int32(rec, off::Old_Room) <= 0) {
    FIAS_CheckIn_Helper(link, 3, rec);
    return;
  }
  Fias_Tagged_Line(QStringLiteral(" GC[Guest-Move]: error (RN=0)"));
  Pms_Interfaces().Log_FIAS_PMS(QStringLiteral("GC[Guest-Move] for G#%1 : error (Room Number = 0)").arg(g));
}

// The record is not const because the sharing flag is corrected in it, so the caller sees the
// changed value as well.
void FIAS_Check_Out(TFIAS_Client_Type& link, FIAS_Rec& rec) {
  const int32_t g = Fias_Get_Int32(rec, off::G_Number);
  const QString room_text = Fias_Room_Text_Of(rec);
  // 1. Without SF a check-out is a sharer's; SF with GS is taken as the whole room's.
  if (!rec[off::SF_Flag]) {
    rec[off::Share] = 1;
  } else if (rec[off::Share]) {
    Debug(QStringLiteral("FIAS_Socket: <b>WARNING</b>") + Font_Color_Tag(QStringLiteral("clRed")) +
          QStringLiteral("GO|RNxx|<b>GSY</b>|SF") + Black_Tag() + QStringLiteral(" - I will change it to <b>GSN</b>"));
    rec[off::Share] = 0;
  }
  // After the correction above, sharer is exactly the opposite of SF.
  const bool sharer = rec[off::Share] != 0;

  // 2. A guest of the arrival list leaves no room.
  TArrivalListService::TPms_Arrival_Cust customer;
  if (g != 0 && Arrival_List().Find_PMS_Arrival_Cust(g, customer)) {
    if (customer.On_Hold) {
      Fias_Tagged_Line(QStringLiteral(" GO[Check-Out]*: #%1 found in Arrival List (OnHold) -> I will set OnHold := FALSE").arg(g));
      // The check-out only takes the entry off hold and leaves it in the list; no room is looked
      // at.
      Arrival_List().Set_Arrival_Cust_OnHold(customer.AA, 0);
    } else {
      Fias_Tagged_Line(QStringLiteral(" GO[Check-Out]*: #%1 found in Arrival List (not OnHold) -> <b>no action</b> !!").arg(g));
    }
    return;
  }

  // 3. The room.
  TRoom* room = Record_Room(rec);
  // An unknown room is created only for a record with a guest number. The new room is not let, so
  // the record then ends as useless in step 6, but the room stays in the list.
  if (!room && g != 0) {
    if (Settings.FIAS_CROOM) {
      room = Create_PMS_Room(Fias_Get_Int32(rec, off::Room_Number), static_cast<char>(rec[off::Room_Letter]), g);
    } else {
      Debug(QStringLiteral("  SET_FIAS_CREATE_UNKNOWN_ROOMS = <b>FALSE</b> (I will not create room %1)")
                .arg(Fias_Get_Int32(rec, off::Room_Number)));
      return;
    }
  }
  if (!room) {
    Fias_Tagged_Line(QStringLiteral(" GO[Check-Out] failed: Room number (") + Escape_Peer_Text(room_text) +
                     QStringLiteral(") not found"));
    Pms_Interfaces().Log_FIAS_PMS(QStringLiteral("GO[Check-Out] failed for G#%1 : Room number (").arg(g) + room_text +
                                  QStringLiteral(") not found"));
    return;
  }

  // 4.
  link.Mark_Room_Seen(room);
  if (!room->PMS_ENABLED) {
    Debug(QStringLiteral("  Room %1 not controlled by FIAS").arg(room->ROOM_NAME));
    return;
  }
  TDataModuleService* dm = Data_Module();

  // 5. The guest also listed in another let room leaves it too.
  TPMS_Guest* elsewhere_guest = nullptr;
  if (TRoom* other = g != 0 ? Find_Room_Of_PMS_Guest(g, room, &elsewhere_guest) : nullptr; other && elsewhere_guest) {
    // Keys are deleted only in a room without a staff key.
    if (!Room_Has_Staff_Key(other)) Key_Writers().Delete_Pms_Customer_Keys_In_Room(other, g);
    // Saved before the emptying, while the pointer still leads to his entry in the other room's
    // list.
    Save_Gone_PMS_Guest(*elsewhere_guest, Gone_By_PMS_Check_Out);
    std::unique_ptr<TPMS_Guest> taken;
    if (dm && dm->room_adeiasma_room(other, g, !Settings.STF_CLR, true, taken))
      Fias_Tagged_Line(QStringLiteral(" GO[Check-Out]*: #%1 found also in room (").arg(g) + Room_Name(other) +
                       QStringLiteral(") -> force leaving from there also"));
    else
      Remove_Room_PMS_Guest(other, elsewhere_guest);
    Send_Sharing_Notice(other);
  }

  // 6. Whether the check-out concerns this room's rental.
  TPMS_Guest* guest = g != 0 ? Find_Room_PMS_Guest(g, room) : nullptr;
  // The check-out counts if the room is let without a guest list, if this guest is in its list, or
  // if SF comes without a guest number. If guest 500 checks out of a room listed only for guest
  // 600, none of these holds and the room is left alone.
  const bool no_list = !room->PMS_GUESTS || room->PMS_GUESTS->Guests.empty();
  const bool whole_room = rec[off::SF_Flag] && !sharer && g == 0;
  if (!((room->IS_RENTED && no_list) || guest || whole_room)) {
    Fias_Tagged_Line(QStringLiteral(" GO[Check-Out]: (") + Room_Name(room) +
                     (room->IS_RENTED ? QStringLiteral(") USELESS because room was rented to other customer(s)")
                                      : QStringLiteral(") USELESS because room was not rented")));
    return;
  }

  // 7. The check-out.
  if (guest)
    Save_Gone_PMS_Guest(*guest, Gone_By_PMS_Check_Out);
  else if (!sharer && room->PMS_GUESTS)
    Save_Gone_PMS_Guests(*room->PMS_GUESTS, Gone_By_PMS_Check_Out);
  std::unique_ptr<TPMS_Guest> taken;
  // Without the guest in its list (a room let without guest list) the whole rental goes.
  const int32_t leaving = guest ? g : 0;
  // A leaving number of 0 stands for the whole rental. The guests were recorded as gone just
  // before, while their entries still existed.
  if (dm && dm->room_adeiasma_room(room, leaving, !Settings.STF_CLR, true, taken)) {
    Fias_Tagged_Line(QStringLiteral(" GO[Check-Out]: (") + Room_Name(room) + QLatin1Char(')'));
  } else {
    // The room stays let: the guest who left is no longer listed in it.
    if (guest) Remove_Room_PMS_Guest(room, guest);
    Fias_Tagged_Line(QStringLiteral(" GO[Check-Out]: (") + Room_Name(room) + QStringLiteral(") FAILED because an employee lives in room"));
  }
  // Sent after a failed emptying too, because the guest may have been taken off the list all the
  // same.
  Send_Sharing_Notice(room);
}

// Returns null without a data module or when the room cannot be saved; the unique_ptr then frees
// the record and no list has changed.
TRoom* Create_PMS_Room(int32_t number, char letter, int32_t guest_number) {
  TDataModuleService* dm = Data_Module();
  if (!dm) return nullptr;
  std::unique_ptr<TRoom> room(New_Room_Rec());
  room->ROOM_NAME = number;
  room->RLETTER = letter;
  room->PMS_ENABLED = true;
  room->Set_MAC(static_cast<uint32_t>(guest_number), 0x2000);
  if (dm->Save_Room(room.get()) <= 0) return nullptr;
  // Without a guest number the room's own AA makes the MAC. It is read only after Save_Room has
  // succeeded.
  if (guest_number == 0) room->Set_MAC(static_cast<uint32_t>(room->AA), 0x2000);
  int index = 0;
  // Only the index matters here: it is the place where the new room is inserted.
  Rooms_List.Find_Index_By_AA(room->AA, index);
  // From here the unique_ptr no longer frees the room, which the lists and the caller go on using.
  TRoom* listed = room.release();
  Rooms_List.Insert(index, listed);
  TMainWindowService& window = Main_Window();
  // A room outside the current floor filter is kept in Rooms_List but not shown in the grid.
  if (Room_Passes_Floor_Filter(listed, window.Floor_Filter())) Grid_Rooms_List.Add(listed);
  window.Rebuild_Room_Grid();
  window.Refresh_New_Devices_Button();
  // The addressing record lives on this stack: the push is sent, not posted.
  const TClient_Notice notice{Who_Ref{}, ROOM_PUSH_NEW, 0};
  SendMessage(mainWindowHandle(), WM_ROOM_TO_CLIENTS, reinterpret_cast<uintptr_t>(&notice),
              reinterpret_cast<intptr_t>(listed));
  return listed;
}

}  // namespace zento
