#pragma once
// The operator login's questions answered by the data module of the main station (dm1);
// while there is none, every login is refused and nothing is allowed.

#include "mainwindow/services/login_data.h"

namespace zento {

class TDm1_Login_Data final : public TLogin_Data {
 public:
  Tdm1::TLogin_Result Check_Login(const QString& name, const QString& password) override;
  bool Set_Operator_Password(int32_t user_aa, const QString& password) override;
  void Load_User_Rights() override;
  void Clear_User_Access() override;
  bool Is_Allowed(int command_id) const override;
};

}  // namespace zento
