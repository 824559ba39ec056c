#pragma once
// TAMClock: the small analog clock of the wake-up panel (`AMClock1`): a round face with
// its hour marks and three hands, moved on once a second while it is enabled, with a
// minute event each time a new minute begins.

#include <QTime>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "components/notify_event.h"
#include "mainwindow/am_clock_logic.h"

namespace zento {

class TAMClock : public QWidget {
 public:
  explicit TAMClock(QWidget* parent = nullptr);

  // Disabled (as made) it stands still and fires nothing.
  void SetClockEnabled(bool on);
  bool ClockEnabled() const { return timer_.isActive(); }
  // The time the clock shows: the local time unless a source is set (the gallery's).
  void SetTimeSource(std::function<QTime()> source) { source_ = std::move(source); }
  QTime Shown_Time() const;

  // One step of the clock: repaints and fires OnMinute on a new minute.
  void Clock_Tick();

  TNotifyEvent OnMinute;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QTimer timer_;
  std::function<QTime()> source_;
  TClock_Minute_Watch minutes_;
};

}  // namespace zento
