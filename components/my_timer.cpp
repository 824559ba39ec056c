/*
 * Runs the timer only while it is enabled with a positive interval, which both setters recheck
 * through Update_Timer.
 */
#include "components/my_timer.h"

namespace zento {

TMy_Timer::TMy_Timer(QObject* owner) : QTimer(owner) {
  setInterval(1000);
  QObject::connect(this, &QTimer::timeout, this, [this] { Fire(OnTimer, this); });
  Update_Timer();
}

TMy_Timer::~TMy_Timer() { Begin_Destroying(); }

void TMy_Timer::Update_Timer() {
  // Calling start on a running timer begins its interval again.
  if (enabled_ && interval() > 0)
    start();
  else
    stop();
}

void TMy_Timer::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  Update_Timer();
  if (!Loading() && !Destroying()) Fire(OnEnabled, this);
}

void TMy_Timer::SetInterval(int ms) {
  setInterval(ms);
  Update_Timer();
}

}  // namespace zento
