// The arriving groups and customers that a workstation adds, changes and deletes: the
// edits of core/edits/group_edits.h, answered and told to the others.

#include <QString>

#include <memory>

#include "core/edits/group_edits.h"
#include "core/guests/arrival_rec.h"
#include "core/services/arrival_list.h"
#include "platform/cp1253.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "wsserver/people_windows.h"
#include "wsserver/wire/srv_people.h"
#include "wsserver/wire/srv_rec.h"
#include "wsserver/ws_requests.h"

namespace zento {
namespace ws_group_requests_detail {

// Statuses of records 8 and 9.
constexpr uint8_t Status_Added = 1;
constexpr uint8_t Status_Changed = 2;
// A deletion has one code for the asker and the others alike.
constexpr uint8_t Status_Deleted = 3;
constexpr uint8_t Status_Added_For_Asker = 11;
constexpr uint8_t Status_Changed_For_Asker = 12;
constexpr uint8_t Status_Failed = 31;
constexpr uint8_t Status_Bad_Data = 32;

// The groups window, when open, takes the group as the workstation sent it.
void Tell_Groups_Window(uintptr_t what, const TArrival_Group_Req& group, int32_t aa) {
  // With the window closed nobody would take the record, so none is built.
  if (Groups_Window_Handle.load() == No_Window) return;
  auto record = std::make_unique<TArrival_Rec>();
  // The number comes from the edit's result and not from the request.
  record->AA = aa;
  record->Kind = ARRIVAL_KIND_GROUP;
  record->HMERA_IN = group.HMERA_IN;
  record->HMERA_OUT = group.HMERA_OUT;
  // The cut is made after decoding, so it counts characters of the decoded text: a name of 40
  // keeps its first 35.
  record->Group.ONOMA = Cp1253_Decode(group.ONOMA).left(35);
  record->Group.ORA_IN = group.ORA_IN;
  record->Group.ORA_OUT = group.ORA_OUT;
  record->Group.IS_AUTO_PMS = group.IS_AUTO_PMS ? 1 : 0;
  // Ownership of the record moves into the notice; it may not be used here afterwards.
  Post_Window_Notice(Groups_Window_Handle, WM_ARRIVAL_GROUP_CHANGED, what, std::move(record));
}

// The customer as stored, when the groups window is open.
void Tell_Groups_Window_Of_Customer(uintptr_t what, int32_t customer_aa) {
  if (Groups_Window_Handle.load() == No_Window) return;
  TArrival_Rec_Ptr record;
  // The customer is loaded again from the arrival list, so the window shows what was stored and
  // not what was asked. When the load fails nothing is posted.
  if (Arrival_List().Load_Arrival_Cust_Rec(customer_aa, record, true))
    Post_Window_Notice(Groups_Window_Handle, WM_ARRIVAL_CUST_CHANGED, what, std::move(record));
}

TArrival_Action Arrival_Action_Of(uint8_t action, bool& known) {
  known = true;
  switch (action) {
    case PEOPLE_ACTION_ADD: return TArrival_Action::Add;
    case PEOPLE_ACTION_CHANGE: return TArrival_Action::Change;
    case PEOPLE_ACTION_DELETE: return TArrival_Action::Delete;
    // The Add returned here merely fills the return value; the callers test known first and leave
    // without applying it.
    default: known = false; return TArrival_Action::Add;
  }
}

// The record status of an edit's outcome: the asker's (11, 12) or the others' (1, 2).
uint8_t Status_Of(TArrival_Status status, bool for_asker) {
  switch (status) {
    case TArrival_Status::Added: return for_asker ? Status_Added_For_Asker : Status_Added;
    case TArrival_Status::Changed: return for_asker ? Status_Changed_For_Asker : Status_Changed;
    case TArrival_Status::Deleted: return Status_Deleted;
    case TArrival_Status::Bad_Data: return Status_Bad_Data;
    case TArrival_Status::Failed: return Status_Failed;
    case TArrival_Status::None: break;
  }
  // Reached for None, which both request handlers settle before they ask for a status.
  return 0;
}

}  // namespace ws_group_requests_detail

// Applies the workstation's edit and answers by echoing its own record with a new status and the
// number from the result. The order is the edit, the asker, the other workstations, then the
// groups window of this program, so nobody is told of a change that was not made.
void TWs_Requests::Arrival_Group_Request(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_group_requests_detail;
  const TArrival_Group_Req group = Decode_Arrival_Group(rec);
  bool known = false;
  TArrival_Group_Edit edit;
  edit.Action = Arrival_Action_Of(group.Action, known);
  // An unknown action ends the request before anything is changed or sent.
  if (!known) return;
  edit.AA = group.AA;
  edit.ONOMA = Cp1253_Decode(group.ONOMA);
  edit.HMERA_IN = group.HMERA_IN;
  edit.HMERA_OUT = group.HMERA_OUT;
  edit.ORA_IN = group.ORA_IN;
  edit.ORA_OUT = group.ORA_OUT;
  edit.IS_AUTO_PMS = group.IS_AUTO_PMS;
  const TArrival_Edit_Result result = Apply_Group_Edit(edit, Caller_Of(client));
  switch (result.Status) {
    // No status means that there is no record to echo: a refusal is denied with its reason, and
    // any other reason just goes to the log.
    case TArrival_Status::None:
      if (result.Outcome == TEdit_Outcome::Refused) Deny(client, rec, result.Why);
      else if (!result.Why.isEmpty()) client.Log(result.Why);
      return;
    case TArrival_Status::Bad_Data:
    case TArrival_Status::Failed:
      // Bad data and failures go back to the asker alone, since nothing changed for the others.
      client.Send_Rec(Echo_Arrival_Group(rec, Status_Of(result.Status, true), result.AA));
      return;
    case TArrival_Status::Added:
    case TArrival_Status::Changed: {
      client.Send_Rec(Echo_Arrival_Group(rec, Status_Of(result.Status, true), result.AA));
      const TSrv_Rec told = Echo_Arrival_Group(rec, Status_Of(result.Status, false), result.AA);
      // The asker is left out by address and port together, because two connections can come from
      // one address. For an added group it has received status 11 and the others receive 1.
      server_.Send_Rec_To_Others(told, client.Peer_Address(), client.Peer_Port());
      // The window is not the asker, so it takes the others' status, 1 or 2.
      Tell_Groups_Window(Status_Of(result.Status, false), group, result.AA);
      return;
    }
    case TArrival_Status::Deleted: {
      // A deletion goes to all in one record, the asker included, so no separate answer is sent.
      server_.Send_Rec_To_All(Echo_Arrival_Group(rec, Status_Deleted, result.AA));
      const WindowHandle window = Groups_Window_Handle.load();
      // Here the message carries the bare number in lParam, while for an added or changed group it
      // is posted with a record; the receiver has to look at the status before it reads lParam.
      if (window != No_Window) PostMessage(window, WM_ARRIVAL_GROUP_CHANGED, Status_Deleted, result.AA);
      return;
    }
  }
}

// Follows the same course as the group request, with two differences: the groups window gets the
// customer reloaded from the arrival list, and a deletion sends nothing from here.
void TWs_Requests::Arrival_Cust_Request(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_group_requests_detail;
  const TArrival_Cust_Req cust = Decode_Arrival_Cust(rec);
  bool known = false;
  TArrival_Cust_Edit edit;
  edit.Action = Arrival_Action_Of(cust.Action, known);
  if (!known) return;
  edit.AA = cust.AA;
  edit.GROUP_AA = cust.GROUP_AA;
  edit.ONOMA = Cp1253_Decode(cust.ONOMA);
  edit.HMERA_IN = cust.HMERA_IN;
  edit.HMERA_OUT = cust.HMERA_OUT;
  edit.ATOMA = cust.ATOMA;
  edit.ROOM_AA = cust.ROOM_AA;
  edit.PMS_AA = cust.PMS_AA;
  const TArrival_Edit_Result result = Apply_Cust_Edit(edit, Caller_Of(client));
  // The records for the asker and for the others differ in their status alone; both carry the
  // number from the result.
  const auto answer = [&](uint8_t status) {
    return Echo_Arrival_Cust(rec, status, result.AA);
  };
  switch (result.Status) {
    case TArrival_Status::None:
      if (result.Outcome == TEdit_Outcome::Refused) Deny(client, rec, result.Why);
      return;
    case TArrival_Status::Bad_Data:
    // The others hear nothing of an edit that was not stored.
    case TArrival_Status::Failed: client.Send_Rec(answer(Status_Of(result.Status, true))); return;
    case TArrival_Status::Added:
    case TArrival_Status::Changed:
      client.Send_Rec(answer(Status_Of(result.Status, true)));
      // Sent after the asker's answer and to all but that connection, so the asker does not get
      // the same change a second time with the others' status.
      server_.Send_Rec_To_Others(answer(Status_Of(result.Status, false)), client.Peer_Address(), client.Peer_Port());
      Tell_Groups_Window_Of_Customer(Status_Of(result.Status, false), result.AA);
      return;
    case TArrival_Status::Deleted:
      return;  // the arrival list told the workstations
  }
}

}  // namespace zento
