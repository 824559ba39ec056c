// The main timer's tick: its steps in order, a new day posted once, the e-mail passes,
// the alive-rooms notice, a step that throws or calls the tick again, the daily countdown
// and "Παράνοια".
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/settings.h"
#include "mainwindow/daily_timer.h"
#include "mainwindow/main_timer.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "platform/tests/app_fixture.h"
#include "testkit/fakes/message_recorder.h"

namespace zento {
namespace {

// Calls TMain_Timer's tick directly, so the tests need no real waiting. Hooks stand in for the
// work of the main window and record or count their calls, while a MessageRecorder takes the
// messages the tick posts; these arrive only once processEvents has run. The test clock stands at
// 15:00 on 1 March 2026 until a test moves it, and TearDown gives back the real clock and the
// default settings.
class MainTimerTest : public CoreAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    timer_.Set_Main_Window(main_window_.handle());
    Set_Test_Now(Encode_Date_Time(2026, 3, 1, 15, 0, 0, 0));
  }
  void TearDown() override {
    Reset_Test_Clock();
    Reset_Settings();
  }
  // Fits the hooks without arguments; those that receive a text, phase or time get their own
  // lambda. The name is kept as a pointer, so pass a string literal.
  void Record(std::function<void()>& hook, const char* name) {
    hook = [this, name] { steps_ << QString::fromLatin1(name); };
  }

  testkit::MessageRecorder main_window_;
  // The function returns null and there is no daily timer: a tick has to get through without
  // either.
  TMain_Timer timer_{[] { return nullptr; }, nullptr};
  QStringList steps_;
};

TEST_F(MainTimerTest, ATickRunsItsStepsInOrder) {
  TMain_Timer_Hooks& hooks = timer_.Hooks;
  Record(hooks.Events_Back_To_Top, "events");
  Record(hooks.Auto_Logout_Tick, "logout");
  hooks.Show_Cpu = [this](const QString& text) { steps_ << QStringLiteral("cpu ") + text; };
  Record(hooks.FIAS_Icon_Blink, "fias icon");
  Record(hooks.Mute_Countdown, "mute");
  hooks.Repaint_Alarm_Cells = [this](int phase) { steps_ << QStringLiteral("cells %1").arg(phase); };
  Record(hooks.Wakeup_Step, "wake-up");
  hooks.Flush_Debug_Log = [this](const QDateTime&) { steps_ << QStringLiteral("debug.log"); };
  Record(hooks.FC_Clients_Tick, "forwarding");
  Settings.DO_FC = true;
  timer_.MainTimerTimer();
  EXPECT_EQ(steps_, QStringList({"events", "logout", "cpu ??", "fias icon", "mute", "cells 1", "wake-up", "debug.log",
                                 "forwarding"}));
  steps_.clear();
  Settings.DO_FC = false;
  timer_.MainTimerTimer();
  EXPECT_EQ(steps_.last(), u"debug.log") << "no forwarding with DO_FC off";
  EXPECT_TRUE(steps_.contains(QStringLiteral("cells 0"))) << "the blink phase toggles";
}

TEST_F(MainTimerTest, ANewDayIsPostedOnceButNotOnTheFirstTick) {
  timer_.MainTimerTimer();
  timer_.MainTimerTimer();
  QCoreApplication::processEvents();
  EXPECT_EQ(main_window_.count(WM_WAKEUP_REFRESH), 0);
  // One second past midnight. The first tick on the new date posts the message, the second finds
  // the day already stored.
  Set_Test_Now(Encode_Date_Time(2026, 3, 2, 0, 0, 1, 0));
  timer_.MainTimerTimer();
  timer_.MainTimerTimer();
  QCoreApplication::processEvents();
  ASSERT_EQ(main_window_.count(WM_WAKEUP_REFRESH), 1);
  EXPECT_EQ(main_window_.of(WM_WAKEUP_REFRESH)[0].wParam, 5u);
}

// The e-mail notices count their own ticks to a pass; the timer ticks them only with
// EMAIL_HAS on.
TEST_F(MainTimerTest, TheEmailNoticesAreTickedOnlyWithEmailOn) {
  int ticks = 0;
  timer_.Hooks.Email_Tick = [&] { ++ticks; };
  for (int tick = 0; tick < 3; ++tick) timer_.MainTimerTimer();
  EXPECT_EQ(ticks, 0) << "EMAIL_HAS off";
  Settings.EMAIL_HAS = true;
  for (int tick = 0; tick < 3; ++tick) timer_.MainTimerTimer();
  EXPECT_EQ(ticks, 3);
}

TEST_F(MainTimerTest, TheAliveRoomsGoToTheWorkstationsTwoSecondsAfterTheyChanged) {
  std::optional<qint64> since;
  timer_.Hooks.Alive_Rooms_Changed_Ms = [&] { return since; };
  timer_.MainTimerTimer();
  // The hook gives the milliseconds since the change, or no value when there is none. The limit is
  // strict: 2000 is still too early, 2001 posts.
  since = 2000;
  timer_.MainTimerTimer();
  QCoreApplication::processEvents();
  EXPECT_EQ(main_window_.count(WM_ALIVE_ROOMS_TO_CLIENTS), 0);
  since = 2001;
  timer_.MainTimerTimer();
  QCoreApplication::processEvents();
  EXPECT_EQ(main_window_.count(WM_ALIVE_ROOMS_TO_CLIENTS), 1);
}

TEST_F(MainTimerTest, AStepThatThrowsOrCallsTheTickAgainEndsOnlyItsOwnTick) {
  int ticks = 0;
  bool fail = true;
  timer_.Hooks.Wakeup_Step = [&] {
    ++ticks;
    // The inner call must return at once, otherwise this hook would call itself without end and
    // ticks would pass 1.
    timer_.MainTimerTimer();  // a step that pumps messages: no tick inside a tick
    if (fail) throw std::runtime_error("wake-up list broken");
  };
  int flushes = 0;
  timer_.Hooks.Flush_Debug_Log = [&](const QDateTime&) { ++flushes; };
  // The exception must stay inside the tick, since nothing here catches it. The mark that a tick
  // is running must be cleared too, or the second tick below would be refused and ticks would stay
  // at 1.
  timer_.MainTimerTimer();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(flushes, 0) << "the rest of the failed tick does not run";
  fail = false;
  timer_.MainTimerTimer();
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(flushes, 1) << "the next tick runs normally";
}

// A click swaps 1000 ms and 50 ms, but on a stopped timer it leaves the interval as it was.
TEST_F(MainTimerTest, ParanoiaSwitchesTheIntervalOnlyWhileTheTimerRuns) {
  timer_.Paranoia_CheckClick();
  EXPECT_EQ(timer_.Interval(), 1000) << "the timer is disabled";
  timer_.Start();
  timer_.Paranoia_CheckClick();
  EXPECT_EQ(timer_.Interval(), 50);
  timer_.Paranoia_CheckClick();
  EXPECT_EQ(timer_.Interval(), 1000);
  timer_.Stop();
}

TEST_F(MainTimerTest, EachTickSetsTheDailyTimerAndItsCountdown) {
  Settings.B_TIME_Ms = 10 * 3600000;
  TDaily_Timer daily([] {});
  QString countdown;
  // The daily timer is declared before the main timer that holds its address, so it is destroyed
  // after it.
  daily.OnCountdown = [&](const QString& text) { countdown = text; };
  TMain_Timer timer([] { return nullptr; }, &daily);
  timer.MainTimerTimer();
  // At 15:00 today's 10:00 has passed, so the target is tomorrow's: 9 hours to midnight plus 10
  // make 19.
  EXPECT_EQ(daily.Interval(), 19 * 3600000);
  EXPECT_EQ(countdown, u"Dirty in 19:00:00");
}

}  // namespace
}  // namespace zento
