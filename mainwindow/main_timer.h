#pragma once
// TMain_Timer: the main window's MainTimer, once a second while the database is
// connected. Each tick refreshes the indicators, announces a new day, walks one slice of
// the room list for the per-room chores (the module output exchange, the identity save,
// the packet debug window's timers) and steps the daily countdown, the PMS link, the
// "debug.log" writer, the e-mail notices, the alive-rooms notice and the forwarding to
// other FIAS interfaces.
//
// What belongs to windows that are not part of the main window's own code (the events
// list, the login, the sound button, the grids, the wake-up panel, the note popup, the
// e-mail notices) is called through the hooks below; an empty hook is a step that does
// nothing.
//
// Main thread only. A tick never starts inside another (a step that pumps messages), and
// a step that throws ends its tick only.

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

#include "mainwindow/main_timer_logic.h"

namespace zento {

class TStation_Sockets;
class TDaily_Timer;
struct TRoom;

struct TMain_Timer_Hooks {
  // 1: the events list goes back to its top once it was away long enough.
  std::function<void()> Events_Back_To_Top;
  // 2: one tick of the operator's auto-logout countdown.
  std::function<void()> Auto_Logout_Tick;
  // 3: the CPU usage in percent (none without a meter), and its label.
  std::function<std::optional<double>()> Cpu_Usage;
  std::function<void(const QString&)> Show_Cpu;
  // 5: the PMS icon's activity display counts down.
  std::function<void()> FIAS_Icon_Blink;
  // 7: one tick of the sound button's mute countdown.
  std::function<void()> Mute_Countdown;
  // 8, 9: the visible alarm cells of both grids for the blink phase.
  std::function<void(int blink_phase)> Repaint_Alarm_Cells;
  // 11a: a room's note popup, asked for by the room (the request is taken off the room).
  std::function<void(TRoom* room)> Show_Note_Popup;
  // 12: one step of the wake-up calls.
  std::function<void()> Wakeup_Step;
  // 15: the "debug.log" writer.
  std::function<void(const QDateTime& now)> Flush_Debug_Log;
  // 16: with EMAIL_HAS on, one tick of the e-mail notices (every seventh runs a pass).
  std::function<void()> Email_Tick;
  // 18: with DO_FC on, one step of the clients of the other FIAS interfaces.
  std::function<void()> FC_Clients_Tick;
  // 17: the alive-rooms counters changed this long ago (ms; none: unchanged).
  std::function<std::optional<qint64>()> Alive_Rooms_Changed_Ms;
};

class TMain_Timer : public QObject {
  Q_OBJECT
 public:
  // sockets: the link to the room controllers (null: none); daily: the daily timer.
  TMain_Timer(std::function<TStation_Sockets*()> sockets, TDaily_Timer* daily, QObject* parent = nullptr);

  TMain_Timer_Hooks Hooks;

  void Start();
  void Stop();
  bool Running() const { return MainTimer.isActive(); }
  int Interval() const { return MainTimer.interval(); }

  // The tick (MainTimerTimer); tests call it directly.
  void MainTimerTimer();
  // "Παράνοια": while the timer runs, 1000 ms becomes 50 and anything else 1000.
  void Paranoia_CheckClick();

  int Blink_Phase() const { return blink_phase_; }
  int Slice_Start() const { return slice_start_; }
  // The main window to post the new day and the alive-rooms notice to.
  void Set_Main_Window(uintptr_t handle) { main_window_ = handle; }

 private:
  void Tick_Steps();
  void Room_Step(TRoom* room, TStation_Sockets* sockets);

  QTimer MainTimer;
  std::function<TStation_Sockets*()> sockets_;
  TDaily_Timer* daily_;
  uintptr_t main_window_ = 0;
  bool in_tick_ = false;
  int blink_phase_ = 0;
  int slice_start_ = 0;
  TNew_Day_Watch new_day_;
};

}  // namespace zento
