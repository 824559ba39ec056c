#pragma once
// The main window as the core model asks of it. The wake-up panel refreshes on a message
// to the main window; the room grid does not exist yet, so it shows every floor; the
// debug mode's information is an information box.

#include "core/services/main_window.h"
#include "platform/messages.h"

namespace zento {

class TStation_Main_Window final : public TMainWindowService {
 public:
  // main_window: the handle the refresh goes to.
  explicit TStation_Main_Window(WindowHandle main_window) : main_window_(main_window) {}

  void Remove_Wakeup(TRoom* room) override;
  void Show_Debug_Info(const QString& text) override;
  int Floor_Filter() const override { return -1; }
  // Neither the room grid nor the new-devices button exists yet.
  void Rebuild_Room_Grid() override {}
  void Refresh_New_Devices_Button() override {}

 private:
  WindowHandle main_window_;
};

}  // namespace zento
