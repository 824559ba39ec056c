#include "mainwindow/main_timer.h"

#include <QScopeGuard>

#include <cmath>
#include <exception>

#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/services/debug_log.h"
#include "core/services/pms_interfaces.h"
#include "core/settings.h"
#include "devicelink/connection/client_thread.h"
#include "devicelink/network/station_sockets.h"
#include "devicelink/services/packet_debug_window.h"
#include "mainwindow/daily_timer.h"
#include "mainwindow/wake_up_step_logic.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "platform/messages.h"

namespace zento {

namespace {

// The alive-rooms counters go to the workstations this long after they changed.
constexpr qint64 Alive_Rooms_Delay_Ms = 2000;

template <class F, class... Args>
void Call(const F& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace

TMain_Timer::TMain_Timer(std::function<TStation_Sockets*()> sockets, TDaily_Timer* daily, QObject* parent)
    : QObject(parent), sockets_(std::move(sockets)), daily_(daily) {
  MainTimer.setInterval(Main_Timer_Interval_Ms);
  connect(&MainTimer, &QTimer::timeout, this, &TMain_Timer::MainTimerTimer);
}

void TMain_Timer::Start() { MainTimer.start(); }

void TMain_Timer::Stop() { MainTimer.stop(); }

void TMain_Timer::Paranoia_CheckClick() {
  if (MainTimer.isActive()) MainTimer.setInterval(Paranoia_Interval(MainTimer.interval()));
}

void TMain_Timer::MainTimerTimer() {
  if (in_tick_) return;
  in_tick_ = true;
  const auto done = qScopeGuard([this] { in_tick_ = false; });
  // Nothing thrown leaves the timer's slot; the next tick runs normally.
  try {
    Tick_Steps();
  } catch (const std::exception& error) {
    Debug_Line(QStringLiteral("Main timer tick failed: ") + QString::fromLocal8Bit(error.what()));
  } catch (...) {
    Debug_Line(QStringLiteral("Main timer tick failed"));
  }
}

void TMain_Timer::Tick_Steps() {
  // 1. the events list back to its top
  Call(Hooks.Events_Back_To_Top);
  // 2. auto-logout
  Call(Hooks.Auto_Logout_Tick);
  // 3. the CPU label
  if (Hooks.Show_Cpu) Hooks.Show_Cpu(Cpu_Usage_Text(Hooks.Cpu_Usage ? Hooks.Cpu_Usage() : std::nullopt));
  // 4. the blink phase
  blink_phase_ = 1 - blink_phase_;
  // 5. the PMS icon
  Call(Hooks.FIAS_Icon_Blink);
  // 6. DIV_VAL once for the tick
  const int div_val = Settings.DIV_VAL;
  // 7. the mute countdown
  Call(Hooks.Mute_Countdown);
  // 8, 9. the visible alarm cells
  Call(Hooks.Repaint_Alarm_Cells, blink_phase_);
  // 10. a new day
  if (new_day_.New_Day(static_cast<int>(std::floor(Now()))) && main_window_ != No_Window)
    PostMessage(main_window_, WM_WAKEUP_REFRESH, Wakeup_Refresh_New_Day, 0);
  // 11. one slice of the room list; the connection threads change the rooms meanwhile,
  // what is read here only decides what to queue.
  const QList<TRoom*>& rooms = Rooms_List.RawList();
  const TRoom_Slice slice = Room_Slice(static_cast<int>(rooms.size()), div_val, slice_start_);
  slice_start_ = slice.Next_Start;
  TStation_Sockets* sockets = sockets_ ? sockets_() : nullptr;
  for (int i = slice.First; i <= slice.Last && i < rooms.size(); ++i) Room_Step(rooms[i], sockets);
  // 12. wake-up calls
  Call(Hooks.Wakeup_Step);
  // 13. the daily timer
  if (daily_) daily_->Set_Daily_Timer();
  // 14. the PMS link
  Pms_Interfaces().FIAS_Tick();
  // 15. "debug.log"
  Call(Hooks.Flush_Debug_Log, QDateTime::currentDateTime());
  // 16. e-mail
  if (Settings.EMAIL_HAS) Call(Hooks.Email_Tick);
  // 17. alive rooms
  if (Hooks.Alive_Rooms_Changed_Ms && main_window_ != No_Window) {
    const std::optional<qint64> since = Hooks.Alive_Rooms_Changed_Ms();
    if (since && *since > Alive_Rooms_Delay_Ms) PostMessage(main_window_, WM_ALIVE_ROOMS_TO_CLIENTS, 0, 0);
  }
  // 18. the other FIAS interfaces
  if (Settings.DO_FC) Call(Hooks.FC_Clients_Tick);
}

void TMain_Timer::Room_Step(TRoom* room, TStation_Sockets* sockets) {
  if (!room) return;
  // a. the note popup
  bool note_asked = false;
  {
    auto live = room->Lock_Live();
    note_asked = live->IN_MSG_POPUP;
    live->IN_MSG_POPUP = false;
  }
  if (note_asked) Call(Hooks.Show_Note_Popup, room);
  // b. the packet debug window's timers
  if (Debug_Window_Shows(room->AA)) {
    const WindowHandle window = Window_Handles().Packet_Debug_Window();
    PostMessage(window, WM_DEBUG_TCP_TIME, static_cast<uintptr_t>(room->AA), -1);
    PostMessage(window, WM_DEBUG_IO_TIME, static_cast<uintptr_t>(room->AA), -1);
  }
  // c. the output exchange (it checks the setup phase, W_GPIO and the device kind)
  if (sockets && room->THREAD) sockets->Gpio_Step(room);
  // d. the identity save
  TClientThread* thread = room->THREAD;
  if (Settings.CONTR_YES && thread && !room->SAVED_ID && !thread->Is_Upgrading()) {
    Debug_Line(QStringLiteral("Στέλνω SAVE_ID στο δωμάτιο ") + room->TITLE, room->AA, 0);
    thread->SEND_SAVE_ID();
  }
}

}  // namespace zento
