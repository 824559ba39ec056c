// The staff requests: members added, changed and deleted, their lodging rooms, keys and
// network-key rooms, a member's access list sent in parts (the edits of
// core/edits/staff_edits.h), and a staff key written at a workstation.

#include <QList>
#include <QString>

#include <array>
#include <mutex>

#include "core/edits/staff_edits.h"
#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "platform/cp1253.h"
#include "platform/message_ids.h"
#include "wsserver/answer_records.h"
#include "wsserver/people_records.h"
#include "wsserver/people_windows.h"
#include "wsserver/workstation_server.h"
#include "wsserver/ws_requests.h"

namespace zento {
namespace ws_staff_requests_detail {

// The answers of the access-list upload.
constexpr int32_t Access_List_Taken = 10;
// Sent when a part arrives out of order, and when the edit gives back no member. A refusal for
// lack of rights goes through Deny instead.
constexpr int32_t Access_List_Dropped = 13;

// Actions of request 18.
enum : uint8_t {
  // The numbers are those of the request and do not run by lodging: 1 and 2 are for the first
  // lodging room, 5 and 6 for the second.
  Lodge_Room_1 = 1,
  Leave_Room_1 = 2,
  Delete_Staff_Key = 3,
  Send_Net_Key_Rooms = 4,
  Lodge_Room_2 = 5,
  Leave_Room_2 = 6,
};
// Part kinds of request 19.
constexpr uint8_t Access_Start = 1;
// Valid only after an Access_Start on the same connection, and the first of these parts must carry
// New_List.
constexpr uint8_t Access_Part = 2;

}  // namespace ws_staff_requests_detail

void TWs_Requests::Save_Staff_Member(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_staff_requests_detail;
  const TStaff_Member_Req request = Decode_Staff_Member(rec);
  TStaff_Member_Edit edit;
  switch (request.Action) {
    case STAFF_ADD: edit.Action = TStaff_Member_Action::Add; break;
    case STAFF_CHANGE: edit.Action = TStaff_Member_Action::Change; break;
    case STAFF_DELETE: edit.Action = TStaff_Member_Action::Delete; break;
    default: return;
  }
  edit.AA = request.AA;
  edit.New_AA = request.New_AA;
  edit.Surname = Cp1253_Decode(request.Surname);
  edit.Name = Cp1253_Decode(request.Name);
  edit.Kind = request.Kind;
  edit.Supervisor = request.Supervisor;
  // The zento:: is needed: inside this method the plain name would find the method itself and not
  // the edit function.
  const TStaff_Edit_Result result = zento::Save_Staff_Member(edit, Caller_Of(client));
  if (result.Outcome == TEdit_Outcome::Refused) {
    Deny(client, rec, result.Why);
    return;
  }
  if (result.Code == STAFF_EDIT_DONE) {
    switch (edit.Action) {
      case TStaff_Member_Action::Add: pushes_.Push_Staff(TClient_Notice{Who_Ref{}, PEOPLE_ADDED, 0}, result.Staff, 0); break;
      case TStaff_Member_Action::Change:
        pushes_.Push_Staff(TClient_Notice{Who_Ref{}, PEOPLE_CHANGED, 0}, result.Staff, 0);
        break;
      case TStaff_Member_Action::Delete:
        // The member is gone after a delete, so the push carries a null record and the number from
        // the request; adding and changing send the record itself.
        pushes_.Push_Staff(TClient_Notice{Who_Ref{}, STAFF_DELETED, 0}, nullptr, request.AA);
        break;
    }
  }
  // A delete names the member it removed; the window finds his row by that number.
  Post_Staff_Sync_Notice(request.Action, request.AA, request.Action == STAFF_DELETE ? request.AA : request.New_AA);
  // The number is the one the workstation asked with, even when New_AA differs, so it can match
  // the answer to its request.
  client.Send_Rec(Encode_Staff_Save_Result(request.Action, result.Code, request.AA));
}

// The request for network-key rooms only reads and is answered first. The other known actions
// become an action and a lodging number for Apply_Staff_Action, and a change that was made is
// pushed to the workstations.
void TWs_Requests::Staff_Action(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_staff_requests_detail;
  const TStaff_Action_Req request = Decode_Staff_Action(rec);
  if (request.Action == Send_Net_Key_Rooms) {
    TStaffRec* staff = Find_Staff(request.Staff_AA);
    if (staff == nullptr) {
      client.Send_Rec(Encode_Staff_Action_Result(STAFF_EDIT_UNKNOWN, request.Staff_AA));
      return;
    }
    std::vector<int32_t> rooms;
    {
      // The lock covers only the copying of the list; the records are encoded and sent after it is
      // released, so a slow connection cannot hold up others who need this member. A member
      // without NET_ROOMS gives an empty list.
      std::lock_guard<std::mutex> lock(staff->Lock);
      if (staff->NET_ROOMS) rooms.assign(staff->NET_ROOMS->begin(), staff->NET_ROOMS->end());
    }
    for (const TSrv_Rec& r : Encode_Staff_Net_Key_Rooms(rooms)) client.Send_Rec(r);
    return;
  }
  // Delete_Staff_Key sets no lodging, so the 1 given here is what the edit receives with it.
  TStaff_Action action = TStaff_Action::Lodge;
  int lodging = 1;
  switch (request.Action) {
    case Lodge_Room_1: action = TStaff_Action::Lodge, lodging = 1; break;
    case Lodge_Room_2: action = TStaff_Action::Lodge, lodging = 2; break;
    case Leave_Room_1: action = TStaff_Action::Leave, lodging = 1; break;
    case Leave_Room_2: action = TStaff_Action::Leave, lodging = 2; break;
    case Delete_Staff_Key: action = TStaff_Action::Delete_Key; break;
    default:
      // Other actions do nothing, for a member that is there.
      if (Find_Staff(request.Staff_AA) == nullptr)
        client.Send_Rec(Encode_Staff_Action_Result(STAFF_EDIT_UNKNOWN, request.Staff_AA));
      return;
  }
  const TStaff_Edit_Result result = Apply_Staff_Action(action, request.Staff_AA, lodging, request.Room_AA,
                                                       request.Previous_Room_AA, Caller_Of(client));
  if (result.Outcome == TEdit_Outcome::Refused) {
    Deny(client, rec, result.Why);
    return;
  }
  // Every desk keeps the member's rooms and key in its own list: they hear of the change.
  if (result.Code == STAFF_EDIT_DONE && result.Staff != nullptr)
    pushes_.Push_Staff(TClient_Notice{Who_Ref{}, PEOPLE_CHANGED, 0}, result.Staff, 0);
  // This needs only a known member, while the push above also needs STAFF_EDIT_DONE.
  if (result.Code != STAFF_EDIT_UNKNOWN) Post_Staff_Sync_Notice(STAFF_SYNC_KEYS, request.Staff_AA, request.Staff_AA);
  client.Send_Rec(Encode_Staff_Action_Result(result.Code, request.Staff_AA));
}

// Gathers one access list per connection in client.Staff_Upload: a start with the member and his
// access limits, then parts with rooms. Nothing reaches the member before the part marked
// Last_Part, so a broken upload leaves his old list as it was.
void TWs_Requests::Staff_Access_Rooms(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_staff_requests_detail;
  const TStaff_Access_Req request = Decode_Staff_Access(rec);
  Ttcp_dm_Client::TStaff_Access_Upload& upload = client.Staff_Upload;
  // The member's number is copied first, because the reset wipes it and the answer still needs it.
  const auto drop = [&] {
    const int32_t staff_aa = upload.Staff_AA;
    upload = {};
    client.Log(QStringLiteral("the staff access list upload was dropped"));
    client.Send_Rec(Encode_Staff_Action_Result(Access_List_Dropped, staff_aa));
  };
  if (request.Kind == Access_Start) {
    // A new start throws away an unfinished upload without a word; the start itself is not
    // answered either.
    upload = {};
    upload.Active = true;
    upload.Staff_AA = request.Staff_AA;
    upload.Access_Apo = request.Access_Apo;
    upload.Access_Mexri = request.Access_Mexri;
    upload.Access_Valid_Till = request.Access_Valid_Till;
    return;
  }
  // After a drop the upload is no longer active, so each part still on its way is dropped and
  // answered too, until a new start comes.
  if (request.Kind != Access_Part || !upload.Active) {
    drop();
    return;
  }
  // Clearing here lets a workstation begin the list again without a new start. The rooms of this
  // same part are added below, so one part with New_List and Last_Part is a whole list.
  if (request.New_List) {
    upload.Rooms.clear();
    upload.Started = true;
  }
  if (!upload.Started) {
    drop();
    return;
  }
  upload.Rooms.insert(upload.Rooms.end(), request.Rooms.begin(), request.Rooms.end());
  if (!request.Last_Part) return;
  TStaff_Access access;
  access.Rooms = QList<int32_t>(upload.Rooms.begin(), upload.Rooms.end());
  access.Access_Apo = upload.Access_Apo;
  access.Access_Mexri = upload.Access_Mexri;
  access.Access_Valid_Till = upload.Access_Valid_Till;
  const TStaff_Edit_Result result = Set_Staff_Access(upload.Staff_AA, access, Caller_Of(client));
  if (result.Outcome == TEdit_Outcome::Refused) {
    // Cleared before the refusal goes out, so the rooms gathered cannot be applied by a later
    // part.
    upload = {};
    Deny(client, rec, result.Why);
    return;
  }
  TStaffRec* staff = result.Staff;
  if (staff == nullptr) {
    drop();
    return;
  }
  pushes_.Push_Staff(TClient_Notice{Who_Ref{}, PEOPLE_CHANGED, 0}, staff, 0);
  Post_Staff_Sync_Notice(STAFF_SYNC_KEYS, staff->AA, staff->AA);
  const int32_t staff_aa = staff->AA;
  upload = {};
  client.Send_Rec(Encode_Staff_Action_Result(Access_List_Taken, staff_aa));
}

void TWs_Requests::HANDLE_WRITE_STAFF_KEY(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  const TStaff_Key_Req request = Decode_Staff_Key(rec);
  // Logged before the member is looked up, so a key written for an unknown member leaves a trace
  // as well.
  client.Log(QStringLiteral("Το τερματικό έγραψε κλειδί <b>old_r_sel</b>=") + QString::number(request.Key_Kind));
  TStaffRec* staff = Find_Staff(request.Staff_AA);
  if (staff == nullptr) {
    client.Send_Rec(Encode_Staff_Key_Result(false, request.Staff_AA, QStringLiteral("Staff DB_AA not found")));
    return;
  }
  // Saves what the workstation reports of the key. The bool decides the answer: an empty text on
  // success, a fixed error text otherwise.
  const bool done = pushes_.Save_Written_Staff_Key(staff, request.Key_Kind, Cp1253_Decode(request.Key_Text),
                                                   request.Key_Id, request.Prosbasi);
  client.Send_Rec(
      Encode_Staff_Key_Result(done, request.Staff_AA, done ? QString() : QStringLiteral("Error in HANDLE_WRITE_STAFF_KEY")));
}

}  // namespace zento
