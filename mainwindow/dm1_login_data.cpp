/*
 * Passes each login call on to dm1 and tests the pointer every time, so the answers follow the
 * module's presence; without it the two calls that return nothing do nothing.
 */
#include "mainwindow/dm1_login_data.h"

namespace zento {

Tdm1::TLogin_Result TDm1_Login_Data::Check_Login(const QString& name, const QString& password) {
  return dm1 ? dm1->Check_Login(name, password) : Tdm1::TLogin_Result{};
}

bool TDm1_Login_Data::Set_Operator_Password(int32_t user_aa, const QString& password) {
  return dm1 && dm1->Set_Operator_Password(user_aa, password);
}

void TDm1_Login_Data::Load_User_Rights() {
  if (dm1) dm1->Load_User_Rights();
}

void TDm1_Login_Data::Clear_User_Access() {
  if (dm1) dm1->Clear_User_Access();
}

bool TDm1_Login_Data::Is_Allowed(int command_id) const { return dm1 && dm1->Is_Allowed(command_id); }

}  // namespace zento
