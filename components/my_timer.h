#pragma once
// The window timer that tells its owner whenever it is switched on or off, so that a
// state machine driven by it can react to being started or stopped. Like the desktop's
// timer it is enabled when created, with an interval of 1000 ms.

#include "components/control_events.h"

#include <QTimer>

namespace zento {

class TMy_Timer : public QTimer, public TLoadingState {
 public:
  explicit TMy_Timer(QObject* owner = nullptr);
  ~TMy_Timer() override;

  bool Enabled() const { return enabled_; }
  // A new value switches the timer and then fires OnEnabled (not while loading or
  // destroying); the same value does nothing.
  void SetEnabled(bool on);
  int Interval() const { return interval(); }
  void SetInterval(int ms);

  TNotifyEvent OnTimer;
  TNotifyEvent OnEnabled;

 private:
  void Update_Timer();

  bool enabled_ = true;
};

}  // namespace zento
