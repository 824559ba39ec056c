#include "core/guests/pms_guest_moves.h"

#include <algorithm>
#include <memory>

#include "core/business_date.h"
#include "core/rooms/family_rooms.h"
#include "core/keys/key_moves.h"
#include "core/keys/key_slots.h"
#include "core/guests/pms_guests.h"
#include "core/guests/pms_guests_clear.h"
#include "core/rooms/room.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_state.h"
#include "core/services/arrival_list.h"
#include "core/services/data_module.h"
#include "core/services/debug_log.h"
#include "core/services/main_window_flags.h"
#include "core/services/pms_interfaces.h"
#include "core/services/workstation_push.h"
#include "core/settings.h"
#include "core/routines/text_routines.h"

namespace zento {

namespace {

constexpr uint8_t Clean_Status_Ready = 6;
// A moved guest who waits for his new room comes with the room notice.
constexpr bool Arrival_Cust_Notice_On_Move = true;

// Rooms where a staff member lodges are vacated by the moves only with STF_CLR.
bool Refuse_With_Staff() { return Settings.STF_CLR == 0; }

void Forward_Move(TRoom* previous_room, TRoom* new_room, const TPMS_Guest* guest) {
  if (!Settings.DO_FC) return;
  Pms_Interfaces().FC_Send_Guest_Move(previous_room, new_room, guest);
}

void Log_PMS(const QString& text) { Pms_Interfaces().Log_FIAS_PMS(text); }

QString Red_Arrival_List() {
  return Font_Color_Tag(QStringLiteral("clRed")) + QStringLiteral("Arrival List") +
         Font_Color_Tag(QStringLiteral("clBlack"));
}

// The lines of a guest move: in the debug log only for a move the PMS asked for, while
// the main window's "Log FIAS" box is checked.
class Move_Log {
 public:
  explicit Move_Log(bool from_pms) {
    on_ = from_pms && Main_Window_Flags().FIAS_Log_Checked();
  }
  void operator()(const QString& text) const {
    if (on_)
      Debug_Line(QStringLiteral("FIAS_Socket: ") + Font_Color_Tag(QStringLiteral("clGreen")) +
                QStringLiteral("{HLevel}") + Font_Color_Tag(QStringLiteral("clBlack")) + text);
  }

 private:
  bool on_ = false;
};

// Takes the guest's record out of the room's list; the workstations hear he is erased
// there. None when the room does not list him.
TPMS_Guest_Ptr Take_Guest_Out(TRoom* room, int32_t pms_aa) {
  if (!room || !room->PMS_GUESTS) return nullptr;
  auto& guests = room->PMS_GUESTS->Guests;
  const auto it = std::find_if(guests.begin(), guests.end(),
                               [&](const TPMS_Guest_Ptr& g) { return g && g->PMS_AA == pms_aa; });
  if (it == guests.end()) return nullptr;
  TPMS_Guest_Ptr guest = std::move(*it);
  guests.erase(it);
  Push_PMS_Guest_Rec(*guest, PMS_GUEST_ERASED);
  return guest;
}

// The PMS_KEYS rows of the record's keys, one by one.
void Delete_Key_Rows(TDataModuleService& dm, const TPMS_Guest& guest) {
  if (!guest.KEYS) return;
  for (int32_t key_id : *guest.KEYS)
    if (key_id != 0) dm.Delete_PMS_Key_Row(key_id);
}

QString Found_Also_Line(int32_t pms_aa, const TRoom* room) {
  return QStringLiteral(" GC[Guest-Move]*: #") + QString::number(pms_aa) + QStringLiteral(" found also in room (") +
         room->TITLE + QStringLiteral(") -> force empty also");
}

// A room that keeps a second record of the guest is emptied of it: the record goes with
// its key rows.
void Drop_Second_Record(TDataModuleService& dm, TRoom* room, int32_t pms_aa, const Move_Log& log) {
  TPMS_Guest_Ptr given_back;
  if (dm.Vacate_Room_For_Moving_Guest(room, pms_aa, !Refuse_With_Staff(), given_back)) {
    if (given_back) Delete_Key_Rows(dm, *given_back);
    log(Found_Also_Line(pms_aa, room));
    return;
  }
  if (TPMS_Guest_Ptr guest = Take_Guest_Out(room, pms_aa)) Delete_Key_Rows(dm, *guest);
}

// Vacates the source room for the moving guest and answers his record (vacated: the
// room was vacated for him). A room that cannot be vacated (a staff member lodges there)
// still loses him: his record is taken out of its list, since he lives in the new room
// from now on.
TPMS_Guest_Ptr Take_Moving_Guest(TDataModuleService& dm, TRoom* source, int32_t pms_aa, bool& vacated) {
  TPMS_Guest_Ptr moving;
  vacated = dm.Vacate_Room_For_Moving_Guest(source, pms_aa, !Refuse_With_Staff(), moving);
  return vacated ? std::move(moving) : Take_Guest_Out(source, pms_aa);
}

bool Room_Is_Ready(const TRoom* room) { return !room->NEED_CLEAN && room->CLEAN_ROOM_STATUS == Clean_Status_Ready; }

// The keys of the moving guest join the new room's record of him.
void Add_Keys_To_Record(TRoom* new_room, TPMS_Guest& record, const TPMS_Guest& moving) {
  if (&record == &moving || !moving.KEYS || moving.KEYS->isEmpty()) return;
  if (!record.KEYS) record.KEYS = std::make_unique<QList<int32_t>>();
  for (int32_t key_id : *moving.KEYS)
    if (key_id != 0 && !record.KEYS->contains(key_id)) record.KEYS->append(key_id);
  Send_Sharing_Notice(new_room);
  Push_PMS_Guest_Rec(record, PMS_GUEST_CHANGED);
}

}  // namespace

bool Move_Rental_To_Room(TRoom* old_room, TRoom* new_room) {
  TDataModuleService* dm = Data_Module();
  if (!dm || !old_room || !new_room || !old_room->IS_RENTED) return false;
  if (new_room == old_room || new_room == Twin_Of(old_room)) return false;
  // The new room is emptied first; one that cannot be (a staff member lodges there)
  // stops the move before anything changed.
  if (new_room->IS_RENTED && !dm->room_adeiasma(new_room, Refuse_With_Staff(), true, true, true)) return false;

  TKeys_Snapshot snapshot;
  Take_Rental_Keys_Snapshot(old_room, snapshot);

  const TPMS_Guest* first = old_room->PMS_GUESTS && !old_room->PMS_GUESTS->Guests.empty()
                                ? old_room->PMS_GUESTS->Guests.front().get()
                                : nullptr;
  dm->Room_Check_In(new_room, first ? first->PMS_AA : 0, old_room->CUSTOMER_NAME, old_room->HMERA_RENTED,
                    old_room->HMERA_TO_FREE, false, false, first ? first->SHARE_GAA : 0);

  Collect_Keys_From_Old_Room(snapshot, new_room);

  if (old_room->PMS_GUESTS && !old_room->PMS_GUESTS->Guests.empty()) {
    if (!new_room->PMS_GUESTS) new_room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
    const std::shared_ptr<TPMS_Guest_List> old_list = old_room->PMS_GUESTS;
    const std::shared_ptr<TPMS_Guest_List> new_list = new_room->PMS_GUESTS;
    TPMS_Guest* checked_in = new_list->Guests.empty() ? nullptr : new_list->Guests.front().get();
    for (TPMS_Guest_Ptr& guest : old_list->Guests) {
      if (!guest) continue;
      if (checked_in && guest->PMS_AA == checked_in->PMS_AA) {
        // The check-in made the new record of this guest: it takes his keys.
        if (guest->KEYS && !guest->KEYS->isEmpty()) checked_in->KEYS = std::move(guest->KEYS);
        guest.reset();
        continue;
      }
      guest->ROOM_AA = new_room->AA;
      new_list->Guests.push_back(std::move(guest));
    }
    old_list->Guests.clear();
    TRoom* old_twin = Twin_Of(old_room);
    Clear_Room_PMS_Guests(old_room, true);
    if (TRoom* twin = Twin_Of(new_room)) twin->PMS_GUESTS = new_list;
    // Guests let through the twin are stored under the twin's number.
    dm->Move_PMS_Guests_To_Room(old_room->AA, new_room->AA);
    if (old_twin) dm->Move_PMS_Guests_To_Room(old_twin->AA, new_room->AA);
  }
  if (Is_Family_Parent(new_room)) {
    for (TRoom* member : *new_room->FAMILY_MEMBERS)
      if (member) member->PMS_GUESTS = new_room->IS_RENTED ? new_room->PMS_GUESTS : nullptr;
  }

  dm->room_adeiasma(old_room, Refuse_With_Staff(), true, true, false);

  if (new_room->PMS_GUESTS)
    for (const TPMS_Guest_Ptr& guest : new_room->PMS_GUESTS->Guests)
      if (guest) Push_PMS_Guest_Rec(*guest, PMS_GUEST_CHANGED);
  Forward_Move(old_room, new_room, nullptr);
  Send_Sharing_Notice(old_room);
  Send_Sharing_Notice(new_room);
  return true;
}

bool FIAS_GC_Guest_Move(int32_t pms_aa, bool sharer, TRoom* old_room, const QString& pms_text,
                        TDateTime departure, bool from_pms, TRoom* new_room) {
  TDataModuleService* dm = Data_Module();
  if (!dm) return false;
  const Move_Log log(from_pms);
  TKeys_Snapshot snapshot;

  // Where the guest is: the old room, or another room that holds him.
  TRoom* elsewhere = Find_Room_Of_PMS_Guest(pms_aa, old_room);
  const bool old_holds = old_room && old_room->IS_RENTED && Find_Room_PMS_Guest(pms_aa, old_room);
  if (!old_holds && (!elsewhere || elsewhere == new_room)) {
    log(QStringLiteral(" GC[Guest-Move] failed at all: customer not found in any room"));
    Log_PMS(QStringLiteral("GC[Guest-Move] failed at all: customer G#") + QString::number(pms_aa) +
            QStringLiteral("not found in any room"));
    return false;
  }
  // Checked before anything changes, so that a move that cannot be made leaves every room
  // as it was.
  if (!new_room) {
    const QString text = QStringLiteral(" GC[Guest-Move] failed: New Room number not found");
    log(text);
    Log_PMS(text);
    return false;
  }
  const bool joins_new_rental = sharer || Find_Room_PMS_Guest(pms_aa, new_room);
  if (new_room->IS_RENTED && !joins_new_rental && (!from_pms || Room_Is_Ready(new_room))) {
    if (!dm->room_adeiasma(new_room, Refuse_With_Staff(), true, true, true)) {
      log(QStringLiteral(" GC[Guest-Move] FAILED: New room ") + new_room->TITLE +
          QStringLiteral(" is not empty -> it should be forced to empty, but an employee lives in it"));
      return false;
    }
    log(QStringLiteral(" GC[Guest-Move]: New room ") + new_room->TITLE + QStringLiteral(" is not empty -> forced to empty"));
  }

  // The guest leaves his room with his keys.
  TRoom* source = old_holds ? old_room : elsewhere;
  if (old_holds && elsewhere && elsewhere != new_room) Drop_Second_Record(*dm, elsewhere, pms_aa, log);
  Take_Keys_Snapshot(source, pms_aa, snapshot);
  bool vacated = false;
  TPMS_Guest_Ptr moving = Take_Moving_Guest(*dm, source, pms_aa, vacated);
  if (vacated) {
    if (old_holds)
      log(QStringLiteral(" GC[Guest-Move]: Customer erased from old room (") + source->TITLE + QStringLiteral(")"));
    else
      log(Found_Also_Line(pms_aa, source));
  }

  if (new_room->IS_RENTED && joins_new_rental) {
    if (!sharer)
      log(QStringLiteral(" GC[Guest-Move]: New room ") + new_room->TITLE +
          QStringLiteral(" already occupied by the same customer #") + QString::number(pms_aa));
    if (old_room && !(old_room->IS_RENTED && Find_Room_PMS_Guest(pms_aa, old_room)))
      log(QStringLiteral(" GC[Guest-Move]: But the old room ") + old_room->TITLE +
          (old_room->IS_RENTED ? QStringLiteral(" occupied by other customer(s)") : QStringLiteral(" was empty")));
  }

  if (!moving) {
    Restore_Keys_Snapshot(snapshot);
    return false;
  }
  const int keys = snapshot.COUNT > 0 ? snapshot.COUNT : Guest_Key_Count(moving.get());
  const bool not_ready = from_pms && !Room_Is_Ready(new_room);
  const bool too_few_slots = keys > 0 && Count_Free_Key_Slots(new_room) < keys;
  if (not_ready || too_few_slots) {
    log(QStringLiteral(" GC[Guest-Move]: (") + new_room->TITLE + QStringLiteral(") saving to ") + Red_Arrival_List() +
        (not_ready ? QStringLiteral(" because room not ready") : QStringLiteral(" because room has not enough empty key slots")));
    if (!from_pms)
      Debug_Line(QStringLiteral("(") + new_room->TITLE + QStringLiteral(") saving to ") + Red_Arrival_List() +
                QStringLiteral(" because room has not enough empty key slots"));
    const TDateTime today = Business_Date();
    const bool arrives_today = Date_Of(departure) <= today;
    TArrivalListService& arrivals = Arrival_List();
    const int32_t customer = arrivals.Create_PMS_Arrival_Cust(
        pms_aa, moving->NAME, new_room->AA, arrives_today ? today : Date_Of(moving->HMERA_RENTED),
        Date_Of(moving->HMERA_TO_FREE), sharer, arrives_today ? 1 : 0, Arrival_Cust_Notice_On_Move,
        source ? source->AA : 0, pms_text);
    if (snapshot.COUNT > 0) arrivals.Save_PMS_Cust_Keys(pms_aa, new_room, snapshot, customer);
    // The rows of the moved guest himself, by his number.
    dm->Delete_PMS_Guest_Rows(pms_aa);
    Erase_Hand_Made_Keys(snapshot);
    Clear_Keys_Snapshot(snapshot);
    return true;
  }

  // A guest the new room already lists is not checked in a second time.
  if (!Find_Room_PMS_Guest(pms_aa, new_room))
    dm->Room_Check_In(new_room, pms_aa, moving->NAME, moving->HMERA_RENTED, moving->HMERA_TO_FREE, false, sharer,
                      moving->SHARE_GAA);
  Forward_Move(source, new_room, moving.get());
  if (snapshot.COUNT > 0) Collect_Keys_From_Old_Room(snapshot, new_room);
  if (moving->PMS_AA == pms_aa)
    if (TPMS_Guest* record = Find_Room_PMS_Guest(pms_aa, new_room)) Add_Keys_To_Record(new_room, *record, *moving);
  log(QStringLiteral(" GC[Guest-Moved]: ") + new_room->CUSTOMER_NAME.toHtmlEscaped() + QStringLiteral(" #") +
      QString::number(pms_aa) + QStringLiteral(" moved in (") + new_room->TITLE + QStringLiteral(") "));
  return true;
}

}  // namespace zento
