#include "mainwindow/login_logic.h"

#include <algorithm>

#include "core/events/event_codes.h"
#include "core/events/language.h"
#include "core/guests/logged_user.h"
#include "core/language.h"
#include "core/settings.h"
#include "database/services/message_box.h"
#include "mainwindow/services/login_data.h"

namespace zento {

namespace {

constexpr int Lang_Error = 4;
constexpr int Lang_Access_Denied = 116;
const QString No_User_Name = QStringLiteral("none");
// The Greek table holds the English text.
const TLang_Triple No_User_Hint = {"no user - click to login", "no user - click to login",
                                   "kein Benutzer - Hier klicken um Login"};

}  // namespace

TLock_Look Lock_Look(TLock_State state, const QString& operator_name) {
  switch (state) {
    case TLock_State::Single_User: return {5, QString()};
    case TLock_State::Logged_Out: return {7, Active_Text(No_User_Hint)};
    case TLock_State::Administrator: return {4, operator_name};
    case TLock_State::Operator: return {6, operator_name};
  }
  return {5, QString()};
}

// ----- the login window

TLogin_Form_Logic::TOk_Outcome TLogin_Form_Logic::OkBtnClick(const QString& name, const QString& password) {
  if (name.isEmpty()) return TOk_Outcome::Focus_Name;
  const Tdm1::TLogin_Result result =
      data_.Check_Login(name.left(Tdm1::Login_Text_Width), password.left(Tdm1::Login_Text_Width));
  switch (result.Code) {
    case Tdm1::TLogin_Code::Accepted:
      Log_In(result);
      return TOk_Outcome::Logged_In;
    case Tdm1::TLogin_Code::New_Password_Needed:
      pending_ = result;
      return TOk_Outcome::New_Password;
    case Tdm1::TLogin_Code::Refused: break;
  }
  return TOk_Outcome::Refused;
}

TLogin_Form_Logic::TNew_Password_Outcome TLogin_Form_Logic::New_Password_Ok(const QString& password,
                                                                               const QString& repeated) {
  if (pending_.Code != Tdm1::TLogin_Code::New_Password_Needed) return TNew_Password_Outcome::Failed;
  if (password.isEmpty() || password != repeated) return TNew_Password_Outcome::Mismatch;
  if (!data_.Set_Operator_Password(pending_.User_AA, password)) return TNew_Password_Outcome::Failed;
  Log_In(pending_);
  pending_ = {};
  return TNew_Password_Outcome::Logged_In;
}

void TLogin_Form_Logic::Log_In(const Tdm1::TLogin_Result& result) {
  Logged_User_AA = result.User_AA;
  Logged_User_Name = result.User_Name.left(Tdm1::Login_Text_Width);
  Logged_User_Admin = result.Is_Admin;
  Logged_User_GS_SHOW = result.GS_SHOW;
  Apply_GS_SHOW(Settings.MULTI_USER && Settings.PU_GSSHOW ? Logged_User_GS_SHOW : Settings.GS_SHOW);
}

// ----- the rights check

TLock_State TOperator_Login::Lock_State() const {
  if (!Settings.MULTI_USER) return TLock_State::Single_User;
  if (Logged_User_AA == 0) return TLock_State::Logged_Out;
  return Logged_User_Admin ? TLock_State::Administrator : TLock_State::Operator;
}

void TOperator_Login::Show_Login_State() {
  const TLock_State state = Lock_State();
  switch (state) {
    case TLock_State::Single_User:
      Allow_Clean_Edit = true;
      Allow_Out_Of_Order_Edit = true;
      break;
    case TLock_State::Logged_Out:
      Allow_Clean_Edit = false;
      Allow_Out_Of_Order_Edit = false;
      break;
    case TLock_State::Administrator:
      Allow_Clean_Edit = true;
      Allow_Out_Of_Order_Edit = true;
      countdown_ = Settings.AUTO_SECS;
      break;
    case TLock_State::Operator: countdown_ = Settings.AUTO_SECS; break;
  }
  if (On_Lock_Look) On_Lock_Look(Lock_Look(state, Logged_User_Name));
  if (state != TLock_State::Single_User && Repaint_Rights_Columns) Repaint_Rights_Columns();
}

bool TOperator_Login::Run_Login() {
  if (!Settings.MULTI_USER) {
    Logged_User_AA = Master_User_AA;
    Logged_User_Admin = true;
    Logged_User_Name = No_User_Name;
    return true;
  }
  Logged_User_AA = 0;
  Logged_User_Admin = false;
  return Show_Login_Window && Show_Login_Window();
}

void TOperator_Login::After_Login() {
  data_.Load_User_Rights();
  countdown_ = Settings.AUTO_SECS;
  Show_Login_State();
}

bool TOperator_Login::CheckRights(const std::vector<int>& command_ids) {
  if (!Settings.MULTI_USER) {
    Allow_Clean_Edit = true;
    Allow_Out_Of_Order_Edit = true;
    return true;
  }
  if ((Settings.AUTO_LOG && countdown_ <= 0) || Logged_User_AA == 0) {
    if (!Run_Login()) return false;
    After_Login();
  }
  // An administrator holds every right.
  const bool allowed = command_ids.empty() || Logged_User_Admin ||
                       std::any_of(command_ids.begin(), command_ids.end(), [&](int id) { return data_.Is_Allowed(id); });
  if (allowed) {
    countdown_ = Settings.AUTO_SECS;
    return true;
  }
  const QString text = Lang_Table[Lang_Access_Denied];
  const QString caption = Lang_Table[Lang_Error];
  if (Show_Denied)
    Show_Denied(text, caption);
  else
    Message_Box().Show_Message(text, caption, Msg_Icon_Error);
  return false;
}

void TOperator_Login::Log_Out() {
  countdown_ = 0;
  Logged_User_AA = 0;
  Logged_User_Admin = false;
}

void TOperator_Login::Unlocked_ImageClick() {
  if (!Settings.MULTI_USER) return;
  if (Logged_User_AA != 0) {
    Log_Out();
    Show_Login_State();
    return;
  }
  if (Run_Login()) After_Login();
}

void TOperator_Login::Auto_Logout_Tick(bool modal_open) {
  if (!Settings.MULTI_USER || !Settings.AUTO_LOG || countdown_ <= 0 || modal_open) return;
  if (--countdown_ > 0) return;
  Log_Out();
  Logged_User_Name = No_User_Name;
  Apply_GS_SHOW(Settings.GS_SHOW);
  data_.Clear_User_Access();
  Show_Login_State();
}

// ----- after the settings dialog

void TOperator_Login::Multi_User_Switched() {
  countdown_ = 0;
  if (Settings.MULTI_USER) {
    Log_Out();
    Logged_User_Name = No_User_Name;
    data_.Clear_User_Access();
  } else {
    Logged_User_AA = Master_User_AA;
    Logged_User_Admin = true;
    Logged_User_Name = No_User_Name;
    Apply_GS_SHOW(Settings.GS_SHOW);
  }
  Allow_Clean_Edit = true;
  Allow_Out_Of_Order_Edit = true;
  Show_Login_State();
}

void TOperator_Login::Lower_Countdown(int auto_secs) {
  if (countdown_ > auto_secs) countdown_ = auto_secs;
}

void TOperator_Login::Events_Filter_Setting_Changed() {
  Apply_GS_SHOW(Settings.PU_GSSHOW ? Logged_User_GS_SHOW : Settings.GS_SHOW);
}

}  // namespace zento
