#pragma once
// TStation_Wake_Ups: the wake-up calls as the main window runs them: the main timer's step
// (wake_up_step_logic.h), the wake-up panel `Panel4` with its logic, the ringing (sound,
// popup, event line) and the messages 1596 and WM_TIMECHANGE. The main window makes it
// with its window, builds the panel in start-up stage two and ticks it from its timer.
//
// Main thread only.

#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>

#include "mainwindow/room_popup_form.h"
#include "mainwindow/wake_up_panel_logic.h"
#include "mainwindow/wake_up_step_logic.h"
#include "platform/messages.h"

class QWidget;

namespace zento {

class TGS_Object;
class TWake_Up_Panel;

struct TStation_Wake_Ups_Calls {
  // Where 1596 and WM_TIMECHANGE go.
  WindowHandle Main_Window = No_Window;
  // The rectangle beside the room's row a popup opens at, in the popups' owner's
  // coordinates (TForm1::Popup_Rect_For_Room).
  std::function<QRect(TRoom* room)> Popup_Rect_For_Room;
  // PlayAlarmSound (index, flags).
  std::function<void(int index, intptr_t flags)> Play_Sound;
  std::function<void(std::unique_ptr<TGS_Object> line)> Add_Event_Line;
  // What the popups ask (the sound's stop, the room's row).
  TRoom_Popup_Calls Popup;
  // A click on a row of the panel's grid: the room balloons hide; the call's room, when
  // it is shown in the room grid, becomes its current row, and a right click opens it.
  std::function<void()> Hide_Room_Balloons;
  std::function<void(TRoom* room, Qt::MouseButton button)> Room_Row_Click;
  // The clock's minute: Label3's text "hh:mm".
  std::function<void(const QString& time)> Show_Time;
};

class TStation_Wake_Ups {
 public:
  // owner: the main window's work area `Panel8`; the panel and the popups belong to it.
  TStation_Wake_Ups(QWidget* owner, TStation_Wake_Ups_Calls calls);
  ~TStation_Wake_Ups();
  TStation_Wake_Ups(const TStation_Wake_Ups&) = delete;
  TStation_Wake_Ups& operator=(const TStation_Wake_Ups&) = delete;

  TWake_Up_Panel* Panel4() const { return panel_; }
  TWake_Up_Panel_Logic& Panel_Logic() { return panel_logic_; }
  TWake_Up_Step& Step() { return step_; }

  // Start-up stage two: the panel's texts and rows (TForm1.Setup_Wakeup_Panel with
  // rebuild), the clock runs. A language switch: the texts (no rebuild).
  void Setup_Wakeup_Panel(bool rebuild);
  // The main timer's step 12.
  void Wakeup_Step();
  // 1596 and WM_TIMECHANGE; false for any other message.
  bool Handle_Message(unsigned msg, uintptr_t wParam, intptr_t lParam);
  // BTN_CLOCK: shows or hides the panel.
  void BTN_CLOCKClick();
  // The window is going: no more refreshes.
  void Stop();

  // The steady clock of the step (milliseconds); tests set their own.
  std::function<int64_t()> Steady_Ms;

 private:
  void Ring(TRoom* room, const TWake_Up_Rec& call, bool with_sound);
  void Post(unsigned msg, uintptr_t wParam);

  QWidget* owner_;
  TStation_Wake_Ups_Calls calls_;
  TWake_Up_Step step_;
  TWake_Up_Panel_Logic panel_logic_;
  TWake_Up_Panel* panel_ = nullptr;
};

}  // namespace zento
