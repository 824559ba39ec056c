#include "mainwindow/daily_timer.h"

#include <utility>

#include "core/settings.h"
#include "database/data_module.h"
#include "mainwindow/daily_timer_logic.h"
#include "platform/date_time.h"

namespace zento {

namespace {

// Clears a re-entrance flag however the guarded call ends.
class TFlag_Scope {
 public:
  explicit TFlag_Scope(bool& flag) : flag_(flag) { flag_ = true; }
  ~TFlag_Scope() { flag_ = false; }
  TFlag_Scope(const TFlag_Scope&) = delete;
  TFlag_Scope& operator=(const TFlag_Scope&) = delete;

 private:
  bool& flag_;
};

void Mark_Rooms_Dirty() {
  if (dm1) dm1->Mark_Rooms_Dirty();
}

}  // namespace

TDaily_Timer::TDaily_Timer(std::function<void()> daily_job, QObject* parent)
    : QObject(parent), daily_job_(daily_job ? std::move(daily_job) : std::function<void()>(Mark_Rooms_Dirty)) {
  // A coarse timer may fire up to 5 % early: over a day that is more than an hour.
  Bromika_Event.setTimerType(Qt::PreciseTimer);
  connect(&Bromika_Event, &QTimer::timeout, this, &TDaily_Timer::Bromika_EventTimer);
}

void TDaily_Timer::Start() {
  Set_Daily_Timer();
  Bromika_Event.start();
}

void TDaily_Timer::Stop() { Bromika_Event.stop(); }

void TDaily_Timer::Set_Daily_Timer() {
  if (setting_) return;
  const TFlag_Scope scope(setting_);
  Bromika_Event.setInterval(static_cast<int>(Daily_Timer_Interval_Ms(Time_Of_Day_Ms(Now()), Settings.B_TIME_Ms)));
}

void TDaily_Timer::Bromika_EventTimer() {
  Bromika_Event.setInterval(static_cast<int>(Daily_Job_Period_Ms));
  daily_job_();
}

}  // namespace zento
