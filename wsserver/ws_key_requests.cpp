// The key requests: keys written through the room controllers, keys reported by a
// workstation, card serials, the data of a written guest key, arriving customers' keys,
// PMS key jobs and the erasing of extra keys.

#include <QString>

#include <algorithm>
#include <chrono>
#include <string>

#include "core/events/event_codes.h"
#include "core/frames/byte_fields.h"
#include "core/frames/fias_key_job.h"
#include "core/frames/key_job_record.h"
#include "core/frames/packeto.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/edits/key_slot_edits.h"
#include "core/guests/staff_keys.h"
#include "core/keys/extra_rooms.h"
#include "core/keys/fac_flags.h"
#include "core/keys/key_event_texts.h"
#include "core/keys/key_shares.h"
#include "core/keys/key_slots.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "core/rooms/room_window_ref.h"
#include "core/services/arrival_list.h"
#include "core/services/key_writer.h"
#include "core/services/main_window.h"
#include "core/services/pms_interfaces.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "devicelink/connection/client_thread.h"
#include "platform/cp1253.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "wsserver/answer_records.h"
#include "wsserver/ws_requests.h"

namespace zento {
namespace ws_key_requests_detail {

// Key types of guest keys (slots 1..7).
bool Is_Guest_Key_Type(int key_type) { return (key_type >= 0 && key_type <= 2) || (key_type >= 9 && key_type <= 12); }

// Key types of staff keys named by a staff AA, and the master key.
constexpr int Key_Type_Cleaner = 3;
constexpr int Key_Type_Maintainer = 4;
constexpr int Key_Type_Master = 5;
constexpr int Key_Type_Net = 8;
// Request 5's key type that names key slot 1 alone.
constexpr int Key_Type_Slot_1 = 7;

// Report kinds of request 3.
constexpr int Report_Copy = 1;
constexpr int Report_New_Key = 2;
constexpr int Report_Shop_Key = 3;

void Store_Key_Event(int32_t room_aa, uint8_t code, int name, const QString& detail) {
  // Needs both the LOG_KEYS setting and the data module; without either the event is silently not
  // stored.
  if (!Settings.LOG_KEYS || dm1 == nullptr) return;
  // The event is worded twice, once for each of the two data languages.
  dm1->Save_Gegonos(room_aa, code, Key_Event_Text(name, detail, Settings.DATA0_LANG, true),
                    Key_Event_Text(name, detail, Settings.DATA1_LANG, true), 0);
}

// The key with that id, held by the room, given to the rooms the text names.
void Share_Key_Id_With_Room_List(int32_t room_aa, int32_t key_id, const QString& text) {
  TRoom* room = Get_Room_By_AA(room_aa);
  if (room == nullptr || key_id == 0) return;
  // The slot is searched by the key's id, because the caller does not know which slot holds it.
  // Without a match nothing is copied.
  const int slot = Find_Key_Slot(room, key_id, false);
  if (slot > 0) Copy_Key_To_Listed_Rooms(room, slot, text);
}

void Post_Keys_Changed(int32_t room_aa, int slot) {
  const WindowHandle editor = Room_Window_Ref().HANDLE;
  // Posted to the room editor only while it is open, with the room in wParam and the slot in
  // lParam.
  if (editor != No_Window) PostMessage(editor, WM_KEYS_CHANGED, static_cast<uintptr_t>(room_aa), slot);
}

// Reachable for a key: a virtual room or one with a controller connection.
bool Reachable(const TRoom* room) { return room != nullptr && (room->IS_VIRTUAL || room->THREAD != nullptr); }

int64_t Steady_Ms() {
  using namespace std::chrono;
  // The steady clock does not jump when the system time is set, so the waits keep their length.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace ws_key_requests_detail

// The start of a wait and its age are both taken from here, so they come from the same clock;
// mixing two clocks would make the difference meaningless.
int64_t TWs_Requests::Now_Ms() const {
  return window_.Now_Ms ? window_.Now_Ms() : ws_key_requests_detail::Steady_Ms();
}

// Sends one key packet to the room, its twin and, for a rented family parent, its members, with a
// pending entry for each. The answers sent from here are failures with result 0: at once when the
// room is not online, or for an earlier write whose wait has run out.
void TWs_Requests::Write_Key(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_key_requests_detail;
  const TWrite_Key_Req request = Decode_Write_Key(rec);
  client.Log(QStringLiteral("το τερματικό μας ζητάει να στείλουμε WRITE_KEY σε XPort"));
  // Old waits are settled first, so a write that ran out is answered before the new one restarts
  // the entry of the same room.
  Expire_Key_Writes(client);
  TRoom* room = Get_Room_By_AA(request.Room_AA);
  // Anything but 0 ends the request. The code below uses room without a null test, so it depends
  // on this check to turn down a number that has no room.
  if (Key_Writers().Check_Room_Online_For_Key(room, request.Room_AA) != 0) {
    client.Log(QStringLiteral("είναι ανενεργό δωμάτιο και δε θα στείλω"));
    client.Send_Rec(Encode_Key_Write_Result(request.Room_AA, 0));
    return;
  }
  if (Is_Guest_Key_Type(request.Key_Type) && room->XPORT_TYPE == XPORT_ROOM && !room->IS_VIRTUAL &&
      room->THREAD != nullptr)
    room->THREAD->SEND_SAVE_ID();
  TPacketo packet;
  // The packet counts its bytes from 1 and the request from 0: request byte 0 becomes packet byte
  // 1.
  for (int i = 0; i < Key_Packet_Bytes; ++i) packet.Set_Byte(i + 1, request.Packet[i]);
  Send_Key_To_Room(client, room, packet, request.Position);
  // The twin and the family members are tested one by one, and one that cannot be reached is
  // passed over without an answer or a pending entry.
  if (room->TWIN != nullptr && Reachable(room->TWIN)) Send_Key_To_Room(client, room->TWIN, packet, request.Position);
  if (room->IS_RENTED && Is_Family_Parent(room))
    for (TRoom* member : *room->FAMILY_MEMBERS)
      if (Reachable(member)) Send_Key_To_Room(client, member, packet, request.Position);
}

// Records the wait and sends the packet to one room. The room has to be virtual or have a
// controller connection, because THREAD is used without a test.
void TWs_Requests::Send_Key_To_Room(Ttcp_dm_Client& client, TRoom* room, const TPacketo& packet, int position) {
  using namespace ws_key_requests_detail;
  auto& pending = client.Pending_Key_Writes;
  auto entry = std::find_if(pending.begin(), pending.end(),
                            [room](const Ttcp_dm_Client::TPending_Key_Write& e) { return e.Room_AA == room->AA; });
  // There is one entry per room and connection: a second write to the same room restarts its wait
  // and adds no other.
  if (entry == pending.end()) entry = pending.insert(pending.end(), {room->AA, false, 0});
  // The entry is marked before the packet is sent, so an answer that came back during the sending
  // would already find it waiting.
  entry->Waiting = true;
  entry->Since_Ms = Now_Ms();
  if (room->IS_VIRTUAL) Main_Window().WRITE_TO_DUMMY_Proc(room, -1, packet, position);
  else room->THREAD->SEND_WRITE_KEY(-1, position, packet);
}

// Removes the pending entries that are settled or too old. A settled entry goes silently; one
// still waiting is logged and answered to the workstation with result 0.
void TWs_Requests::Expire_Key_Writes(Ttcp_dm_Client& client) {
  using namespace ws_key_requests_detail;
  const int64_t now = Now_Ms();
  auto& pending = client.Pending_Key_Writes;
  for (auto it = pending.begin(); it != pending.end();) {
    // An entry is kept while its age is below the limit; at exactly the limit it counts as
    // expired.
    if (it->Waiting && now - it->Since_Ms < Key_Write_Wait_Ms) {
      ++it;
      continue;
    }
    if (it->Waiting) {
      client.Log(QStringLiteral("no answer of the controller to the key write of room ") +
                 Get_Room_Number_Str_By_AA(it->Room_AA));
      client.Send_Rec(Encode_Key_Write_Result(it->Room_AA, 0));
    }
    // Erasing returns the entry that follows, so the loop steps forward by itself only for the
    // entries it keeps.
    it = pending.erase(it);
  }
}

// Logs the keys that a workstation reports and stores them as events. What report.AA names depends
// on the kind: a room for copies, shop keys and guest keys, a staff member for cleaner, maintainer
// and network keys. Other kinds and types leave no trace.
void TWs_Requests::Log_Key_Report(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_key_requests_detail;
  const TKey_Report_Req report = Decode_Key_Report(rec);
  if (report.Kind == Report_Copy) {
    // Copies are counted from 0 on the wire and from 1 for the reader: 0 is shown as 1.
    const QString number = QString::number(report.Type_Or_Copy + 1);
    client.Log(QStringLiteral("Αντίγραφο κλειδιού ") + number);
    Store_Key_Event(report.AA, report.Event_Code, KEY_EVENT_REPLICA, number);
  } else if (report.Kind == Report_Shop_Key) {
    client.Log(QStringLiteral("Δημιουργία κλειδιού Υπαλλήλου shop"));
    Store_Key_Event(report.AA, report.Event_Code, KEY_EVENT_SHOP, {});
  } else if (report.Kind == Report_New_Key) {
    const int type = report.Type_Or_Copy;
    if (Is_Guest_Key_Type(type)) {
      // The log and the event show the slot, not the raw key type.
      const QString slot = QString::number(Key_Type_To_Slot(type));
      client.Log(QStringLiteral("Δημιουργία κλειδιού ") + slot);
      // An unknown room gets no sharing notice, but its event is still stored under the reported
      // number.
      if (TRoom* room = Get_Room_By_AA(report.AA)) Send_Sharing_Notice(room);
      Store_Key_Event(report.AA, report.Event_Code, KEY_EVENT_CUSTOMER, slot);
    } else if (type == Key_Type_Cleaner || type == Key_Type_Maintainer || type == Key_Type_Net) {
      // The condition above lets three types in, so what is neither cleaner nor maintainer is the
      // network key.
      const int name = type == Key_Type_Cleaner      ? KEY_EVENT_CLEANER
                       : type == Key_Type_Maintainer ? KEY_EVENT_MAINTAINER
                                                     : KEY_EVENT_NETWORK;
      QString detail;
      QString log_detail;
      if (const TStaffRec* staff = Find_Staff(report.AA)) {
        // Trimming removes the blank left over when one of the two names is empty.
        detail = (staff->SURNAME + QLatin1Char(' ') + staff->NAME).trimmed();
        log_detail = QLatin1Char(' ') + detail;
      } else {
        // Without a staff record the number takes the place of the name, so the stored event still
        // tells whose key it was.
        detail = QString::number(report.AA);
        log_detail = QStringLiteral(" (κωδικός δε βρέθηκε: ") + detail + QLatin1Char(')');
      }
      client.Log(Key_Kind_Text(name, 1) + log_detail);
      // The event is stored under room 0 with the note code, because the number in the report is a
      // staff member's and would otherwise be read as a room's.
      Store_Key_Event(0, EV_ROOM_NOTE, name, detail);
    } else if (type == Key_Type_Master) {
      client.Log(QStringLiteral("Δημιουργία κλειδιού Master"));
      Store_Key_Event(0, EV_ROOM_NOTE, KEY_EVENT_MASTER, {});
    }
  }
}

void TWs_Requests::Next_Card_Serial(Ttcp_dm_Client& client) {
  using namespace ws_key_requests_detail;
  client.Log(QStringLiteral("το τερματικό μας ζητάει magic number"));
  // Without the data module no serial can be drawn and the answer carries 0; the workstation gets
  // a reply either way.
  client.Send_Rec(Encode_Card_Serial(dm1 != nullptr ? dm1->Next_Card_Serial() : 0));
}

// Stores a key that the workstation has already written: in the key slots of the room and of the
// rooms that share its keys, then with the PMS guest, and at last in the rooms named by the share
// text. An unknown room ends it without an answer.
void TWs_Requests::Key_Data(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_key_requests_detail;
  const TKey_Data_Req request = Decode_Key_Data(rec);
  client.Log(QStringLiteral("το τερματικό μας στέλνει στοιχεία εγγραφής κλειδιού"));
  TRoom* room = Get_Room_By_AA(request.Room_AA);
  if (room == nullptr) return;
  const bool guest_key = Is_Guest_Key_Type(request.Key_Type);
  // Guest types map to their slot and type 7 to slot 1. Other types give -1, which leaves the
  // slots alone, though the request is still answered.
  const int slot = guest_key ? Key_Type_To_Slot(request.Key_Type) : request.Key_Type == Key_Type_Slot_1 ? 1 : -1;
  if (slot >= 1 && slot <= Key_Slot_Count) {
    for (TRoom* target : Key_Rooms_Of(room)) {
      TKeySlot& s = target->Slot(slot);
      // The access flags are replaced for guest keys only; type 7 changes the key id of slot 1 and
      // keeps its flags.
      if (guest_key) s.FAC = FAC_Flags_From_Bits(request.Access_Bits, s.FAC);
      s.KEY = request.Key_Id;
      s.LOCAL = false;
    }
  }
  if (request.PMS_AA > 0 && guest_key) {
    // The guest in memory gets the key even without a database; the row is saved only when the
    // data module exists.
    Add_Key_To_PMS_Guest(request.PMS_AA, request.Key_Id);
    if (dm1 != nullptr)
      dm1->Save_PMS_Key_Row(request.PMS_AA, static_cast<uint32_t>(request.Key_Id), request.Access_Bits);
  }
  Post_Room_Changed(room, CHANGED_NAMES);
  if (room->TWIN != nullptr) Post_Room_Changed(room->TWIN, CHANGED_NAMES);
  // Result 2 marks the stored key data, in contrast to the 0 sent for a key write that failed.
  client.Send_Rec(Encode_Key_Write_Result(request.Room_AA, 2));
  // Comes after the slot was filled, since the copy takes the key from that slot of the room.
  if (guest_key && slot >= 1) Copy_Key_To_Listed_Rooms(room, slot, Cp1253_Decode(request.Share_Text));
}

void TWs_Requests::Arrival_Cust_Key(Ttcp_dm_Client&, const TReq_Bytes& rec) {
  using namespace ws_key_requests_detail;
  const TArrival_Key_Req request = Decode_Arrival_Key(rec);
  const int32_t key_id = Arrival_Key_Id(rec);
  // The key number has to name one of the slots, counted from 1; otherwise nothing is saved,
  // shared or notified.
  if (request.Key_Number < 1 || request.Key_Number > Key_Slot_Count) return;
  if (dm1 != nullptr)
    dm1->Save_Arrival_Cust_Key(request.Cust_AA, request.Key_Number, static_cast<uint32_t>(key_id),
                               Arrival_Key_Bytes(request));
  // Sharing works only when the room already holds this key id in a slot; the helper finds the
  // slot by the id.
  if (key_id != 0 && !request.Share_Text.empty())
    Share_Key_Id_With_Room_List(request.Room_AA, key_id, Cp1253_Decode(request.Share_Text));
  // Comes after the save, so whoever reloads the customer on this notice finds the new key.
  Arrival_List().Notify_Arrival_Cust_Changed(request.Cust_AA, false, false, false);
}

// Carries one PMS key job through its phases by changing a copy of the workstation's record and
// sending it back. Phases 2 and 3 are questions, answered as phase 4; 5 is just logged; 6 reports
// a failure and 7 a success, which starts the next key as phase 1 or ends the job. Other phases
// are ignored.
void TWs_Requests::Key_Job(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_key_requests_detail;
  namespace job_off = key_job_offset;
  // The offsets are used straight on the record's bytes, so both size constants have to agree.
  static_assert(Key_Job_Rec_Size == Key_Job_Size);
  Key_Job_Rec job = Decode_Key_Job(rec).Job;
  const auto get32 = [&job](std::size_t at) { return Bytes_Get_Int32(job.data() + at); };
  // Writes into the local copy, so a change reaches the workstation only through a later Send_Rec.
  const auto set32 = [&job](std::size_t at, int32_t value) { Bytes_Set_Int32(job.data() + at, value); };
  // These values are read before the phases overwrite the record, so the code below goes on using
  // what the workstation sent.
  const int current = job[job_off::Key_Index];
  const int count = job[job_off::Key_Count];
  const int result = static_cast<int>(get32(job_off::Result));
  const bool from_pms = job[job_off::From_PMS] != 0;
  switch (job[job_off::Phase]) {
    case 2: {
      client.Log(QStringLiteral("<b>το τερματικό αναφέρει</b> την ύπαρξη QUARLEN ") + QString::number(current) +
                 QLatin1Char('/') + QString::number(count));
      if (result == 0) {
        FIAS_Rec fias{};
        Key_Job_To_FIAS_Rec(job, fias);
        // From the second key on, the key count of the PMS request is replaced by the job's
        // Key_Total. Phase 7 puts 1 there when it starts a further key, so key 2 of 3 is then
        // requested as a single key.
        if (current > 1)
          Fias_Set_String(fias, fias_offset::Key_Count, fias_length::Key_Count,
                          std::to_string(job[job_off::Key_Total]));
        TKeyWriterService::TFias_Key key;
        // Fills key from the request and returns a code; 0 is the one that allows the key to be
        // ready.
        const int code = Key_Writers().Fias_Key_Creation(fias, key);
        const bool arrival = key.Kind == 1;
        client.Log(arrival ? QStringLiteral("Πρόκειται για ARRIVAL") : QStringLiteral("Πρόκειται για κάποιον σε δωμάτιο"));
        job[job_off::Phase] = 4;
        // Marks the job as the PMS's, so when the workstation returns this record in phase 6 or 7
        // the outcome is passed on to the PMS.
        job[job_off::From_PMS] = 1;
        set32(job_off::Result, code);
        job[job_off::Kind] = static_cast<uint8_t>(key.Kind);
        set32(job_off::Key_Number, key.Key_Number);
        set32(job_off::Room_Number, key.Room_Number);
        job[job_off::Room_Letter] = static_cast<uint8_t>(key.Letter);
        set32(job_off::Room_AA, key.Room_AA);
        set32(job_off::Value, key.Value);
        // An arrival needs no known room, any other kind does. Code 0 with kind 1 gives 1 even
        // without a room; code 0 with another kind and an unknown room gives 0.
        job[job_off::Ready] = code == 0 && (arrival || Get_Room_By_AA(key.Room_AA) != nullptr) ? 1 : 0;
        client.Log(QStringLiteral("Error code=") + QString::number(code));
        client.Send_Rec(Encode_Key_Job(job));
      } else if (result == 1 || result == 2 || result == 3 || result == 9 || result == 24) {
        // These results go to the PMS and the workstation gets no reply. Any other nonzero result
        // ends with the log line above.
        Pms_Interfaces().FIAS_Answer_Key_Job(job);
      }
      return;
    }
    case 3: {
      const int32_t room_aa = get32(job_off::Room_AA);
      client.Log(QStringLiteral("<b>το τερματικό</b> ζητάει να μάθει αν το δωμάτιο ") + QString::number(room_aa) +
                 QStringLiteral(" είναι online"));
      client.Log(QStringLiteral("και κουβαλάει και key_num: ") + QString::number(get32(job_off::Key_Number)));
      const TRoom* room = Get_Room_By_AA(room_aa);
      const TRoom* twin = room != nullptr ? room->TWIN : nullptr;
      job[job_off::Phase] = 4;
      // A room with a twin is ready only when both can be reached, since a key write goes to both.
      // An unknown room is never ready.
      job[job_off::Ready] = Reachable(room) && (twin == nullptr || Reachable(twin)) ? 1 : 0;
      // 0 tells the workstation that there is no twin.
      set32(job_off::Twin_AA, twin != nullptr ? twin->AA : 0);
      client.Send_Rec(Encode_Key_Job(job));
      return;
    }
    case 5:
      client.Log(QStringLiteral("<b>το τερματικό ενημερώνει:</b> έγινε η εγγραφή στο quarlen"));
      return;
    case 6:
      client.Log(QStringLiteral("<b>το τερματικό λέει:</b> κάτι πήγε στραβά στην εγγραφή κλειδιού (") +
                 QString::number(result) + QLatin1Char(')'));
      // The record is passed on unchanged, so the PMS side sees the result that the workstation
      // reported.
      if (from_pms) Pms_Interfaces().FIAS_Answer_Key_Job(job);
      return;
    case 7:
      client.Log(QStringLiteral("το τερματικό λέει: τελείωσε επιτυχώς η εγγραφή του κλειδιού ") +
                 QString::number(current) + QLatin1Char('/') + QString::number(count));
      // With 3 keys, success on key 1 sends the record back for key 2, and success on key 3 goes
      // to the branch below and ends the job.
      if (current < count) {
        // Has to come before the record is rewritten, so the confirmation speaks of the key just
        // finished. Without PMSKAEACH the PMS hears of success only after the last key.
        if (from_pms && Settings.PMSKAEACH) Pms_Interfaces().FIAS_Send_KA_OK_For_Job(job);
        job[job_off::Phase] = 1;
        set32(job_off::Result, 0);
        job[job_off::Ready] = 0;
        job[job_off::Key_Type] = 'D';
        // The finished record becomes the request for the next key: its index goes up by one and
        // the result and ready fields are cleared, so the old outcome is not carried along.
        job[job_off::Key_Index] = static_cast<uint8_t>(current + 1);
        job[job_off::Key_Total] = 1;
        client.Send_Rec(Encode_Key_Job(job));
      } else if (from_pms) {
        Pms_Interfaces().FIAS_Send_KA_OK_For_Job(job);
      }
      return;
    default:
      return;
  }
}

// Takes a shared key back from the rooms that got it from the owner's slot, either from one named
// room or from all. The rooms come from the slot's share list, and in each the key is found by its
// id. The workstation gets no direct answer.
void TWs_Requests::Erase_Extra_Keys(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_key_requests_detail;
  const TErase_Extra_Keys_Req request = Decode_Erase_Extra_Keys(rec);
  const bool one = request.Sub_Code == ERASE_ONE_EXTRA_KEY;
  if (!one && request.Sub_Code != ERASE_ALL_EXTRA_KEYS) return;
  const QString owner_number = Get_Room_Number_Str_By_AA(request.Owner_AA);
  const QString slot_text = QStringLiteral(" idx ") + QString::number(request.Slot);
  client.Log(one ? QStringLiteral("<b>Terminal says:</b> Erase extra key RN[") +
                       Get_Room_Number_Str_By_AA(request.Extra_AA) + QStringLiteral("] of RN[") + owner_number +
                       QLatin1Char(']') + slot_text
                 : QStringLiteral("<b>Terminal says:</b> Erase all extra keys of RN[") + owner_number +
                       QLatin1Char(']') + slot_text);
  // The slot comes from the workstation and is used to index the owner's slots below, so it is
  // checked first.
  if (request.Slot < 1 || request.Slot > Key_Slot_Count) return;
  TRoom* owner = Get_Room_By_AA(request.Owner_AA);
  if (owner == nullptr) return;
  const int32_t key_id = Get_Key_Id(owner, request.Slot);
  // An empty slot has no id to search for, and erasing one key needs a room number above 0.
  if (key_id == 0 || (one && request.Extra_AA <= 0)) return;
  const std::shared_ptr<QList<int32_t>> list = owner->Slot(request.Slot).SHARE_LIST;
  if (!list) return;
  // The loop walks a copy, so it is not disturbed if releasing a key changes the share list.
  const QList<int32_t> sharers = *list;
  // Starts at 1, so the first entry of the list is left alone: with 10, 12, 15 only rooms 12 and
  // 15 are handled.
  for (qsizetype i = 1; i < sharers.size(); ++i) {
    if (one && sharers[i] != request.Extra_AA) continue;
    if (TRoom* room = Get_Room_By_AA(sharers[i])) {
      // The sharing room may hold the key in another slot than the owner does, so the owner's slot
      // number cannot be used there.
      const int slot = Find_Key_Slot(room, key_id, false);
      if (slot > 0) {
        Release_Shared_Key(room, slot, false);
        if (room->IS_VIRTUAL || (room->TWIN != nullptr && room->TWIN->IS_VIRTUAL)) Post_Room_Changed(room, CHANGED_NAMES);
        // Names the owner and the owner's slot, not those of the room that lost the key, because
        // it is the owner's share list that was edited.
        Post_Keys_Changed(owner->AA, request.Slot);
        Send_Sharing_Notice(room);
      }
    }
    // Reached in single mode only for the named room, so the search stops there, whether or not
    // the room still had the key.
    if (one) break;
  }
}

}  // namespace zento
