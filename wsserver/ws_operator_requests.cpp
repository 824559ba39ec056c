// The operator requests: the operators list, adding, changing and erasing operators, an
// operator's rights and saving them. Passwords are stored only as their hashes and never
// sent; only an administrator makes or changes an administrator or his rights.

#include <QString>

#include <array>

#include "database/data_module.h"
#include "platform/cp1253.h"
#include "platform/message_ids.h"
#include "wsserver/answer_records.h"
#include "wsserver/people_records.h"
#include "wsserver/people_windows.h"
#include "wsserver/ws_requests.h"

namespace zento {
namespace ws_operator_requests_detail {

// Sub-codes of record 19 that answer a change.
constexpr uint8_t Operator_Refused = 4;
constexpr uint8_t Operator_Added = 6;
constexpr uint8_t Operator_Changed = 7;
constexpr uint8_t Operator_Erased = 8;
// The asker gets 66 or 77 where the broadcast carries 6 or 7, so a workstation can tell the answer
// to its own request from news of another's. The station's operators window is given the asker's
// form.
constexpr uint8_t Operator_Added_For_Asker = 66;
constexpr uint8_t Operator_Changed_For_Asker = 77;

// The number is passed apart from the request because it often differs from the one asked for: a
// new row's number after an insert, 0 or -1 in a refusal.
TOperator_Entry Entry_Of(const TOperator_Req& request, int32_t aa) {
  return TOperator_Entry{aa, Cp1253_Decode(request.User_Name), request.Is_Admin, request.Is_Erased, request.GS_SHOW};
}

// The operators window, when open, takes the record from its byte 1.
void Tell_Operators_Window(const TSrv_Rec& rec) {
  // The notice is one byte shorter than the record, so byte n of the record is at n - 1 in the
  // notice. The buffer is on the heap and its ownership goes with the post.
  auto notice = std::make_unique<std::array<uint8_t, Srv_Rec_Size - 1>>();
  std::copy(rec.Bytes().begin() + 1, rec.Bytes().end(), notice->begin());
  Post_Window_Notice(Operators_Window_Handle, WM_USERS_SYNC, 0, std::move(notice));
}

// Reads the stored row, not the request, so a client cannot hide that its target is an
// administrator. It is also false without a data module or a matching row, so callers still test
// dm1 afterwards.
bool Is_Admin_Row(int32_t aa) {
  Tdm1::TOperator_Row row;
  return dm1 != nullptr && dm1->Read_Operator(aa, row) && row.IS_ADMIN;
}

}  // namespace ws_operator_requests_detail

void TWs_Requests::Operators_Request(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  // Byte 0 brought the request here and byte 1 picks the action. Another value is dropped without
  // an answer.
  switch (rec[1]) {
    case OPERATORS_LIST: Send_Operators(client); return;
    case OPERATOR_ADD: Add_Operator(client, rec); return;
    case OPERATOR_CHANGE: Update_Operator(client, rec); return;
    case OPERATOR_DELETE: Delete_Operator(client, rec); return;
    default: return;
  }
}

void TWs_Requests::Send_Operators(Ttcp_dm_Client& client) {
  if (dm1 == nullptr) return;
  std::vector<TOperator_Entry> entries;
  for (const Tdm1::TOperator_Row& row : dm1->Read_Operators())
    entries.push_back({row.AA, row.USERNAME, row.IS_ADMIN, row.IS_ERASED, row.GS_SHOW});
  for (const TSrv_Rec& r : Encode_Operators_List(entries)) client.Send_Rec(r);
}

void TWs_Requests::Add_Operator(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_operator_requests_detail;
  const TOperator_Req request = Decode_Operator(rec);
  // Tested before dm1, so a denial is answered even when there is no data module.
  if (request.Is_Admin && !Session_Is_Admin(client)) {
    Deny(client, rec, QStringLiteral("only an administrator makes an administrator"));
    return;
  }
  if (dm1 == nullptr) return;
  const TOperator_Entry entry = Entry_Of(request, 0);
  // The answer starts as a refusal with number 0, which stands if the name is taken. A failed
  // insert replaces it with -1, so the asker can tell the two apart.
  TSrv_Rec answer = Encode_Operator_Change(Operator_Refused, entry);
  if (!dm1->User_Name_Exists(entry.USERNAME, 0)) {
    const int32_t aa = dm1->Insert_Operator(entry.USERNAME, Cp1253_Decode(request.Password), request.Is_Admin,
                                            request.Is_Erased);
    if (aa > 0) {
      // The insert has to come first, since both records carry the number it returned. Nothing is
      // broadcast for a refusal.
      server_.Send_Rec_To_Clients(Encode_Operator_Change(Operator_Added, Entry_Of(request, aa)), client.Who(), true);
      answer = Encode_Operator_Change(Operator_Added_For_Asker, Entry_Of(request, aa));
    } else {
      answer = Encode_Operator_Change(Operator_Refused, Entry_Of(request, -1));
    }
  }
  client.Send_Rec(answer);
  Tell_Operators_Window(answer);
}

void TWs_Requests::Update_Operator(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_operator_requests_detail;
  const TOperator_Req request = Decode_Operator(rec);
  // Both sides of the change are tested: the request's flag catches an ordinary operator being
  // made an administrator, the stored row catches an administrator being edited or having the flag
  // taken away. Either one needs an administrator's session.
  if ((request.Is_Admin || Is_Admin_Row(request.AA)) && !Session_Is_Admin(client)) {
    Deny(client, rec, QStringLiteral("only an administrator changes an administrator"));
    return;
  }
  if (dm1 == nullptr) return;
  const TOperator_Entry entry = Entry_Of(request, request.AA);
  // Refusals carry 0 for a taken name and -1 for a failed update, in place of the operator's
  // number, which only the success records hold.
  TSrv_Rec answer = Encode_Operator_Change(Operator_Refused, Entry_Of(request, 0));
  if (!dm1->User_Name_Exists(entry.USERNAME, request.AA)) {
    // An empty password leaves the stored one.
    if (dm1->Update_Operator(request.AA, entry.USERNAME, Cp1253_Decode(request.Password), request.Is_Admin,
                             request.Is_Erased, request.GS_SHOW)) {
      server_.Send_Rec_To_Clients(Encode_Operator_Change(Operator_Changed, entry), client.Who(), true);
      answer = Encode_Operator_Change(Operator_Changed_For_Asker, entry);
    } else {
      answer = Encode_Operator_Change(Operator_Refused, Entry_Of(request, -1));
    }
  }
  client.Send_Rec(answer);
  Tell_Operators_Window(answer);
}

void TWs_Requests::Delete_Operator(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_operator_requests_detail;
  const TOperator_Req request = Decode_Operator(rec);
  // Only the stored row counts here, as the flag in an erase request says nothing reliable about
  // its target.
  if (Is_Admin_Row(request.AA) && !Session_Is_Admin(client)) {
    Deny(client, rec, QStringLiteral("only an administrator erases an administrator"));
    return;
  }
  // A failed erase ends silently: neither the asker nor the others get a record.
  if (dm1 == nullptr || !dm1->Erase_Operator(request.AA)) return;
  Tdm1::TOperator_Row row;
  TOperator_Entry entry = Entry_Of(request, request.AA);
  // If the row can still be read after the erase, its stored fields are sent; the request's own
  // fields serve only when it cannot.
  if (dm1->Read_Operator(request.AA, row)) entry = {row.AA, row.USERNAME, row.IS_ADMIN, row.IS_ERASED, row.GS_SHOW};
  // Set after either source, so the record says erased whatever the row or the request held.
  entry.IS_ERASED = true;
  const TSrv_Rec erased = Encode_Operator_Change(Operator_Erased, entry);
  // The asker gets the same record as everyone else; an erase has no separate code for it.
  server_.Send_Rec_To_All(erased);
  Tell_Operators_Window(erased);
}

void TWs_Requests::Send_Rights(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  const TRights_Req request = Decode_Rights(rec);
  if (dm1 == nullptr) return;
  // The window rows are read without an operator's number, so they are the same for all, and a
  // client that has them can ask for the commands alone. They go first, as Kind 0.
  if (request.With_Windows) {
    for (const Tdm1::TRights_Window_Row& window : dm1->Read_Rights_Windows(request.Greek)) {
      TRights_Row row;
      row.User_AA = request.User_AA;
      row.Kind = 0;
      row.Name = window.Name;
      row.Window_AA = window.AA;
      client.Send_Rec(Encode_Rights_Row(row));
    }
  }
  const std::vector<Tdm1::TRights_Command_Row> commands = dm1->Read_Rights_Commands(request.User_AA, request.Greek);
  for (std::size_t i = 0; i < commands.size(); ++i) {
    TRights_Row row;
    row.User_AA = request.User_AA;
    // Marks the end of the answer for the client. With 3 commands, i = 2 gives 2 + 1 == 3, so only
    // the third row has it set.
    row.Last_Row = i + 1 == commands.size();
    row.Kind = 1;
    row.Name = commands[i].Name;
    // The same field holds a window's own number in a Kind 0 row, which lets the client put each
    // command under its window.
    row.Window_AA = commands[i].WIN_AA;
    row.Command_AA = commands[i].AA;
    row.COMMAND_ID = commands[i].COMMAND_ID;
    row.ALLOWED = commands[i].ALLOWED;
    client.Send_Rec(Encode_Rights_Row(row));
  }
}

void TWs_Requests::Save_Rights(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  const TSave_Rights_Req request = Decode_Save_Rights(rec);
  // The target's stored row decides, so an ordinary operator can still save the rights of another
  // ordinary operator if the dispatch let the request through.
  if (ws_operator_requests_detail::Is_Admin_Row(request.User_AA) && !Session_Is_Admin(client)) {
    Deny(client, rec, QStringLiteral("only an administrator saves an administrator's rights"));
    return;
  }
  if (dm1 == nullptr) return;
  // Only the commands listed in the request are written. All of them are saved before the refresh
  // below, which would otherwise give the sessions the earlier rights.
  for (const auto& [energeia_aa, allowed] : request.Entries) dm1->Save_User_Allow(request.User_AA, energeia_aa, allowed);
  // The sessions of the operator hold the new rights at once; the workstations hear of
  // them when asked to.
  server_.Refresh_User_Rights(request.User_AA);
  if (request.Resend) server_.Send_User_Energeies(request.User_AA);
}

}  // namespace zento
