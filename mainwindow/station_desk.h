#pragma once
// TStation_Desk: what the operator at the main station sees and hears besides the grids:
// the events list, the alarm sounds with their player, the operator login and the e-mail
// notices. The main window makes it, starts it in start-up stage two (the sound player
// is made then), ticks its pieces from its main timer, hands it its messages and stops it first
// thing when it closes.
//
// Main thread only.

#include <memory>

#include "mainwindow/dm1_login_data.h"
#include "mainwindow/alarm_sounds_logic.h"
#include "mainwindow/email_notices_logic.h"
#include "mainwindow/station_events_list_logic.h"
#include "mainwindow/login_logic.h"
#include "mainwindow/smtp_client.h"

class QWidget;

namespace zento {

class Idm_sounds_class;

class TStation_Desk {
 public:
  // window: the main window, over which the login window opens.
  explicit TStation_Desk(QWidget* window);
  ~TStation_Desk();
  TStation_Desk(const TStation_Desk&) = delete;
  TStation_Desk& operator=(const TStation_Desk&) = delete;

  // Start-up stage two: the sound player.
  void Start();
  // Closing: no more lines, passes or sounds; the player goes. Safe to call twice.
  void Stop();
  // 1597, 1598; false for any other message.
  bool Handle_Message(unsigned msg, uintptr_t wParam, intptr_t lParam);

  TStation_Events_List& Events_List() { return events_list_; }
  TAlarm_Sounds& Alarm_Sounds() { return alarm_sounds_; }
  TOperator_Login& Login() { return login_; }
  TEmail_Notices& Email_Notices() { return email_notices_; }

 private:
  TStation_Events_List events_list_;
  TAlarm_Sounds alarm_sounds_;
  std::unique_ptr<Idm_sounds_class> sounds_module_;
  TDm1_Login_Data login_data_;
  TOperator_Login login_{login_data_};
  TSmtp_Client smtp_client_;
  TEmail_Notices email_notices_{smtp_client_};
};

}  // namespace zento
