// The on-hold queue of a room reported clean and inspected: the departure check, then the
// customers of the day's groups who wait for the room.

#include <QList>

#include <vector>

#include "core/business_date.h"
#include "core/guests/pms_guests.h"
#include "core/guests/pms_guests_clear.h"
#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "core/keys/key_content.h"
#include "core/keys/key_shares.h"
#include "core/keys/key_slots.h"
#include "core/rooms/room.h"
#include "core/rooms/room_state.h"
#include "core/routines/text_routines.h"
#include "core/services/workstation_push.h"
#include "core/settings.h"
#include "database/arrival_rows.h"
#include "database/data_module.h"
#include "people/arrival_key_placement.h"
#include "people/arrival_list.h"
#include "people/arrival_move_log.h"
#include "people/arrival_moves.h"

namespace zento {

namespace {

QString Twin_Check_Out_Line(const TRoom* room, bool value) {
  return QStringLiteral("[Room ") + room->TITLE + QStringLiteral("] <b>") + Font_Color_Tag(QStringLiteral("clBlue")) +
         QStringLiteral("twin_check_out") + Font_Color_Tag(QStringLiteral("clBlack")) + QStringLiteral("</b>=") +
         (value ? QStringLiteral("True") : QStringLiteral("False")) + QStringLiteral(" in Move_OnHold_Customers");
}

// Of the two clean reports of a twin pair only the first runs the departure check.
bool Twin_Runs_Departure_Check(TRoom* room) {
  TRoom* twin = Twin_Of(room);
  if (!twin) return true;
  // A set flag on either twin means that the pair has had its check. Example for 101 and 102: the
  // report of 101 finds both flags off, sets its own and runs the check; the report of 102 finds
  // the flag of 101 and skips it; the next report finds both off and runs it again.
  if (!room->TWIN_CHECK_OUT && !twin->TWIN_CHECK_OUT) {
    room->TWIN_CHECK_OUT = true;
    Move_Log_PMS(Twin_Check_Out_Line(room, true));
    return true;
  }
  Move_Log_PMS(QStringLiteral("<u>Δε θα ελέγξω αν πρέπει να αναχωρήσει πελάτης επειδή το έκανα στο δίδυμο"));
  // Both flags are cleared because either twin may carry the one that was set. One left standing
  // would make the first report of the next round skip its departure check.
  room->TWIN_CHECK_OUT = false;
  twin->TWIN_CHECK_OUT = false;
  Move_Log_PMS(Twin_Check_Out_Line(room, false));
  Move_Log_PMS(QStringLiteral("[Room ") + twin->TITLE + QStringLiteral("] (") + Font_Color_Tag(QStringLiteral("clRed")) +
               QStringLiteral("twin") + Font_Color_Tag(QStringLiteral("clBlack")) +
               QStringLiteral(") <b>twin_check_out</b>=False in Move_OnHold_Customers"));
  return false;
}

// The PMS guests whose departure day is not after the PMS date leave the room.
void Check_Out_Departed_Guests(TRoom* room, int departure_code) {
  struct TLeaving {
    int32_t PMS_AA;
    QString Name;
  };
  // The leaving guests are copied out first, so that the check-outs below do not run inside a walk
  // over Guests, a list they may change.
  QList<TLeaving> leaving;
  if (room->PMS_GUESTS)
    for (const TPMS_Guest_Ptr& guest : room->PMS_GUESTS->Guests)
      if (guest && Date_Of(guest->HMERA_TO_FREE) <= Date_Of(Settings.FIAS_DATE))
        leaving.append({guest->PMS_AA, guest->NAME});
  // Only the day parts were compared: a guest due to leave on the 12th, at whatever hour, is in
  // this list when the PMS date is the 12th or later, and not when it is the 11th.
  for (const TLeaving& guest : leaving) {
    Move_Log_PMS((QStringLiteral("Πετάω έξω τον πελάτη ") + guest.Name + QStringLiteral(", PMS_AA=") +
                  QString::number(guest.PMS_AA))
                     .left(60),
                 room->AA);
    PMS_Guest_Check_Out(room, guest.PMS_AA, true, departure_code);
  }
}

// Staff stop the queue only with STF_CLR off. With it on, the callers go on and the staff are made
// to leave as part of emptying the room or removing its keys.
bool Staff_Stops_Queue(const TRoom* room) {
  if (!Room_Has_Staff_Key(room) || Settings.STF_CLR) return false;
  Move_Log(QStringLiteral("Move_OnHold_Customers: Staff living in room"), room->AA);
  return true;
}

// A room outside the PMS whose rental is due is emptied first; false when staff living
// there stop the queue.
bool Empty_Due_Rental(TRoom* room, TDateTime day) {
  // Nothing to empty: the room is free, or its rental ends after the day. A rental ending on the
  // day itself is already due.
  if (!room->IS_RENTED || Date_Of(room->HMERA_TO_FREE) > day) return true;
  if (Staff_Stops_Queue(room)) return false;
  // The PMS guests are cleared and the workstations told only when the emptying succeeded. A
  // failure does not stop the queue here; the room then still counts as rented, and a hand-entered
  // customer is held back by the IS_RENTED test in Move_OnHold_Customers.
  if (dm1->room_adeiasma(room, !Settings.STF_CLR, true, true, true)) {
    Clear_Room_PMS_Guests(room, true);
    if (TWorkstationPushService* push = Workstation_Push())
      push->Send_PMS_Room_Erase_To_Client(room->AA, PMS_ROOM_ERASED_BY_STATION, Who_Ref{});
  }
  return true;
}

void Check_In_Customer(TRoom* room, const TArrival_Cust_Stored& row, const std::vector<TPrepared_Key>& keys) {
  const int32_t group_aa = row.GROUP_AA.value_or(0);
  // Missing dates go in as 0 and the name is cut to 30 characters. The check-in counts as one of
  // the PMS only when the link is on and the customer has a PMS_AA.
  dm1->Room_Check_In(room, row.PMS_AA, row.ONOMA.value_or(QString()).left(30), row.HMERA_IN.value_or(0),
                     row.HMERA_OUT.value_or(0), true, Settings.PROT_SYNC && row.PMS_AA != 0, group_aa, true, row.RO_AA,
                     row.WS);
  if (row.PMS_AA != 0)
    for (const TPrepared_Key& key : keys) {
      // A prepared key without an id is no real key yet, so it is neither given to the guest nor
      // saved.
      if (key.Key_Id == 0) continue;
      Add_Key_To_Room_Guest(room, row.PMS_AA, key.Key_Id);
      dm1->Save_PMS_Key_Row(row.PMS_AA, static_cast<uint32_t>(key.Key_Id), key.Access_Word);
    }
  // The arrival row goes last, once the room and the guest have taken over its data. If it stayed,
  // the next clean report would find the same customer again.
  Delete_Arrival_Cust(row.AA, group_aa, false);
}

}  // namespace

void Remove_Non_PMS_Keys(TRoom* room) {
  if (!room) return;
  if (!room->PMS_ENABLED) {
    Move_Log_PMS(QStringLiteral("Remove_Non_PMS_Keys: nothing to do because [Room ") + room->TITLE +
                     QStringLiteral("] is not PMS enabled"),
                 room->AA);
    return;
  }
  // The staff leave before the slots are swept, so the sweep below works on what remains after
  // them.
  if (Room_Has_Staff_Key(room) && Settings.STF_CLR) {
    for (int n = 1; n <= Key_Slot_Count; ++n) {
      TStaffRec* staff = room->Slot(n).STAFF_OWNER;
      if (!staff) continue;
      // A staff member can have two rooms; he leaves the one that is this room and keeps the
      // other. The owner is read anew for each slot, since an earlier leave may have changed the
      // slots.
      if (staff->ROOM_DB_AA == room->AA) Staff_Leave_Room(staff, 1);
      else if (staff->ROOM_DB_AA2 == room->AA) Staff_Leave_Room(staff, 2);
    }
  }
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    if (n == Reserved_Key_Slot) continue;
    TKeySlot& slot = room->Slot(n);
    const int32_t key_id = Get_Key_Id(room, n);
    // A slot is left alone when it has no key id, has no owner, or its key belongs to one of the
    // room's PMS guests.
    if (key_id == 0 || !slot.OWNER || Room_Guests_Have_Key(room, key_id)) continue;
    Release_Shared_Key(room, n, true);
    slot.KEY = 0;
    slot.LOCAL = false;
    // A virtual room gets no content at all, a real one a content built from zeros in place of the
    // removed key. key_id was read before KEY was zeroed, so the log line can still name the key.
    slot.PACKAGE = room->IS_VIRTUAL ? QByteArray() : Build_Key_Content(0, 0, 0, 0, 0);
    slot.PKG_LOCAL = false;
    room->HAS_PACKAGES = true;
    Move_Log_PMS(QStringLiteral("Remove_Non_PMS_Keys: removed key idx=%1, MAGIC=%2 [Room ").arg(n).arg(key_id) +
                     room->TITLE + QLatin1Char(']'),
                 room->AA);
  }
}

void Move_OnHold_Customers(TRoom* room, int departure_code) {
  if (!room || !dm1) return;
  // The business date picks the day's arrivals, unless the room is under the PMS with the link on;
  // then the PMS date replaces it.
  TDateTime day = Business_Date();
  if (Settings.PROT_SYNC && room->PMS_ENABLED) {
    day = Date_Of(Settings.FIAS_DATE);
    // For a room that is no twin the second test is not reached, so its TWIN_CHECK_OUT is not
    // touched.
    if (!Is_Twin_Room(room) || Twin_Runs_Departure_Check(room)) Check_Out_Departed_Guests(room, departure_code);
  } else if (Settings.PROT_SYNC || Settings.AUTO_MOVE) {
    if (!Empty_Due_Rental(room, day)) return;
  }

  // The slot map is kept across the customers and must be counted again after each step that fills
  // or frees slots, or the next customer is measured against an old state.
  std::array<bool, 7> used = Used_Slots(room, TPlacement::PMS);
  bool first_on_hold = true;
  for (const TArrival_Cust_Stored& row : dm1->Read_Room_Arrivals_Of_Day(room->AA, day)) {
    const bool on_hold = row.ON_HOLD.value_or(0) == 1;
    const int32_t group_aa = row.GROUP_AA.value_or(0);
    Move_Log((on_hold ? QStringLiteral("  Βρέθηκε Arrival πελάτης (OnHold=YES) (PMS=")
                      : QStringLiteral("  Βρέθηκε Arrival πελάτης (OnHold=NO)(PMS=")) +
                 QString::number(row.PMS_AA) + QLatin1Char(')'),
             row.ROOM_AA);
    // He is passed over, not the queue: the customers after him still get their turn.
    if (Check_SI_Key_Space(room->AA, row.AA, group_aa) == ARRIVAL_KEYS_DO_NOT_FIT) {
      Move_Log(QStringLiteral("  Κάποιο από τα extra rooms κλειδιά του πελάτη δε χωράει στο extra δωμάτιο"));
      continue;
    }
    if (row.PMS_AA != 0 && Settings.PROT_SYNC && !room->PMS_ENABLED) {
      Move_Log_PMS(QStringLiteral("  Room ") + room->TITLE + QStringLiteral(" not controlled by FIAS"));
      continue;
    }
    const std::vector<TPrepared_Key> keys = Prepared_Keys_Of(row);
    const int with_id = Keys_With_Id(keys);
    if (row.PMS_AA != 0) {
      // A PMS guest not on hold waits for the PMS to check him in.
      if (!on_hold) continue;
      // The staff test and the removal of foreign keys run once per call, and not before a PMS
      // guest on hold is met. A queue of hand-entered customers therefore leaves the present keys
      // in place.
      if (first_on_hold) {
        first_on_hold = false;
        if (Staff_Stops_Queue(room)) return;
        if (Settings.PMS_CLSMAN) {
          Move_Log_PMS(QStringLiteral("Move_OnHold_Customers: Try to remove Non-PMS customer keys"));
          Remove_Non_PMS_Keys(room);
          // The removal may have freed slots, which the count below must see.
          used = Used_Slots(room, TPlacement::PMS);
        }
      }
      // With two free slots a guest with three keys waits, while a later one with a single key can
      // still move in. Keys without an id need no slot and are not counted.
      if (with_id > Free_Slots(used)) continue;
      // A key without a slot keeps him waiting; the keys placed so far stay.
      if (!Place_Prepared_Keys(room, keys, TPlacement::PMS, used)) continue;
    } else {
      // Counted apart from the map above, because which slots are open depends on the kind of
      // placement.
      std::array<bool, 7> free_for_hand = Used_Slots(room, TPlacement::Hand_Entered);
      // Unlike the PMS guests, who may join others in the room, a hand-entered customer needs it
      // unrented. If it is rented or his keys do not fit, the whole queue ends here, so those
      // behind him do not overtake him.
      if (room->IS_RENTED || with_id > Free_Slots(free_for_hand)) {
        if ((Settings.PROT_SYNC || Settings.AUTO_MOVE) && !on_hold) Set_OnHold_If_In_Group(row.AA, group_aa);
        return;
      }
      Place_Prepared_Keys(room, keys, TPlacement::Hand_Entered_On_Hold, free_for_hand);
      used = Used_Slots(room, TPlacement::PMS);
    }
    Check_In_Customer(room, row, keys);
    used = Used_Slots(room, TPlacement::PMS);
  }
}

}  // namespace zento
