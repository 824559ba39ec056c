/*
 * Ties the operator's pieces to one lifetime: the constructor sets only hooks, Start makes the
 * sound player, and Stop silences everything.
 */
#include "mainwindow/station_desk.h"

#include <QWidget>

#include "core/services/main_window_flags.h"

#include "mainwindow/dm_qt_sounds.h"
#include "mainwindow/login_form.h"

namespace zento {

// The login hook keeps the window pointer, so the window must outlive any login request.
TStation_Desk::TStation_Desk(QWidget* window) {
  login_.Show_Login_Window = [this, window] { return Show_Login_Form(login_data_, window); };
  // Until the debug panel has its "Email" box: the session is logged while the panel shows.
  email_notices_.Log_Email = [] { return Main_Window_Flags().Debug_Panel_Shown(); };
}

TStation_Desk::~TStation_Desk() { Stop(); }

void TStation_Desk::Start() {
  if (sounds_module_) return;
  sounds_module_ = std::make_unique<Tdm_qt_sounds>();
  alarm_sounds_.Set_Module(sounds_module_.get());
}

void TStation_Desk::Stop() {
  events_list_.Set_Destroying(true);
  email_notices_.Set_Destroying(true);
  // The pointer is withdrawn before the player is freed, so alarm_sounds_ never holds a dead one.
  alarm_sounds_.Set_Module(nullptr);
  sounds_module_.reset();
}

bool TStation_Desk::Handle_Message(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  return alarm_sounds_.Handle_Message(msg, wParam, lParam);
}

}  // namespace zento
