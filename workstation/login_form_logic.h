#pragma once
// What the login window TLogin_Form decides, without widgets: its labels in three
// languages, OK (request 10 with the name and the password, then up to five seconds of
// waiting with its bar), the timer's ticks and the station's answer (record 17, handed to
// the window as a 21-byte block by message 1619). An accepted answer sets the logged-in
// operator (cur_user.h) and the events-list filter.
//
// The password goes only into request 10: it is never kept here, logged or shown.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

#include "wsserver/wire/wire_sizes.h"

namespace zento::ws {

// The block of message 1619: the login record's bytes 1..21 (result, operator id,
// administrator flag, name as string[10], GS_SHOW mask).
using TLogin_Answer_Block = std::array<uint8_t, 21>;

struct TLogin_Answer {
  uint8_t Result = 0;  // 0 accepted, 1 unknown operator, 2 wrong password
  int32_t AA = 0;
  bool Is_Admin = false;
  QString User_Name;
  uint32_t GS_SHOW = 0;
};
TLogin_Answer Decode_Login_Answer(const TLogin_Answer_Block& block);

// Label1 and Label2: "username:" and "password:" by language (0 English, 1 Greek,
// 2 German; any other value Greek).
QString Login_User_Label(int language);
QString Login_Password_Label(int language);

class TLogin_Form_Logic {
 public:
  static constexpr int Text_Width = 10;  // both fields, string[10] on the wire
  static constexpr int Timer_Interval_Ms = 100;
  static constexpr int Wait_Ms = 5000;
  // The client area: at start, while an answer is awaited (Bar1's bottom plus 10), and
  // at rest after a wait.
  static constexpr int Start_Height = 128;
  static constexpr int Waiting_Height = 178;
  static constexpr int Resting_Height = 125;

  // Sends a request through the main window's link; false when it is not connected.
  std::function<bool(const TReq_Bytes& request)> Send_Request;

  enum class TOk {
    Focus_Name,  // waiting already, or no name: the name gets the focus, nothing is sent
    Not_Sent,    // not connected: the window stays as it is
    Waiting,     // request 10 went; the bar runs
  };
  TOk Ok(const QString& user_name, const QString& password);
  // A tick of Timer1: false when the wait ended (the window rests, the fields stay).
  bool Tick();

  enum class TAnswer_Effect { None, Close_Ok, Clear_Both, Clear_Password };
  // Message 1619: the wait ends whatever the answer; result 0 sets the operator.
  TAnswer_Effect Answer(const TLogin_Answer& answer);
  // The window closes: the wait ends.
  void Stop() { waiting_ = false; }

  bool Waiting() const { return waiting_; }
  int Bar_Max() const { return Wait_Ms / Timer_Interval_Ms; }
  int Bar_Position() const { return bar_position_; }
  int Height() const { return height_; }

 private:
  bool waiting_ = false;
  int bar_position_ = 0;
  int height_ = Start_Height;
};

// Do_Login without operators (MULTI_USER clear): the master "none" with administrator
// rights, at once and whoever was logged in.
void Login_Without_Operators();

}  // namespace zento::ws
