// The logged-in operator's rights: the table of the action ids record 18 carries, and the
// check every window asks before it offers an action. The main station checks every
// request again against the same operator's rights: this check only spares the operator
// a refusal.

#include <algorithm>

#include "workstation/dm1.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/srv_people.h"

namespace zento::ws {

void Tdm1::Load_Rights(const TSrv_Rec& rec) {
  const TSrv_Allowed_Commands commands = Decode_Srv_Allowed_Commands(rec);
  if (commands.First) MEM_USER_ACCESS_DB.reset();
  if (!MEM_USER_ACCESS_DB) MEM_USER_ACCESS_DB.emplace();
  for (int32_t id : commands.Command_Ids) {
    if (id <= 0) break;
    MEM_USER_ACCESS_DB->push_back(id);
  }
  Can_Set_Clean = Is_Action_Allowed(Right_Set_Clean);
  Can_Set_Out_Of_Order = Is_Action_Allowed(Right_Set_Out_Of_Order);
}

bool Tdm1::Is_Action_Allowed(int action_id) const {
  if (!Server_Options.MULTI_USER) return true;
  const TCur_User user = Cur_User ? Cur_User() : TCur_User{};
  if (user.AA == 0) return false;
  if (user.Is_Admin) return true;
  return MEM_USER_ACCESS_DB &&
         std::find(MEM_USER_ACCESS_DB->begin(), MEM_USER_ACCESS_DB->end(), action_id) != MEM_USER_ACCESS_DB->end();
}

}  // namespace zento::ws
