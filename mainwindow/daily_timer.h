#pragma once
// TDaily_Timer: the main window's daily timer (Bromika_Event), which runs the daily
// dirty job once a day at the configured time (B_TIME). Start-up stage two starts it
// only when the database is connected; closing stops it before anything else goes.
//
// Set_Daily_Timer sets the interval to the next daily time; it runs at the start and is
// meant to run on every tick of the main timer and after the settings dialog, so that
// the interval that runs out is always the one set last before the daily time. The
// daily event itself sets a whole day and runs the job. Main thread.

#include <QObject>
#include <QTimer>

#include <functional>

namespace zento {

class TDaily_Timer : public QObject {
  Q_OBJECT

 public:
  // daily_job: what the daily event runs; empty: the data module's daily dirty job
  // (Tdm1::Mark_Rooms_Dirty).
  explicit TDaily_Timer(std::function<void()> daily_job = {}, QObject* parent = nullptr);

  // The interval to the next daily time, then the timer runs.
  void Start();
  void Stop();
  bool Running() const { return Bromika_Event.isActive(); }
  int Interval() const { return Bromika_Event.interval(); }

  // The interval to the next daily time and the countdown (nothing while a call is still
  // running).
  void Set_Daily_Timer();
  // Show_Daily_Countdown: the countdown text of the daily job's panel ("Dirty in 19:00:00").
  std::function<void(const QString& text)> OnCountdown;
  // After the daily job: the room grid's dirty column follows.
  std::function<void()> OnJobDone;
  // The daily event: the next one a day later, then the job.
  void Bromika_EventTimer();

 private:
  QTimer Bromika_Event;
  std::function<void()> daily_job_;
  bool setting_ = false;
};

}  // namespace zento
