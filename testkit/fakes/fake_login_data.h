#pragma once
// The data module's side of the operator login, for tests of the main window: operators
// by name with their password, AA, administrator flag and event filter; the allowed
// commands per operator. Every call is recorded (passwords never).

#include <QMap>
#include <QSet>

#include "core/guests/logged_user.h"
#include "mainwindow/services/login_data.h"
#include "testkit/fakes/call_recorder.h"

namespace zento::testkit {

class FakeLoginData : public TLogin_Data, public CallRecorder {
 public:
  struct Operator {
    QString password;  // empty: the built-in operator without a password yet
    int32_t aa = 0;
    bool admin = false;
    uint32_t gs_show = 0;
  };

  Tdm1::TLogin_Result Check_Login(const QString& name, const QString& password) override {
    record(__func__, name);
    Tdm1::TLogin_Result result;
    const auto found = operators.constFind(name);
    if (found == operators.constEnd() || found->password != password) return result;
    result.Code = found->password.isEmpty() ? Tdm1::TLogin_Code::New_Password_Needed : Tdm1::TLogin_Code::Accepted;
    result.User_AA = found->aa;
    result.Is_Admin = found->admin;
    result.User_Name = name;
    result.GS_SHOW = found->gs_show;
    return result;
  }
  bool Set_Operator_Password(int32_t user_aa, const QString& password) override {
    record(__func__, user_aa);
    if (!store_passwords) return false;
    for (Operator& op : operators)
      if (op.aa == user_aa) op.password = password;
    return true;
  }
  void Load_User_Rights() override {
    record(__func__, Logged_User_AA);
    loaded = allowed.value(Logged_User_AA);
  }
  void Clear_User_Access() override {
    record(__func__);
    loaded.clear();
  }
  bool Is_Allowed(int command_id) const override { return Logged_User_AA != 0 && (Logged_User_Admin || loaded.contains(command_id)); }

  QMap<QString, Operator> operators;
  QMap<int32_t, QSet<int>> allowed;  // per operator AA
  QSet<int> loaded;                  // the rights loaded for the operator logged in
  bool store_passwords = true;
};

}  // namespace zento::testkit
