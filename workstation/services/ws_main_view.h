#pragma once
// What the record dispatcher and the link ask of the main window's views: the grids, the
// events list, the on-screen display, the message box, the operator's login and rights.
// The main window installs it; without one, nothing is shown and no login applies.

#include <QString>

#include <cstdint>

#include "core/services/service_slot.h"
#include "wsserver/wire/srv_room.h"

namespace zento::ws {

enum class TOSD_Colour { Green, Red };

class TWs_Main_View_Service {
 public:
  virtual ~TWs_Main_View_Service() = default;
  virtual void Refresh_Room_Grid() = 0;
  virtual void Refresh_Special_Grid() = 0;
  // An events-list line whose code is shown.
  virtual void Add_Event_Line(const TSrv_Event_Line& line, int32_t image) = 0;
  virtual void Show_OSD_Text(const QString& text, int ms, TOSD_Colour colour) = 0;
  virtual void Show_Message(const QString& text) = 0;
  // The operators: MULTI_USER changed (on: nobody logged in; off: no login needed).
  virtual void Operators_In_Use(bool in_use) = 0;
  // The logged-in operator's id (0 nobody, -1 no login needed).
  virtual int32_t Cur_User_AA() const = 0;
  // Rights of an operator arrived (record 18).
  virtual void Load_Rights(const TSrv_Rec& rec) = 0;
  virtual bool Is_Action_Allowed(int command_id) const = 0;
  // A login is asked for before a gated action; false: refused.
  virtual bool Do_Login() = 0;
  // The operator icon logs the operator out: nobody is logged in.
  virtual void Log_Out() = 0;
};

class TNo_Ws_Main_View final : public TWs_Main_View_Service {
 public:
  void Refresh_Room_Grid() override {}
  void Refresh_Special_Grid() override {}
  void Add_Event_Line(const TSrv_Event_Line&, int32_t) override {}
  void Show_OSD_Text(const QString&, int, TOSD_Colour) override {}
  void Show_Message(const QString&) override {}
  void Operators_In_Use(bool) override {}
  int32_t Cur_User_AA() const override { return -1; }
  void Load_Rights(const TSrv_Rec&) override {}
  bool Is_Action_Allowed(int) const override { return true; }
  bool Do_Login() override { return true; }
  void Log_Out() override {}
};

inline TWs_Main_View_Service& Ws_Main_View() { return Installed_Or<TWs_Main_View_Service, TNo_Ws_Main_View>(); }

}  // namespace zento::ws
