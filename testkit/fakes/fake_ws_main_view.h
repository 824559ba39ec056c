#pragma once
// The workstation's main view, for tests: every call is recorded; the login, the
// operator and the rights are set by the test.

#include <functional>
#include <set>

#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"
#include "workstation/services/ws_main_view.h"

namespace zento::testkit {

class FakeWsMainView : public ws::TWs_Main_View_Service, public CallRecorder {
 public:
  void Refresh_Room_Grid() override { record(__func__); }
  void Refresh_Special_Grid() override { record(__func__); }
  void Add_Event_Line(const TSrv_Event_Line& line, int32_t image) override {
    record(__func__, line.Code, image);
    if (on_event_line) on_event_line(line);
  }
  void Show_OSD_Text(const QString& text, int ms, ws::TOSD_Colour colour) override {
    record(__func__, text, ms, colour == ws::TOSD_Colour::Red ? 255 : 65280);
  }
  void Show_Message(const QString& text) override { record(__func__, text); }
  void Operators_In_Use(bool in_use) override {
    record(__func__, in_use);
    user = in_use ? 0 : -1;
  }
  int32_t Cur_User_AA() const override { return user; }
  void Load_Rights(const TSrv_Rec& rec) override { record(__func__, rec.Type()); }
  bool Is_Action_Allowed(int id) const override { return allowed.count(id) > 0; }
  bool Do_Login() override {
    record(__func__);
    if (login_ok) user = login_user;
    return login_ok;
  }
  void Log_Out() override {
    record(__func__);
    user = 0;
  }

  int32_t user = -1;
  bool login_ok = false;
  int32_t login_user = 7;
  std::set<int> allowed;
  // Where a test shows the lines on a real events list.
  std::function<void(const TSrv_Event_Line&)> on_event_line;
};

using ScopedFakeWsMainView = ScopedFake<FakeWsMainView, ws::TWs_Main_View_Service>;

}  // namespace zento::testkit
