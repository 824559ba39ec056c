// The main timer's wake-up step: which due calls ring, what leaves the list, the time left
// from the wall clock whatever the ticks do, and a change of the system clock.
#include <gtest/gtest.h>

#include <QStringList>

#include "core/notices/wake_up.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "mainwindow/wake_up_step_logic.h"
#include "platform/date_time.h"

namespace zento {
namespace {

constexpr double Step_Second = 1.0 / Secs_Per_Day;
const TDateTime Step_Today = Encode_Date(2024, 3, 14);
const TDateTime Step_Seven = Step_Today + Encode_Time(7, 0, 0);

class WakeUpStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Global_Lists();
    Reset_Settings();
    log_.clear();
    refreshes_.clear();
    step_ = TWake_Up_Step();
    step_.Calls.Ring = [this](TRoom* room, const TWake_Up_Rec& call, bool with_sound) {
      log_ << QStringLiteral("ring %1 %2%3").arg(room->TITLE, call.MSG, with_sound ? QString() : QStringLiteral(" silent"));
    };
    step_.Calls.Refresh_Panel = [this](uintptr_t kind) { refreshes_ << static_cast<int>(kind); };
    step_.Calls.Clock_Changed = [this] { log_ << QStringLiteral("clock"); };
    step_.Calls.Save_Room = [this](TRoom* room) { log_ << QStringLiteral("save ") + room->TITLE; };
  }
  void TearDown() override {
    Reset_Global_Lists();
    Reset_Settings();
  }

  // A room of the main list; inside: the internal reader's kind (1 guest).
  TRoom* Room(const QString& title, uint8_t inside) {
    TRoom* room = New_Room_Rec();
    room->AA = Rooms_List.Count() + 1;
    room->TITLE = title;
    room->Lock_Live()->INSIDE_KIND = inside;
    Rooms_List.Add(room);
    return room;
  }
  TWake_Up_Rec* Call(TRoom* room, TDateTime when, bool daily, const QString& message) {
    return Add_Wake_Up_Call(room, when, daily, message);
  }
  // A tick at the wall time, the steady clock running with it.
  void Tick(TDateTime now) { Tick(now, std::llround((now - Step_Today) * MSecs_Per_Day)); }
  void Tick(TDateTime now, int64_t steady_ms) { step_.Wakeup_Step(now, steady_ms); }
  int Left(const TWake_Up_Rec* call) const { return call->HOURS_LEFT * 3600 + call->SECS_LEFT; }

  TWake_Up_Step step_;
  QStringList log_;
  QList<int> refreshes_;
};

TEST_F(WakeUpStepTest, ADueCallRingsOnlyForAGuestInTheRoomAndAOneOffCallGoesEitherWay) {
  struct DueCase {
    const char* what;
    uint8_t inside;
    bool daily;
    uint8_t mutesnd;
    bool ringing_already;
    QStringList log;
    QList<int> refreshes;
    bool stays;
  };
  const DueCase cases[] = {
      {"a guest, one-off", 1, false, 0, false, {"ring 101 coffee", "save 101"}, {3}, false},
      {"a guest, one-off, wake-up sound muted", 1, false, Mute_Wake_Up_Sound, false,
       {"ring 101 coffee silent", "save 101"}, {3}, false},
      {"another sound muted only", 1, false, 0x01, false, {"ring 101 coffee", "save 101"}, {3}, false},
      {"nobody, one-off", 0, false, 0, false, {"save 101"}, {3}, false},
      {"a cleaner, one-off", 2, false, 0, false, {"save 101"}, {3}, false},
      {"a guest, already ringing", 1, false, 0, true, {"save 101"}, {3}, false},
      {"a guest, daily", 1, true, 0, false, {"ring 101 coffee"}, {2}, true},
      {"nobody, daily", 0, true, 0, false, {}, {2}, true},
  };
  for (const DueCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Settings.MUTESND = c.mutesnd;
    TRoom* room = Room(QStringLiteral("101"), c.inside);
    room->WAKE_STATE = c.ringing_already ? 1 : 0;
    TWake_Up_Rec* call = Call(room, c.daily ? Encode_Time(7, 0, 0) : Step_Seven, c.daily, QStringLiteral("coffee"));
    Sort_Wake_Up_List(Step_Seven - 10 * Step_Second);

    Tick(Step_Seven + 0.3 * Step_Second);
    EXPECT_EQ(log_, c.log);
    EXPECT_EQ(refreshes_, c.refreshes);
    EXPECT_EQ(room->WAKE_STATE, c.inside == 1 || c.ringing_already ? 1 : 0) << "the ringing flag";
    EXPECT_EQ(Wake_Up_List.contains(call), c.stays);
    EXPECT_EQ(room->WAKE_UP != nullptr, c.stays);
    if (c.stays) {
      // back tomorrow: not rung again on the next tick
      log_.clear();
      Tick(Step_Seven + 1.3 * Step_Second);
      EXPECT_TRUE(log_.isEmpty()) << log_.join(QLatin1Char(',')).toStdString();
      EXPECT_EQ(Left(call), Secs_Per_Day - 1);
    }
  }
}

TEST_F(WakeUpStepTest, TheTimeLeftFollowsTheWallClockHoweverTheTicksCome) {
  TRoom* room = Room(QStringLiteral("101"), 1);
  TWake_Up_Rec* call = Call(room, Step_Seven, false, QStringLiteral("x"));
  Sort_Wake_Up_List(Step_Seven - 3600 * Step_Second);
  ASSERT_EQ(Left(call), 3600);

  // the debug mode's 50 ms ticks count no faster than the clock
  for (int i = 0; i < 20; ++i) Tick(Step_Seven - 10 * Step_Second + i * 0.05 * Step_Second);
  EXPECT_EQ(Left(call), 10);
  EXPECT_TRUE(log_.isEmpty());
  EXPECT_EQ(refreshes_.size(), 20);
  EXPECT_TRUE(std::all_of(refreshes_.begin(), refreshes_.end(), [](int kind) { return kind == Wakeup_Refresh_Tick; }));

  // no tick for a while (a modal loop held the tick): the call is left 1 s short of due ...
  Tick(Step_Seven - 0.5 * Step_Second);
  EXPECT_EQ(Left(call), 1);
  EXPECT_TRUE(log_.isEmpty()) << "not early";
  // ... and the first tick after its time rings it
  Tick(Step_Seven + 42 * Step_Second);
  EXPECT_EQ(log_, QStringList({"ring 101 x", "save 101"}));
  EXPECT_TRUE(Wake_Up_List.isEmpty());
}

TEST_F(WakeUpStepTest, CallsDueTogetherRingTogetherAndTheNextKeepsItsOwnTimeLeft) {
  TRoom* first = Room(QStringLiteral("101"), 1);
  TRoom* second = Room(QStringLiteral("102"), 1);
  TRoom* daily_room = Room(QStringLiteral("103"), 1);
  TRoom* later = Room(QStringLiteral("104"), 1);
  Call(first, Step_Seven, false, QStringLiteral("a"));
  Call(second, Step_Seven, false, QStringLiteral("b"));
  TWake_Up_Rec* daily = Call(daily_room, Encode_Time(7, 0, 0), true, QStringLiteral("c"));
  TWake_Up_Rec* next = Call(later, Step_Seven + 1800 * Step_Second, false, QStringLiteral("d"));
  Sort_Wake_Up_List(Step_Seven - 60 * Step_Second);

  Tick(Step_Seven + 0.2 * Step_Second);
  EXPECT_EQ(log_, QStringList({"ring 101 a", "save 101", "ring 102 b", "save 102", "ring 103 c"}));
  EXPECT_EQ(refreshes_, QList<int>({3, 3, 2}));
  ASSERT_EQ(Wake_Up_List, QList<TWake_Up_Rec*>({next, daily})) << "the daily call is tomorrow's";
  EXPECT_EQ(Left(next), 1800);

  log_.clear();
  refreshes_.clear();
  Tick(Step_Seven + 1.2 * Step_Second);
  EXPECT_EQ(Left(next), 1799);
  EXPECT_TRUE(log_.isEmpty());
  EXPECT_EQ(refreshes_, QList<int>({Wakeup_Refresh_Tick}));
}

TEST_F(WakeUpStepTest, AChangeOfTheSystemClockIsFollowed) {
  TRoom* early = Room(QStringLiteral("101"), 1);
  TRoom* late = Room(QStringLiteral("102"), 1);
  TWake_Up_Rec* early_call = Call(early, Step_Seven, false, QStringLiteral("early"));
  TWake_Up_Rec* late_call = Call(late, Step_Seven + 7200 * Step_Second, false, QStringLiteral("late"));
  Sort_Wake_Up_List(Step_Seven - 3600 * Step_Second);

  Tick(Step_Seven - 3600 * Step_Second, 1000);
  Tick(Step_Seven - 3599 * Step_Second, 2000);
  EXPECT_FALSE(log_.contains(QStringLiteral("clock"))) << "the clocks went on together";
  EXPECT_EQ(Left(early_call), 3599);

  // set an hour and a half forward: one second passed on the steady clock
  refreshes_.clear();
  Tick(Step_Seven + 1801 * Step_Second, 3000);
  EXPECT_EQ(log_, QStringList({"clock", "ring 101 early", "save 101"}));
  EXPECT_EQ(refreshes_, QList<int>({Wakeup_Refresh_Rebuild, Wakeup_Refresh_Rang}));
  ASSERT_EQ(Wake_Up_List, QList<TWake_Up_Rec*>({late_call}));

  // and back by an hour: the call is counted from the new time
  log_.clear();
  Tick(Step_Seven + 801 * Step_Second, 4000);
  EXPECT_EQ(log_, QStringList({"clock"}));
  EXPECT_EQ(Left(late_call), 7200 - 801);
  // small delays of a tick are no change
  log_.clear();
  Tick(Step_Seven + 803 * Step_Second, 5800);
  EXPECT_TRUE(log_.isEmpty());
}

TEST_F(WakeUpStepTest, AnEmptyListDoesNothingButStillSeesTheClock) {
  Tick(Step_Seven, 0);
  Tick(Step_Seven + 1 * Step_Second, 1000);
  EXPECT_TRUE(log_.isEmpty());
  EXPECT_TRUE(refreshes_.isEmpty());
  Tick(Step_Today + 1 + Encode_Time(7, 0, 2), 2000);
  EXPECT_EQ(log_, QStringList({"clock"}));
  EXPECT_TRUE(refreshes_.isEmpty());
}

}  // namespace
}  // namespace zento
