// The INIT data of one workstation and the bulk pushes it is made of: every room, the
// terminal's encoder, the settings, the PMS guests, the staff, the groups, the extra keys,
// the counters and the alarm sounds.

#include <QHostAddress>
#include <QSet>

#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/guests/terminals.h"
#include "core/keys/key_slots.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_state.h"
#include "core/settings.h"
#include "wsserver/people_records.h"
#include "wsserver/room_records.h"
#include "wsserver/settings_records.h"
#include "wsserver/workstation_server.h"
#include "wsserver/ws_station.h"

namespace zento {

// The common gate of the bulk pushes. In a push an IP of 0 addresses all workstations, which is
// too wide for bulk data, so it is refused here. One line is logged either way, the refusal or the
// start.
bool TWorkstation_Server::Bulk_Allowed(const Who_Ref& who, const char* refusal, const QString& start) const {
  if (who.IP == 0) {
    Log(QLatin1String(refusal));
    return false;
  }
  Log(start);
  return true;
}

// Rooms and the terminal's MAC record are sent before this returns; the other parts are queued in
// the order they should arrive. Each queued part tests Can_Push again when it runs, since the link
// may have gone down in the meantime. A part that fails does not stop the ones after it.
void TWorkstation_Server::SEND_ALL_ROOMS_TO_CLIENT(const Who_Ref& who) {
  // However far it gets, the end of the INIT data is told to the server after its last
  // step, so that a hello that came meanwhile gets its INIT data.
  const auto finished = [this, who] {
    // This may run from the queue much later, so the server pointer is tested then and not when
    // the lambda is made.
    if (server_ != nullptr) server_->INIT_Finished(who);
  };
  if (!Can_Push() || who.IP == 0) {
    if (who.IP == 0 && Can_Push()) Log(QStringLiteral("*** SEND_ALL_ROOMS_TO_CLIENT (Client IP = 0) ***"));
    finished();
    return;
  }
  Log(QStringLiteral("===>>> sending INIT data to client ") + Who_Text(who) + QStringLiteral(" <<<==="));
  {
    // The braces end this guard before the terminal list is taken, so the two lists are not held
    // together.
    TRoomList::ListGuard rooms(Rooms_List);
    // With ROOM_PUSH_NEW, Push_Room sends no family record; the families follow in
    // SEND_ALL_PMS_DATA.
    for (const TRoom* room : rooms.list()) Push_Room(TClient_Notice{who, ROOM_PUSH_NEW, 0}, room, 0);
  }
  {
    TMyThreadList<TTerminal_Rec>::ListGuard terminals(Terminals_List);
    // The lookup uses port 0, and the record goes to the address kept in the terminal's own entry,
    // not to who.
    if (const TTerminal_Rec* terminal = Find_Terminal(Make_Who_Ref(who.IP, 0))) Push_Terminal_MAC(*terminal);
  }
  // The rest one step at a time, the event loop running between them.
  Queue([this, who] { Push_Hotel_Keys(who); });
  // The queued lambdas copy who: the reference parameter is gone by the time they run.
  Queue([this, who] { Push_Str_Vars_Names(who); });
  Queue([this, who] { SEND_ALL_PMS_DATA(who); });
  Queue([this, who] { Push_All_Staff(who); });
  Queue([this, who] { Push_All_Groups(who); });
  Queue([this, who] { Push_All_Other_Rooms(who); });
  Queue([this, who] { Push_Alive_Counters(who); });
  Queue([this, who] { Push_Alarm_Sounds(who); });
  Queue(finished);
}

void TWorkstation_Server::Push_Str_Vars_Names(const Who_Ref& who) {
  if (!Can_Push()) return;
  Log(QStringLiteral("====>> sending STR_VARS_33 to client ") + Who_Text(who) + QStringLiteral(" <<"));
  Send_Str_Vars_Names(who);
}

// Stops at the first record that cannot be sent and returns false, so true means that Send
// accepted all of them.
bool TWorkstation_Server::Send_Str_Vars_Names(const Who_Ref& who) {
  for (const TSrv_Rec& rec : Encode_Named_Settings(Settings))
    if (!Send(rec, who)) return false;
  return true;
}

void TWorkstation_Server::Push_All_Staff(const Who_Ref& who) {
  if (!Can_Push() || !Bulk_Allowed(who, "****>> Cannot send all Staff data to all clients <<",
                                   QStringLiteral("====>> sending all Staff data to client ") + Who_Text(who) +
                                       QStringLiteral(" <<")))
    return;
  // The guard is held through all the sends, which keeps each member alive while it is encoded.
  TMyThreadList<TStaffRec>::ListGuard staff(Staff_List);
  for (const TStaffRec* member : staff.list())
    if (!Send(Encode_Staff(*member, PEOPLE_ADDED), who)) return;
}

void TWorkstation_Server::Push_All_Groups(const Who_Ref& who) {
  if (!Can_Push() || !Bulk_Allowed(who, "****>> cannot send all Groups to ALL clients <<",
                                   QStringLiteral("====>> sending all GROUPS data to client ") + Who_Text(who) +
                                       QStringLiteral(" <<")))
    return;
  // A group goes out before its own customers, so the receiver knows the group when they arrive.
  // Any failed send ends the whole push.
  for (const TArrival_Group_Row& group : station_.Arrival_Groups()) {
    if (!Send(Encode_Arrival_Group(group, PEOPLE_ADDED), who)) return;
    for (const TArrival_Cust_Row& cust : station_.Arrival_Custs(group.AA))
      if (!Send(Encode_Arrival_Cust(cust, PEOPLE_ADDED), who)) return;
  }
}

// Sends the clear record, then the family parents, then the guests in batches. The room list stays
// guarded from the families to the last batch, so both walks see the same rooms.
void TWorkstation_Server::SEND_ALL_PMS_DATA(const Who_Ref& who) {
  if (!Can_Push() || !Bulk_Allowed(who, "****>> SEND_ALL_PMS_DATA (Client IP = 0) cannot send ***",
                                   QStringLiteral("====>> sending all PMS data to client ") +
                                       QHostAddress(who.IP).toString() + QStringLiteral(" <<")))
    return;
  // This must come first: sent after the guests, it would clear what they had just filled.
  if (!Send(Encode_Clear_PMS_Data(), who)) return;
  TRoomList::ListGuard rooms(Rooms_List);
  for (const TRoom* room : rooms.list())
    if (Is_Family_Parent(room) && !Send(Encode_Family_Room(*room), who)) return;
  // The guests of a twin pair or of a let family room are listed once, with the first
  // room of the pair or with the parent.
  QSet<int32_t> taken;
  // Holds bare pointers to guests owned by their rooms. They stay usable until the last flush
  // because the rooms guard lives to the end of the method.
  std::vector<const TPMS_Guest*> batch;
  // Sends a batch as two records, the guests and then their keys; if the first fails, the second
  // is not tried. An empty batch counts as success and sends nothing.
  auto flush = [&]() {
    if (batch.empty()) return true;
    const bool sent = Send(Encode_PMS_Guests(batch, 1, 3), who) && Send(Encode_PMS_Guest_Keys(batch, 3), who);
    batch.clear();
    return sent;
  };
  for (const TRoom* room : rooms.list()) {
    if (taken.contains(room->AA)) continue;
    // Needed beside the taken set because a member can stand before its parent in the list, when
    // the parent has not yet marked it.
    if (room->FAMILY_PARENT != nullptr && room->FAMILY_PARENT->IS_RENTED) continue;
    // With twins 5 and 9, room 5 coming first marks 9, and the walk then skips 9 at the test
    // above.
    if (Is_Twin_Room(room)) taken.insert(room->TWIN_AA);
    if (Is_Family_Parent(room) && room->IS_RENTED)
      for (const TRoom* member : *room->FAMILY_MEMBERS) taken.insert(member->AA);
    if (room->PMS_GUESTS == nullptr) continue;
    for (const auto& guest : room->PMS_GUESTS->Guests) {
      batch.push_back(guest.get());
      // Batches run on across rooms: 9 guests go as 4, 4 and 1, the last one by the flush after
      // the loop.
      if (batch.size() == 4 && !flush()) return;
    }
  }
  flush();
}

// Lists the rooms that share a key with its owner's room, one entry for each further room in the
// share list. An entry names the key, the member with its slot, and the owner with its slot.
void TWorkstation_Server::Push_All_Other_Rooms(const Who_Ref& who) {
  if (!Can_Push() || !Bulk_Allowed(who, "****>> cannot send all OTHER Rooms to ALL clients <<",
                                   QStringLiteral("====>> sending all OTHER_ROOMS_L data to client ") +
                                       Who_Text(who) + QStringLiteral(" <<")))
    return;
  TRoomList::ListGuard rooms(Rooms_List);
  QSet<int32_t> walked;
  std::vector<TExtra_Key_Entry> entries;
  for (const TRoom* room : rooms.list()) {
    // The second room of a twin pair looks back for the first and is skipped, so the pair's keys
    // are listed once. Here walked holds the rooms already visited, not those to leave out.
    if (Is_Twin_Room(room) && walked.contains(room->TWIN_AA)) continue;
    walked.insert(room->AA);
    for (int n = 1; n <= Key_Slot_Count; ++n) {
      const TKeySlot& slot = room->Slot(n);
      // Only the owner's slot yields entries; otherwise a key shared by three rooms could be
      // listed from each of them.
      if (slot.KEY == 0 || slot.SHARE_LIST == nullptr || !slot.OWNER) continue;
      // The room at index 0 gets no entry: a share list of 3 rooms gives 2 entries, and one of a
      // single room gives none.
      for (int i = 1; i < slot.SHARE_LIST->size(); ++i) {
        const TRoom* member = Get_Room_By_AA(slot.SHARE_LIST->at(i));
        if (member == nullptr) continue;
        entries.push_back({slot.KEY, member->AA, static_cast<uint8_t>(Find_Key_Slot(member, slot.KEY, false)),
                           room->AA, static_cast<uint8_t>(n)});
        if (entries.size() == Extra_Keys_Per_Record) {
          if (!Send(Encode_Extra_Keys_List(entries), who)) return;
          entries.clear();
        }
      }
    }
  }
  // Sends the last, partly filled record; a full one has already gone out and been cleared in the
  // loop.
  if (!entries.empty()) Send(Encode_Extra_Keys_List(entries), who);
}

void TWorkstation_Server::Push_Alarm_Sounds(const Who_Ref& who) {
  if (!Can_Push() || !Bulk_Allowed(who, "****>> cannot send ALARM sounds to ALL clients <<",
                                   QStringLiteral("====>> sending ALARM sounds to client ") + Who_Text(who) +
                                       QStringLiteral(" <<")))
    return;
  // One flag for each kind of alarm, gathered over all rooms, so ten rooms with a fire alarm still
  // give one fire sound.
  bool fire = false, bath = false, radar = false, balcony = false;
  {
    TRoomList::ListGuard rooms(Rooms_List);
    for (const TRoom* room : rooms.list()) {
      // An alarm and its cancelled flag are read from one snapshot, so the pair belongs to the
      // same moment.
      const TRoomLive live = room->Live_Snapshot();
      fire = fire || (live.FIRE_ALARM && !live.FIRE_ALARM_CANCELLED);
      bath = bath || (live.BATH_ALARM && !live.BATH_ALARM_CANCELLED);
      radar = radar || (live.RADAR_ALARM && !live.RADAR_ALARM_CANCELLED);
      balcony = balcony || (live.BALCONY_ALARM && !live.BALCONY_ALARM_CANCELLED);
      if (fire && bath && radar && balcony) break;
    }
  }
  // A handler set in the window takes over the sound; without one it is sent from here.
  auto sound = [this](int index) {
    if (window_.Sound_To_Workstations) window_.Sound_To_Workstations(index);
    else Send_Alarm_Sound(true, false, index);
  };
  // The sounds start after the rooms guard has ended, so the handler runs without this method
  // holding the list.
  if (fire) sound(3);
  if (bath) sound(1);
  if (radar) sound(2);
  if (balcony) sound(0);
}

}  // namespace zento
