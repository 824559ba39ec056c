#pragma once
// The operator login of the main station without its windows.
//
// With MULTI_USER off there is no login: the master (-1) is logged in and every command
// runs. With it on, a guarded command (CheckRights) asks for a login when nobody is logged
// in or the auto-logout countdown ran out, then runs when one of its command ids is
// allowed. The countdown (AUTO_SECS main-timer ticks, with AUTO_LOG) starts again at
// every login and every allowed command and stands still while a modal window is open.
// The lock picture `Unlocked_Image` shows the state and logs in or out when clicked.
//
// The login window decides on OK as TLogin_Form_Logic says. The built-in operator of a new
// installation has no password: before its first login counts, it must give one.
//
// Main thread only. The login state itself is program-wide (core/guests/logged_user.h).

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include "database/data_module.h"

namespace zento {

class TLogin_Data;

// The master: the operator of a station without operators.
constexpr int32_t Master_User_AA = -1;

// Command ids the main window guards itself.
enum : int {
  CMD_SETTINGS = 8,  // settings, new devices list, encoder setup, the debug panel
  CMD_NETWORK_SETUP = 9,
  CMD_EVENT_LOG = 16,
  CMD_STAFF_LIST = 18,
  CMD_OPERATORS = 29,
};

// What the lock picture shows.
enum class TLock_State { Single_User, Logged_Out, Administrator, Operator };
struct TLock_Look {
  int Picture;   // item of the data module's picture collection
  QString Hint;  // empty: none
};
TLock_Look Lock_Look(TLock_State state, const QString& operator_name);

// The login window's decisions.
class TLogin_Form_Logic {
 public:
  enum class TOk_Outcome {
    Focus_Name,    // no name: the name field takes the focus, nothing else
    Logged_In,     // the window closes with OK
    Refused,       // unknown name or wrong password, alike: the password is cleared
    New_Password,  // the built-in operator must first give itself a password
  };
  enum class TNew_Password_Outcome {
    Logged_In,  // stored: the window closes with OK
    Mismatch,   // empty, or the two entries differ: both are cleared
    Failed,     // could not be stored: no login
  };

  explicit TLogin_Form_Logic(TLogin_Data& data) : data_(data) {}

  // OK with a name and a password (each at most 10 characters are used).
  TOk_Outcome OkBtnClick(const QString& name, const QString& password);
  // OK on the new-password page: the password and its repetition.
  TNew_Password_Outcome New_Password_Ok(const QString& password, const QString& repeated);

 private:
  void Log_In(const Tdm1::TLogin_Result& result);

  TLogin_Data& data_;
  Tdm1::TLogin_Result pending_;
};

class TOperator_Login {
 public:
  explicit TOperator_Login(TLogin_Data& data) : data_(data) {}

  // Allowed when one of the ids is (an empty list: when somebody is logged in).
  bool CheckRights(const std::vector<int>& command_ids);
  // With MULTI_USER: nobody logged in, then the login window; true when it closed with
  // OK. Without: the master logs in; true.
  bool Run_Login();
  // The lock picture clicked: logs out, or asks for a login.
  void Unlocked_ImageClick();
  // Main timer: the auto-logout countdown (only while no modal window is open).
  void Auto_Logout_Tick(bool modal_open);
  // The lock picture for the state now, with its side effects on the rights columns and
  // the countdown.
  void Show_Login_State();

  // --- after the settings dialog
  // MULTI_USER was switched (Settings holds the new value): the countdown stops; with
  // operators nobody is logged in, without them the master is and the common events
  // filter applies; both display rights are set, then the lock picture follows the state.
  void Multi_User_Switched();
  // PU_GSSHOW changed while operators log in: the operator's own events filter when it
  // is on, else the common one.
  void Events_Filter_Setting_Changed();
  // AUTO_SECS was saved: a countdown running longer is cut to it.
  void Lower_Countdown(int auto_secs);

  TLock_State Lock_State() const;
  int Countdown() const { return countdown_; }

  // The modal login window; true when it closed with OK.
  std::function<bool()> Show_Login_Window;
  // The lock picture and hint changed.
  std::function<void(const TLock_Look& look)> On_Lock_Look;
  // The grid columns whose drawing depends on the rights are to be repainted.
  std::function<void()> Repaint_Rights_Columns;
  // The box of a refused command (text, caption); null: the message box service.
  std::function<void(const QString& text, const QString& caption)> Show_Denied;

 private:
  void After_Login();
  void Log_Out();

  TLogin_Data& data_;
  int countdown_ = 0;
};

}  // namespace zento
