#pragma once
// The main window as the core model asks of it. The wake-up panel refreshes on a message
// to the main window; the room grid does not exist yet, so it shows every floor; a room
// that lost its connection goes off the link's connected-room count; the debug mode's
// information goes to the debug log until its box exists.

#include <functional>

#include "core/services/main_window.h"
#include "platform/messages.h"

namespace zento {

class TStation_Main_Window final : public TMainWindowService {
 public:
  // main_window: the handle the refresh goes to; room_disconnected: the link's count.
  TStation_Main_Window(WindowHandle main_window, std::function<void()> room_disconnected)
      : main_window_(main_window), room_disconnected_(std::move(room_disconnected)) {}

  void Remove_Wakeup(TRoom* room) override;
  void Show_Debug_Info(const QString& text) override;
  int Floor_Filter() const override { return -1; }
  void Room_Disconnected() override { room_disconnected_(); }

 private:
  WindowHandle main_window_;
  std::function<void()> room_disconnected_;
};

}  // namespace zento
