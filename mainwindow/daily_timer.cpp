#include "mainwindow/daily_timer.h"

#include <QScopeGuard>

#include <exception>
#include <utility>

#include "core/services/debug_log.h"
#include "core/events/language.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "mainwindow/daily_timer_logic.h"
#include "platform/date_time.h"

namespace zento {

namespace {

void Data_Module_Daily_Job() {
  if (dm1) dm1->Mark_Rooms_Dirty();
}

}  // namespace

TDaily_Timer::TDaily_Timer(std::function<void()> daily_job, QObject* parent)
    : QObject(parent), daily_job_(daily_job ? std::move(daily_job) : std::function<void()>(Data_Module_Daily_Job)) {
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
  setting_ = true;
  // Cleared however the call ends.
  const auto done = qScopeGuard([this] { setting_ = false; });
  const uint32_t now = Time_Of_Day_Ms(Now());
  Bromika_Event.setInterval(static_cast<int>(Daily_Timer_Interval_Ms(now, Settings.B_TIME_Ms)));
  if (OnCountdown) OnCountdown(Daily_Countdown_Text(now, Settings.B_TIME_Ms, Language_Index));
}

void TDaily_Timer::Bromika_EventTimer() {
  Bromika_Event.setInterval(static_cast<int>(Daily_Job_Period_Ms));
  // Nothing thrown leaves the timer's slot; the next day's job runs all the same.
  try {
    daily_job_();
  } catch (const std::exception& error) {
    Debug_Line(QStringLiteral("Daily dirty job failed: ") + QString::fromLocal8Bit(error.what()));
  }
  if (OnJobDone) OnJobDone();
}

}  // namespace zento
