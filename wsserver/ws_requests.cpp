/*
 * Puts one shared handler on the server for a range of request codes and takes each request
 * through the same steps: work out the rights it needs, test them against the session, then
 * dispatch on byte 0. Finer tests, such as whether the target is an administrator, are left to the
 * handlers. The server and the pushes are held by reference and the installed handlers capture
 * this object, so all three must live as long as requests can arrive.
 */
#include "wsserver/ws_requests.h"

#include <algorithm>
#include <utility>

#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/settings.h"
#include "wsserver/workstation_server.h"

namespace zento {

TWs_Requests::TWs_Requests(Ttcp_dm& server, TWorkstation_Server& pushes, TWindow_Side window)
    : server_(server), pushes_(pushes), window_(std::move(window)) {}

void TWs_Requests::Install() {
  // REQ_LAST has to stay below 255: a uint8_t would wrap to 0 after it and the loop would never
  // end.
  for (uint8_t code = REQ_WRITE_KEY; code <= REQ_LAST; ++code) {
    if (code == REQ_LOGIN || code == 14) continue;
    server_.Set_Handler(code, [this](Ttcp_dm_Client& client, const TReq_Bytes& rec) { Handle(client, rec); });
  }
}

bool TWs_Requests::Session_Is_Admin(const Ttcp_dm_Client& client) {
  return !Settings.MULTI_USER || client.Logged_Admin;
}

bool TWs_Requests::Allowed(const Ttcp_dm_Client& client, const TReq_Bytes&, const TRequest_Rights& rights) const {
  // Refused wins over everything else, and the next two flags pass without a look at the lists.
  // Otherwise one right of Any_Of and all of All_Of are needed: with {3, 5} and {7}, a session
  // holding 5 and 7 passes and one holding 3 and 5 does not. An empty list asks for nothing.
  if (rights.Refused) return false;
  if (rights.Any_Session || rights.At_Apply) return true;
  const auto holds = [&client](int right) { return Ttcp_dm::Session_Allows(client, right); };
  if (!rights.Any_Of.empty() && std::none_of(rights.Any_Of.begin(), rights.Any_Of.end(), holds)) return false;
  return std::all_of(rights.All_Of.begin(), rights.All_Of.end(), holds);
}

void TWs_Requests::Deny(Ttcp_dm_Client& client, const TReq_Bytes& rec, const QString& why) {
  server_.Deny_Request(client, rec, why);
}

TEdit_Caller TWs_Requests::Caller_Of(const Ttcp_dm_Client& client) const {
  TEdit_Caller caller;
  caller.Workstation = true;
  // The session is captured by reference, so the caller must be used up while the client still
  // exists, not stored for later.
  caller.Holds = [&client](int right) { return Ttcp_dm::Session_Allows(client, right); };
  caller.Computer_Name = client.Computer_Name();
  caller.Pushes = &pushes_;
  caller.Send_IO_States = window_.Send_IO_States;
  return caller;
}

void TWs_Requests::Handle(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  // Gives the rights table a room's type from its number, or -1 when the number is not positive or
  // no room has it.
  const TKind_Of_AA kind_of = [](int32_t aa) {
    const TRoom* room = aa > 0 ? Get_Room_By_AA(aa) : nullptr;
    return room != nullptr ? int{room->XPORT_TYPE} : -1;
  };
  // This comes before any handler runs, so a denied request has changed nothing.
  if (!Allowed(client, rec, Request_Rights(rec, kind_of, client.Logged_User))) {
    Deny(client, rec, QStringLiteral("the operator lacks the right"));
    return;
  }
  switch (rec[0]) {
    case REQ_WRITE_KEY: Write_Key(client, rec); return;
    case REQ_KEY_REPORT: Log_Key_Report(client, rec); return;
    case REQ_CARD_SERIAL: Next_Card_Serial(client); return;
    case REQ_KEY_DATA: Key_Data(client, rec); return;
    case REQ_ARRIVAL_CHECK_IN: Arrival_Cust_Query(client, rec); return;
    case REQ_ARRIVAL_KEY: Arrival_Cust_Key(client, rec); return;
    case REQ_QUERY: Room_Query(client, rec); return;
    case REQ_ROOM_UPLOAD: Room_Request(client, rec); return;
    case REQ_OPERATORS: Operators_Request(client, rec); return;
    case REQ_RIGHTS: Send_Rights(client, rec); return;
    case REQ_SAVE_RIGHTS: Save_Rights(client, rec); return;
    case REQ_MOVE_CUSTOMER: {
      const TMove_Req move = Decode_Move(rec);
      // One code serves two actions. PMS_AA 12 with destination -1 removes that customer; PMS_AA
      // 12 with destination 5, or PMS_AA 0 with any destination, is a move.
      if (move.PMS_AA != 0 && move.Destination_AA == -1) Remove_PMS_Customer(client, rec);
      else Move_Customer(client, rec);
      return;
    }
    case REQ_DELETE_ROOM: Delete_Room_Or_Device(client, rec); return;
    case REQ_STAFF_MEMBER: Save_Staff_Member(client, rec); return;
    case REQ_STAFF_ACTION: Staff_Action(client, rec); return;
    case REQ_STAFF_ACCESS: Staff_Access_Rooms(client, rec); return;
    case REQ_STAFF_KEY: HANDLE_WRITE_STAFF_KEY(client, rec); return;
    case REQ_KEY_JOB: Key_Job(client, rec); return;
    case REQ_DEVICE_UPLOAD: Device_Upload_Part(client, rec); return;
    // This handler and Stop_Sound are not given the client, so they have no session to answer.
    case REQ_SERVICE: Service_Request(rec); return;
    case REQ_NET_CREDENTIALS: Net_Credentials_Request(client, rec); return;
    case REQ_STOP_SOUND: Stop_Sound(rec); return;
    case REQ_ERASE_EXTRA_KEYS: Erase_Extra_Keys(client, rec); return;
    case REQ_ARRIVAL_GROUP: Arrival_Group_Request(client, rec); return;
    case REQ_ARRIVAL_CUST: Arrival_Cust_Request(client, rec); return;
    // A code with no case passes the rights test and is then dropped unanswered, so a new code
    // needs a case here as well as its place in the installed range.
    default: return;
  }
}

}  // namespace zento
