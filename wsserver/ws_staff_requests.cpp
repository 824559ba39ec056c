// The staff requests: members added, changed and deleted, their lodging rooms, keys and
// network-key rooms, a member's access list sent in parts, and a staff key written at a
// workstation.

#include <QString>

#include <array>
#include <mutex>

#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "core/services/staff_members.h"
#include "database/data_module.h"
#include "platform/cp1253.h"
#include "platform/message_ids.h"
#include "wsserver/answer_records.h"
#include "wsserver/people_records.h"
#include "wsserver/people_windows.h"
#include "wsserver/workstation_server.h"
#include "wsserver/ws_requests.h"

namespace zento {
namespace ws_staff_requests_detail {

// Results of requests 17 and 18.
constexpr int32_t Staff_Done = 0;
constexpr int32_t Staff_AA_Taken = 1;
constexpr int32_t Staff_Unknown = 2;
constexpr int32_t Staff_Not_Added = 3;
constexpr int32_t Staff_No_Free_Slot = 4;
// Answers of the access-list upload.
constexpr int32_t Access_List_Taken = 10;
constexpr int32_t Access_List_Dropped = 13;

// Actions of request 18.
enum : uint8_t {
  Lodge_Room_1 = 1,
  Leave_Room_1 = 2,
  Delete_Staff_Key = 3,
  Send_Net_Key_Rooms = 4,
  Lodge_Room_2 = 5,
  Leave_Room_2 = 6,
};
// Part kinds of request 19.
constexpr uint8_t Access_Start = 1;
constexpr uint8_t Access_Part = 2;

// The staff window, when open, hears of the request (wParam the member's number).
void Tell_Staff_Window(int32_t staff_aa, const TReq_Bytes& rec) {
  Post_Window_Notice(Staff_Window_Handle, WM_STAFF_SYNC, static_cast<uintptr_t>(staff_aa),
                     std::make_unique<TReq_Bytes>(rec));
}

}  // namespace ws_staff_requests_detail

void TWs_Requests::Save_Staff_Member(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_staff_requests_detail;
  const TStaff_Member_Req request = Decode_Staff_Member(rec);
  const QString surname = Cp1253_Decode(request.Surname);
  const QString name = Cp1253_Decode(request.Name);
  TStaffRec* staff = Find_Staff(request.AA);
  int32_t result = Staff_Done;
  switch (request.Action) {
    case STAFF_ADD:
      if (staff != nullptr) {
        result = Staff_AA_Taken;
      } else if (TStaffRec* added =
                     Staff_Members().Add_Staff_Member(request.AA, surname, name, request.Kind, request.Supervisor)) {
        pushes_.Push_Staff(TClient_Notice{Who_Ref{}, PEOPLE_ADDED, 0}, added, 0);
      } else {
        result = Staff_Not_Added;
      }
      break;
    case STAFF_CHANGE:
      if (staff == nullptr) {
        result = Staff_Unknown;
      } else if (request.New_AA != request.AA && Find_Staff(request.New_AA) != nullptr) {
        result = Staff_AA_Taken;
      } else {
        Staff_Members().Update_Staff_Member(staff, request.New_AA, surname, request.Supervisor, request.Kind, name);
        pushes_.Push_Staff(TClient_Notice{Who_Ref{}, PEOPLE_CHANGED, 0}, staff, 0);
      }
      break;
    case STAFF_DELETE:
      if (staff == nullptr) {
        result = Staff_Unknown;
      } else {
        result = Staff_Members().Delete_Staff_Member(staff);
        if (result == Staff_Done) pushes_.Push_Staff(TClient_Notice{Who_Ref{}, STAFF_DELETED, 0}, nullptr, request.AA);
      }
      break;
    default:
      return;
  }
  Tell_Staff_Window(request.AA, rec);
  client.Send_Rec(Encode_Staff_Save_Result(request.Action, result, request.AA));
}

void TWs_Requests::Staff_Action(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_staff_requests_detail;
  const TStaff_Action_Req request = Decode_Staff_Action(rec);
  TStaffRec* staff = Find_Staff(request.Staff_AA);
  int32_t result = Staff_Done;
  if (staff == nullptr) {
    result = Staff_Unknown;
  } else {
    switch (request.Action) {
      case Lodge_Room_1:
      case Lodge_Room_2:
        if (!Staff_Members().Set_Staff_Lives_In_Room(staff, request.Previous_Room_AA, request.Room_AA,
                                                     request.Action == Lodge_Room_1 ? 1 : 2))
          result = Staff_No_Free_Slot;
        break;
      case Leave_Room_1:
      case Leave_Room_2:
        Staff_Leave_Room(staff, request.Action == Leave_Room_1 ? 1 : 2);
        break;
      case Delete_Staff_Key:
        Staff_Members().DO_DELETE_STAFF_KEY(staff);
        break;
      case Send_Net_Key_Rooms: {
        std::vector<int32_t> rooms;
        {
          std::lock_guard<std::mutex> lock(staff->Lock);
          if (staff->NET_ROOMS) rooms.assign(staff->NET_ROOMS->begin(), staff->NET_ROOMS->end());
        }
        for (const TSrv_Rec& r : Encode_Staff_Net_Key_Rooms(rooms)) client.Send_Rec(r);
        return;
      }
      default:
        return;
    }
    Tell_Staff_Window(request.Staff_AA, rec);
  }
  client.Send_Rec(Encode_Staff_Action_Result(result, request.Staff_AA));
}

void TWs_Requests::Staff_Access_Rooms(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_staff_requests_detail;
  const TStaff_Access_Req request = Decode_Staff_Access(rec);
  Ttcp_dm_Client::TStaff_Access_Upload& upload = client.Staff_Upload;
  const auto drop = [&] {
    const int32_t staff_aa = upload.Staff_AA;
    upload = {};
    client.Log(QStringLiteral("the staff access list upload was dropped"));
    client.Send_Rec(Encode_Staff_Action_Result(Access_List_Dropped, staff_aa));
  };
  if (request.Kind == Access_Start) {
    upload = {};
    upload.Active = true;
    upload.Staff_AA = request.Staff_AA;
    upload.Access_Apo = request.Access_Apo;
    upload.Access_Mexri = request.Access_Mexri;
    upload.Access_Valid_Till = request.Access_Valid_Till;
    return;
  }
  if (request.Kind != Access_Part || !upload.Active) {
    drop();
    return;
  }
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
  TStaffRec* staff = Find_Staff(upload.Staff_AA);
  if (staff == nullptr) {
    drop();
    return;
  }
  {
    std::lock_guard<std::mutex> lock(staff->Lock);
    staff->NET_ROOMS = upload.Rooms.empty()
                           ? nullptr
                           : std::make_unique<QList<int32_t>>(upload.Rooms.begin(), upload.Rooms.end());
    staff->ACCESS_APO = upload.Access_Apo;
    staff->ACCESS_MEXRI = upload.Access_Mexri;
    staff->ACCESS_VALID_TILL = upload.Access_Valid_Till;
  }
  if (dm1 != nullptr) dm1->Save_Staff(staff, true);
  pushes_.Push_Staff(TClient_Notice{Who_Ref{}, PEOPLE_CHANGED, 0}, staff, 0);
  auto notice = std::make_unique<std::array<int32_t, 3>>(std::array<int32_t, 3>{77, staff->AA, staff->AA});
  Post_Window_Notice(Staff_Window_Handle, WM_STAFF_SYNC, static_cast<uintptr_t>(staff->AA), std::move(notice));
  const int32_t staff_aa = staff->AA;
  upload = {};
  client.Send_Rec(Encode_Staff_Action_Result(Access_List_Taken, staff_aa));
}

void TWs_Requests::HANDLE_WRITE_STAFF_KEY(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  const TStaff_Key_Req request = Decode_Staff_Key(rec);
  client.Log(QStringLiteral("Το τερματικό έγραψε κλειδί <b>old_r_sel</b>=") + QString::number(request.Key_Kind));
  TStaffRec* staff = Find_Staff(request.Staff_AA);
  if (staff == nullptr) {
    client.Send_Rec(Encode_Staff_Key_Result(false, request.Staff_AA, QStringLiteral("Staff DB_AA not found")));
    return;
  }
  const bool done = pushes_.Save_Written_Staff_Key(staff, request.Key_Kind, Cp1253_Decode(request.Key_Text),
                                                   request.Key_Id, request.Prosbasi);
  client.Send_Rec(
      Encode_Staff_Key_Result(done, request.Staff_AA, done ? QString() : QStringLiteral("Error in HANDLE_WRITE_STAFF_KEY")));
}

}  // namespace zento
