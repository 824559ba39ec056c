/*
 * Answers a rights check from the login globals first, asking the data module only about a
 * logged-in operator who is no administrator.
 */
#include "mainwindow/services/operator_rights.h"

#include "core/guests/logged_user.h"
#include "core/settings.h"
#include "database/data_module.h"

namespace zento {

bool TNo_Login_Rights::CheckRights(const std::vector<int>& command_ids) {
  if (!Settings.MULTI_USER) return true;
  if (Logged_User_AA == 0) return false;
  if (Logged_User_Admin) return true;
  Tdm1* data_module = dm1;
  if (!data_module) return false;
  // One allowed id is enough, so {5, 9} passes on 9 alone; an empty list refuses.
  for (int id : command_ids)
    if (data_module->Is_Allowed(id)) return true;
  return false;
}

TOperatorRightsService& Operator_Rights() { return Installed_Or<TOperatorRightsService, TNo_Login_Rights>(); }

}  // namespace zento
