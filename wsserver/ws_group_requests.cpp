// The arriving groups and customers that a workstation adds, changes and deletes.

#include <QString>

#include <array>
#include <cmath>

#include "core/services/arrival_list.h"
#include "core/settings.h"
#include "database/data_module.h"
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
constexpr uint8_t Status_Deleted = 3;
constexpr uint8_t Status_Added_For_Asker = 11;
constexpr uint8_t Status_Changed_For_Asker = 12;
constexpr uint8_t Status_Failed = 31;
constexpr uint8_t Status_Bad_Data = 32;

using TNotice_126 = std::array<uint8_t, 126>;

// The groups window, when open, takes the group record from its byte 1.
void Tell_Groups_Window(uintptr_t what, const TSrv_Rec& group) {
  auto notice = std::make_unique<TNotice_126>();
  std::copy_n(group.Bytes().begin() + 1, notice->size(), notice->begin());
  Post_Window_Notice(Groups_Window_Handle, WM_ARRIVAL_GROUP_CHANGED, what, std::move(notice));
}

void Tell_Groups_Window_Of_Customer(uintptr_t what, int32_t customer_aa) {
  auto record = std::make_unique<TNotice_126>();
  if (Arrival_List().Load_Arrival_Cust_Rec(customer_aa, *record))
    Post_Window_Notice(Groups_Window_Handle, WM_ARRIVAL_CUST_CHANGED, what, std::move(record));
}

// Whole days, as the date fields hold them.
double Group_Day(double date) { return std::floor(date); }
double Group_Time(double time) { return time - std::floor(time); }

bool Group_Data_Valid(const TArrival_Group_Req& g) {
  if (g.ONOMA.empty() || g.HMERA_IN == 0 || g.HMERA_OUT == 0) return false;
  if (Group_Day(g.HMERA_IN) > Group_Day(g.HMERA_OUT)) return false;
  return Group_Day(g.HMERA_IN) != Group_Day(g.HMERA_OUT) || Group_Time(g.ORA_IN) <= Group_Time(g.ORA_OUT);
}

}  // namespace ws_group_requests_detail

void TWs_Requests::Arrival_Group_Request(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_group_requests_detail;
  const TArrival_Group_Req group = Decode_Arrival_Group(rec);
  if (dm1 == nullptr) return;
  const QString onoma = Cp1253_Decode(group.ONOMA);
  // The stored group decides whether the PMS owns it, whatever the request says.
  bool stored_auto_pms = false;
  const bool stored = group.AA > 0 && dm1->Read_Group_Auto_PMS(group.AA, stored_auto_pms);
  const bool auto_pms = group.IS_AUTO_PMS || stored_auto_pms;
  switch (group.Action) {
    case PEOPLE_ACTION_ADD: {
      if (!Group_Data_Valid(group)) {
        client.Send_Rec(Echo_Arrival_Group(rec, Status_Bad_Data, group.AA));
        return;
      }
      const int32_t aa = dm1->Insert_Arrival_Group(onoma, Group_Day(group.HMERA_IN), Group_Time(group.ORA_IN),
                                                   Group_Day(group.HMERA_OUT), Group_Time(group.ORA_OUT));
      if (aa <= 0) {
        client.Send_Rec(Echo_Arrival_Group(rec, Status_Failed, group.AA));
        return;
      }
      client.Send_Rec(Echo_Arrival_Group(rec, Status_Added_For_Asker, aa));
      const TSrv_Rec added = Echo_Arrival_Group(rec, Status_Added, aa);
      server_.Send_Rec_To_Others(added, client.Peer_Address(), client.Peer_Port());
      Tell_Groups_Window(Status_Added, added);
      return;
    }
    case PEOPLE_ACTION_CHANGE: {
      if (!Group_Data_Valid(group) || group.AA <= 0 || auto_pms) {
        client.Send_Rec(Echo_Arrival_Group(rec, Status_Bad_Data, group.AA));
        return;
      }
      if (!dm1->Update_Arrival_Group(group.AA, onoma, Group_Day(group.HMERA_IN), Group_Time(group.ORA_IN),
                                     Group_Day(group.HMERA_OUT), Group_Time(group.ORA_OUT))) {
        client.Send_Rec(Echo_Arrival_Group(rec, Status_Failed, group.AA));
        return;
      }
      client.Send_Rec(Echo_Arrival_Group(rec, Status_Changed_For_Asker, group.AA));
      const TSrv_Rec changed = Echo_Arrival_Group(rec, Status_Changed, group.AA);
      server_.Send_Rec_To_Others(changed, client.Peer_Address(), client.Peer_Port());
      Tell_Groups_Window(Status_Changed, changed);
      return;
    }
    case PEOPLE_ACTION_DELETE: {
      if (group.AA <= 0 || !stored) return;
      if (auto_pms && Settings.PROT_SYNC && Settings.PROT_LOCK) {
        client.Log(QStringLiteral("a group of the PMS is not deleted while the PMS keeps the groups"));
        return;
      }
      if (!dm1->Delete_Arrival_Group(group.AA, auto_pms && group.HMERA_IN != 0 ? Group_Day(group.HMERA_IN) : 0)) return;
      server_.Send_Rec_To_All(Echo_Arrival_Group(rec, Status_Deleted, group.AA));
      const WindowHandle window = Groups_Window_Handle.load();
      if (window != No_Window) PostMessage(window, WM_ARRIVAL_GROUP_CHANGED, Status_Deleted, group.AA);
      return;
    }
    default: return;
  }
}

void TWs_Requests::Arrival_Cust_Request(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_group_requests_detail;
  const TArrival_Cust_Req cust = Decode_Arrival_Cust(rec);
  if (dm1 == nullptr) return;
  const QString onoma = Cp1253_Decode(cust.ONOMA);
  const auto answer = [&](uint8_t status, int32_t aa) {
    return Echo_Arrival_Cust(rec, status, aa);
  };
  const bool data_valid = !cust.ONOMA.empty() && cust.GROUP_AA > 0 && cust.PMS_AA == 0 && cust.HMERA_IN != 0 &&
                          cust.HMERA_OUT != 0;
  const int32_t atoma = cust.ATOMA < 1 ? 1 : cust.ATOMA;
  switch (cust.Action) {
    case PEOPLE_ACTION_ADD: {
      bool auto_pms = false;
      if (!data_valid || !dm1->Read_Group_Auto_PMS(cust.GROUP_AA, auto_pms) || auto_pms) {
        client.Send_Rec(answer(Status_Bad_Data, cust.AA));
        return;
      }
      const int32_t aa = dm1->Insert_Arrival_Cust(cust.GROUP_AA, onoma, atoma, Group_Day(cust.HMERA_IN),
                                                  Group_Day(cust.HMERA_OUT), cust.ROOM_AA < 0 ? 0 : cust.ROOM_AA,
                                                  client.Computer_Name());
      if (aa <= 0) {
        client.Send_Rec(answer(Status_Failed, cust.AA));
        return;
      }
      client.Send_Rec(answer(Status_Added_For_Asker, aa));
      server_.Send_Rec_To_Others(answer(Status_Added, aa), client.Peer_Address(), client.Peer_Port());
      Tell_Groups_Window_Of_Customer(Status_Added, aa);
      return;
    }
    case PEOPLE_ACTION_CHANGE: {
      if (!data_valid || cust.AA <= 0 || Group_Day(cust.HMERA_IN) > Group_Day(cust.HMERA_OUT)) {
        client.Send_Rec(answer(Status_Bad_Data, cust.AA));
        return;
      }
      if (!dm1->Update_Arrival_Cust(cust.AA, cust.GROUP_AA, onoma, atoma, Group_Day(cust.HMERA_IN), Group_Day(cust.HMERA_OUT),
                                    cust.ROOM_AA < 0 ? 0 : cust.ROOM_AA)) {
        client.Send_Rec(answer(Status_Failed, cust.AA));
        return;
      }
      client.Send_Rec(answer(Status_Changed_For_Asker, cust.AA));
      server_.Send_Rec_To_Others(answer(Status_Changed, cust.AA), client.Peer_Address(), client.Peer_Port());
      Tell_Groups_Window_Of_Customer(Status_Changed, cust.AA);
      return;
    }
    case PEOPLE_ACTION_DELETE:
      if (cust.AA > 0 && cust.GROUP_AA > 0) Arrival_List().Delete_Arrival_Cust(cust.AA, cust.GROUP_AA, true);
      return;
    default: return;
  }
}

}  // namespace zento
