// The pushes of TWorkstation_Server: one change of the live model to one, some or all
// ready workstations.

#include <algorithm>
#include <exception>

#include "core/events/gs_object.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/guests/terminals.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_list.h"
#include "core/settings.h"
#include "wsserver/answer_records.h"
#include "wsserver/people_records.h"
#include "wsserver/room_records.h"
#include "wsserver/settings_records.h"
#include "wsserver/workstation_server.h"

namespace zento {

// The way out for records addressed by a Who_Ref. A missing server, a refused record and an
// exception all come back as false, and the exception is logged here, so the bulk loops need only
// test the result.
bool TWorkstation_Server::Send(const TSrv_Rec& rec, const Who_Ref& who) {
  try {
    return server_ != nullptr && server_->Send_Rec_To_Clients(rec, who, false);
  } catch (const std::exception& e) {
    Log(QStringLiteral("Exception: ") + QString::fromLocal8Bit(e.what()));
    return false;
  }
}

void TWorkstation_Server::Push_Event_Line(const TGS_Object& line) {
  if (!Can_Push()) return;
  server_->Send_Rec_To_All(Encode_Event_Line(line, Settings.MUTESND));
}

// For a deletion only room_aa is used, so room may be null by then. For a new or changed room it
// is the other way round: room must be given and room_aa is not read.
void TWorkstation_Server::Push_Room(const TClient_Notice& notice, const TRoom* room, int32_t room_aa) {
  if (!Can_Push()) return;
  if (notice.Sub_Code == ROOM_PUSH_DELETED) {
    Send(Encode_Room_Deleted(room_aa), notice.Who);
    return;
  }
  // An unknown sub-code or a missing room sends nothing and logs nothing.
  if ((notice.Sub_Code != ROOM_PUSH_NEW && notice.Sub_Code != ROOM_PUSH_CHANGED) || room == nullptr) return;
  // A change in a family also changes what its parent's record shows, so that record goes first:
  // if member 12 of parent 10 changes, the family record of 10 is sent and then room 12.
  if (notice.Sub_Code == ROOM_PUSH_CHANGED && (room->FAMILY_PARENT != nullptr || room->FAMILY_MEMBERS != nullptr))
    Send_Family_Rec(room->FAMILY_PARENT != nullptr ? *room->FAMILY_PARENT : *room, notice.Who);
  Send(Encode_Room(*room, notice.Sub_Code, notice.Mask), notice.Who);
}

// The result tells whether the room is a family parent, not whether the record was sent.
bool TWorkstation_Server::Send_Family_Rec(const TRoom& room, const Who_Ref& who) {
  if (!Is_Family_Parent(&room)) return false;
  Send(Encode_Family_Room(room), who);
  return true;
}

void TWorkstation_Server::Push_Terminal_MAC(const TTerminal_Rec& terminal) {
  if (!Can_Push()) return;
  Log(QStringLiteral("====>> sending MAC of network QUARLEN to client ") + Who_Text(terminal.Who()) +
      QStringLiteral(" <<"));
  // A terminal without an address is skipped, because a send to address 0 would reach all
  // workstations.
  if (terminal.PC_IP != 0) Send(Encode_Terminal_MAC(terminal), terminal.Who());
}

// Builds the record anew for each client, since its content depends on the rights of that session;
// one shared record would give all of them the same codes. An IP of 0 serves all ready clients,
// any other just the one that matches.
void TWorkstation_Server::Push_Hotel_Keys(const Who_Ref& who) {
  if (!Can_Push()) return;
  Log(who.IP == 0 ? QStringLiteral("====>> sending HOTEL_KEYS to all clients <<")
                  : QStringLiteral("====>> sending HOTEL_KEYS to client ") + Who_Text(who) + QStringLiteral(" <<"));
  for (Ttcp_dm_Client* client : server_->Clients()) {
    if (!Ttcp_dm::Is_Client_Ready(*client) || (who.IP != 0 && !(client->Who() == who))) continue;
    // The codes go only to a session whose rights need them.
    auto allows = [client](int id) { return Ttcp_dm::Session_Allows(*client, id); };
    // Right 36 turns on both flags, while 23, 24 or 25 turns on only the first. A session with
    // none of them still gets the record, with both flags off.
    const TSecret_Rights rights{allows(23) || allows(24) || allows(25) || allows(36), allows(36)};
    client->Send_Rec(Encode_Hotel_Keys(Settings, rights));
    // A single addressee has been served, so the rest of the clients need no look.
    if (who.IP != 0) break;
  }
}

// The answer carries no client, only a room, so it goes to each ready client that still waits for
// a key write to that room. One answer settles one entry per client: with two writes waiting for
// room 7, the second stays for the next answer.
void TWorkstation_Server::Push_Key_Write_Answer(uint8_t result, int32_t room_aa) {
  if (!Can_Push()) return;
  for (Ttcp_dm_Client* client : server_->Clients()) {
    if (!Ttcp_dm::Is_Client_Ready(*client)) continue;
    auto& pending = client->Pending_Key_Writes;
    const auto answered = std::find_if(pending.begin(), pending.end(), [room_aa](const auto& entry) {
      return entry.Room_AA == room_aa && entry.Waiting;
    });
    if (answered == pending.end()) continue;
    // Erased before the send, so a send that throws cannot leave the entry behind to catch a later
    // answer. The iterator must not be used after this.
    pending.erase(answered);
    client->Send_Rec(Encode_Key_Write_Result(room_aa, result));
  }
}

// A deletion needs only staff_aa, as the member may be gone; added and changed need the member
// itself, and a null one sends nothing.
void TWorkstation_Server::Push_Staff(const TClient_Notice& notice, const TStaffRec* staff, int32_t staff_aa) {
  if (!Can_Push()) return;
  if (notice.Sub_Code == STAFF_DELETED) Send(Encode_Staff_Deleted(staff_aa), notice.Who);
  else if ((notice.Sub_Code == PEOPLE_ADDED || notice.Sub_Code == PEOPLE_CHANGED) && staff != nullptr)
    Send(Encode_Staff(*staff, notice.Sub_Code), notice.Who);
}

void TWorkstation_Server::Push_Arrival_Group(const TClient_Notice& notice, const TArrival_Group_Row& group) {
  // Group 0 is never told, nor a sub-code other than added, changed or deleted.
  if (!Can_Push() || group.AA == 0) return;
  // The range test relies on the added, changed and deleted codes being neighbours in that order;
  // a new code placed between them would pass as well.
  if (notice.Sub_Code >= PEOPLE_ADDED && notice.Sub_Code <= GROUP_DELETED)
    Send(Encode_Arrival_Group(group, notice.Sub_Code), notice.Who);
}

void TWorkstation_Server::Push_Arrival_Cust(const TClient_Notice& notice, const TArrival_Cust_Row& cust) {
  // A customer without a group is never told.
  if (!Can_Push() || cust.GROUP_AA == 0) return;
  if (notice.Sub_Code >= PEOPLE_ADDED && notice.Sub_Code <= GROUP_DELETED)
    Send(Encode_Arrival_Cust(cust, notice.Sub_Code), notice.Who);
}

// Answers the clients that wait for the states of this room, each one once. IO_State_Room holds
// the awaited room, and -1 means that none is awaited.
void TWorkstation_Server::Push_IO_States(int32_t room_aa) {
  if (!Can_Push()) return;
  const TRoom* room = Get_Room_By_AA(room_aa);
  // For an unknown room the waiting clients keep their mark and get no answer.
  if (room == nullptr) return;
  for (Ttcp_dm_Client* client : server_->Clients()) {
    if (!Ttcp_dm::Is_Client_Ready(*client) || client->IO_State_Room != room_aa) continue;
    // The mark is cleared before the send, so the next push for this room passes the client by
    // until the mark is set again.
    client->IO_State_Room = -1;
    client->Send_Rec(Encode_IO_States(*room));
  }
}

void TWorkstation_Server::Push_Alive_Counters(const Who_Ref& who) {
  if (!Can_Push()) return;
  // Without a handler in the window the connected count is told as 0.
  const int connected = window_.Connected_Rooms ? window_.Connected_Rooms() : 0;
  // Devices stand in the room list too and are taken off the total: 120 entries with 20 devices
  // count as 100 rooms.
  const TSrv_Rec rec = Encode_Room_Counters(connected, Rooms_List.Count() - Devices_List.Count());
  Log(who.IP == 0 ? QStringLiteral("====>> sending ALIVE ROOMS to all clients <<")
                  : QStringLiteral("====>> sending ALIVE ROOMS to client ") + Who_Text(who) + QStringLiteral(" <<"));
  Send(rec, who);
}

void TWorkstation_Server::Send_Alarm_Sound(bool play, bool reset_count, int sound_index) {
  if (!Can_Push()) return;
  server_->Send_Rec_To_All(Encode_Alarm_Sound(play, reset_count, sound_index));
}

void TWorkstation_Server::Send_PMS_data_TO_CLIENT(const TPMS_Guest& guest, uint8_t command, const Who_Ref& who,
                                                 uint8_t mode) {
  if (!Can_Push()) return;
  Log(QStringLiteral("  <b>Send_PMS_data_TO_CLIENT</b> cmd(%1) DB_AA(%2)").arg(command).arg(guest.ROOM_AA));
  Send(Encode_PMS_Guests({&guest}, command, mode), who);
  // The keys are a second record and follow only for a new or changed guest; other commands send
  // the guest record alone.
  if (command == PMS_GUEST_NEW || command == PMS_GUEST_CHANGED) Send(Encode_PMS_Guest_Keys({&guest}, mode), who);
}

void TWorkstation_Server::Send_PMS_Cust_Erase_To_Client(int32_t pms_aa, int32_t room_aa, const Who_Ref& who) {
  if (Can_Push()) Send(Encode_PMS_Guest_Erased(pms_aa, room_aa), who);
}

void TWorkstation_Server::Send_PMS_Room_Erase_To_Client(int32_t room_aa, uint8_t mode, const Who_Ref& receiver) {
  if (Can_Push()) Send(Encode_PMS_Room_Erased(room_aa, mode), receiver);
}

// An erased guest is told by its numbers alone, any other code with the full guest data in mode 3,
// the same mode the INIT data uses.
void TWorkstation_Server::Send_PMS_Guest_Rec(const TPMS_Guest& guest, uint8_t code) {
  if (code == PMS_GUEST_ERASED) Send_PMS_Cust_Erase_To_Client(guest.PMS_AA, guest.ROOM_AA, Who_Ref{});
  else Send_PMS_data_TO_CLIENT(guest, code, Who_Ref{}, 3);
}

void TWorkstation_Server::Send_PMS_Guest_Moved(int32_t pms_aa, int32_t room_aa, int32_t to_room_aa) {
  if (Can_Push()) Send(Encode_Move_Result(0, pms_aa, room_aa, to_room_aa, QString()), Who_Ref{});
}

// Returns false both when the receiver is refused and when the send fails, so the caller can tell
// that the job did not go out. The port is required too, because the address alone may not single
// out one terminal.
bool TWorkstation_Server::Send_Key_Job_Rec(const Who_Ref& receiver, const Key_Job_Rec& job) {
  // Address 0 would reach every workstation: a job belongs to one terminal only.
  if (!Can_Push() || receiver.IP == 0 || receiver.PORT == 0) return false;
  return Send(Encode_Key_Job(job), receiver);
}

void TWorkstation_Server::Send_Other_Rooms_Rec(const Who_Ref& receiver, uint8_t sub_code, int member_slot,
                                               int32_t member_aa, int owner_slot, int32_t owner_aa, int32_t key_id) {
  // The encoder wants the key first and each room before its slot, while the parameters here come
  // slot first and key last. All are integers, so a swapped pair would still compile.
  if (Can_Push()) Send(Encode_Extra_Key(sub_code, key_id, member_aa, member_slot, owner_aa, owner_slot), receiver);
}

// Looks for the first ready client on the named computer, ignoring case, and gives the message to
// that one alone. False means that no such client was found.
bool TWorkstation_Server::Send_Msg_To_Terminal(const QString& computer_name, const QString& text) {
  if (!Can_Push()) return false;
  for (Ttcp_dm_Client* client : server_->Clients()) {
    if (!Ttcp_dm::Is_Client_Ready(*client) ||
        client->Computer_Name().compare(computer_name, Qt::CaseInsensitive) != 0)
      continue;
    // A message that can carry a command goes to nobody's unattended screen.
    if (Settings.MULTI_USER && client->Logged_User == 0) continue;
    try {
      client->Send_Rec(Encode_Message_Box(text));
    } catch (const std::exception& e) {
      Log(QStringLiteral("Exception: ") + QString::fromLocal8Bit(e.what()));
    }
    // Reached after an exception as well: true says that a client was found, not that the message
    // arrived.
    return true;
  }
  return false;
}

void TWorkstation_Server::Send_User_Rec_To_All(const std::array<uint8_t, 128>& block, int32_t extra) {
  if (Can_Push()) server_->Send_Rec_To_All(Encode_Operator_Block(block, extra));
}

}  // namespace zento
