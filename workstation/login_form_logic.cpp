#include "workstation/login_form_logic.h"

#include <algorithm>

#include "core/events/language.h"
#include "platform/cp1253.h"
#include "workstation/cur_user.h"
#include "workstation/ws_model.h"
#include "wsserver/wire/request_decoders.h"
#include "wsserver/wire/srv_people.h"
#include "wsserver/wire/srv_rec.h"
#include "wsserver/wire/srv_types.h"

namespace zento::ws {

namespace {

QString By_Language(int language, const char* en, const char* el, const char* de) {
  const uint8_t l = Effective_Language(language);
  return QString::fromUtf8(l == LANG_ENGLISH ? en : l == LANG_GERMAN ? de : el);
}

std::string Wire_Text(const QString& text) {
  return Cp1253_Encode(QStringView(text).left(TLogin_Form_Logic::Text_Width)).toStdString();
}

}  // namespace

TLogin_Answer Decode_Login_Answer(const TLogin_Answer_Block& block) {
  // The block is the record without its type byte: read it with the record's own layout.
  TSrv_Rec rec(SRV_LOGIN_RESULT);
  std::copy(block.begin(), block.end(), rec.Span().begin() + 1);
  const TSrv_Login_Result login = Decode_Srv_Login_Result(rec);
  return {login.Result, login.AA, login.Is_Admin, login.User_Name, login.GS_SHOW};
}

QString Login_User_Label(int language) {
  return By_Language(language, "username", "Όνομα χρήστη", "Benutzername") + QLatin1Char(':');
}

QString Login_Password_Label(int language) {
  return By_Language(language, "password", "κωδικός", "Kennwort") + QLatin1Char(':');
}

TLogin_Form_Logic::TOk TLogin_Form_Logic::Ok(const QString& user_name, const QString& password) {
  if (waiting_ || user_name.isEmpty()) return TOk::Focus_Name;
  TLogin_Req request;
  request.User_Name = Wire_Text(user_name);
  request.Password = Wire_Text(password);
  TReq_Bytes bytes = Encode_Login(request);
  const bool sent = Send_Request && Send_Request(bytes);
  // The password is not kept: the copies made here are cleared once it went.
  std::fill(request.Password.begin(), request.Password.end(), '\0');
  bytes.fill(0);
  if (!sent) return TOk::Not_Sent;
  waiting_ = true;
  bar_position_ = 0;
  height_ = Waiting_Height;
  return TOk::Waiting;
}

bool TLogin_Form_Logic::Tick() {
  if (!waiting_) return false;
  if (++bar_position_ < Bar_Max()) return true;
  // No answer in time: the window rests; the fields keep what was typed.
  waiting_ = false;
  height_ = Resting_Height;
  return false;
}

TLogin_Form_Logic::TAnswer_Effect TLogin_Form_Logic::Answer(const TLogin_Answer& answer) {
  // An answer after the wait ended is still the station's answer: it is applied.
  waiting_ = false;
  height_ = Resting_Height;
  switch (answer.Result) {
    case 0:
      Cur_User_AA = answer.AA;
      Cur_User_Name = answer.User_Name.left(Text_Width);
      Cur_User_Is_Admin = answer.Is_Admin;
      Build_Event_Image_Table(answer.GS_SHOW);
      return TAnswer_Effect::Close_Ok;
    case 1: return TAnswer_Effect::Clear_Both;
    case 2: return TAnswer_Effect::Clear_Password;
    default: return TAnswer_Effect::None;
  }
}

void Login_Without_Operators() { Set_No_Login_User(); }

}  // namespace zento::ws
