#pragma once
// What the operator login of the main window asks of the data module: the check of a
// name and password, the first password of the built-in operator, and the logged-in
// operator's allowed commands. The main station uses the data module itself
// (TDm1_Login_Data, mainwindow/dm1_login_data.h); tests use
// testkit/fakes/fake_login_data.h.
//
// Main thread only.

#include <QString>

#include <cstdint>

#include "database/data_module.h"

namespace zento {

class TLogin_Data {
 public:
  virtual ~TLogin_Data() = default;

  // An unknown name and a wrong password answer alike (Refused).
  virtual Tdm1::TLogin_Result Check_Login(const QString& name, const QString& password) = 0;
  virtual bool Set_Operator_Password(int32_t user_aa, const QString& password) = 0;
  // The allowed commands of the operator now logged in (core/guests/logged_user.h) and
  // the two display rights.
  virtual void Load_User_Rights() = 0;
  virtual void Clear_User_Access() = 0;
  virtual bool Is_Allowed(int command_id) const = 0;
};

}  // namespace zento
