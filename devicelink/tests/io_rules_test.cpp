// The output rules: the wanted state of each output by its kind, and the run states,
// marks and cycle counters they move.

#include "devicelink/tests/io_fixture.h"

#include <QList>

#include "core/outputs/auto_links.h"
#include "core/outputs/io_rules.h"
#include "testkit/fakes/message_recorder.h"

namespace zento::iotest {
namespace {

// Each test builds a record, sets the kind and settings of an output, writes live data such as
// temperature, marks or alarms under the live lock, and runs the rules through Build or State_Of.
// It then checks the wanted states and, where they matter, the run data read back with Run. An
// evaluation is not a pure query: it can use up marks, clear the switch-now flag, move run states
// and count down cycle timers. The number and order of evaluations in a test are therefore part of
// what it checks. Time moves in explicit steps, so limits can be tested to the millisecond.
class IoRulesTest : public IoFixture {
 protected:
  // Outputs are numbered from 1 but stored from index 0. The reference points into the record
  // itself, so fields changed through it later count at the next evaluation. Only the kind is set
  // here; the other fields keep their values.
  static TIO_Channel& Output(TRoom* room, int n, uint8_t kind) {
    TIO_Channel& io = room->IO[n - 1];
    io.IO_KIND = kind;
    return io;
  }
  // The tick is stamped together with the state, because timed states measure their duration from
  // RUN_TICK. An old tick could make the output run out at once.
  static void Set_Run_State(TRoom* room, int n, uint8_t state) {
    auto live = room->Lock_Live();
    live->IO_RUN[n - 1].IO_RUN_STATE = state;
    live->IO_RUN[n - 1].RUN_TICK = Get_Tick_Count();
  }
  // Number and text are set together because the rules take the text "NC" as no reading. Calling
  // this after such a text therefore also brings the reading back.
  static void Set_Temperature(TRoom* room, double degrees) {
    auto live = room->Lock_Live();
    live->TEMPERATURE = degrees;
    live->TEMPERATURE_TEXT = QString::number(degrees, 'f', 1);
  }
  // A mark of output n set `age_ms` ago.
  static void Mark(TRoom* room, int n, int limit, bool below, uint32_t age_ms) {
    auto live = room->Lock_Live();
    TThermo_Mark& mark = below ? live->IO_RUN[n - 1].BELOW_MARK[limit] : live->IO_RUN[n - 1].ABOVE_MARK[limit];
    mark.SET = true;
    // The mark is dated back instead of the clock being moved on, so a test can age one mark
    // without ageing other timers.
    mark.TICK = Get_Tick_Count() - age_ms;
  }
};

TEST_F(IoRulesTest, DayTriggerWindowsWrapMidnightAndFollowTheLettingCondition) {
  struct Case {
    int open_h, close_h;
    // 0 ignores the letting state, 1 wants a rented room, 2 wants a vacant one, and 3 keeps the
    // output off even inside the window.
    uint8_t effective;
    bool rented;
    int hour, minute, second;
    int32_t want;
  };
  // An opening time later than the closing time wraps midnight: 22-6 is on at 23:59 and 5:00 and
  // off at 12:00. The window starts exactly at 22:00:00, and its closing minute counts in full, so
  // 6:00:59 is still on and 6:01:00 is off.
  const Case cases[] = {
      {22, 6, 0, false, 23, 59, 0, 1},  {22, 6, 0, false, 5, 0, 0, 1},   {22, 6, 0, false, 12, 0, 0, 0},
      {22, 6, 0, false, 22, 0, 0, 1},   {22, 6, 0, false, 6, 0, 59, 1},  {22, 6, 0, false, 6, 1, 0, 0},
      {22, 6, 0, false, 21, 59, 59, 0}, {8, 17, 0, false, 12, 0, 0, 1},  {8, 17, 0, false, 18, 0, 0, 0},
      {8, 17, 1, false, 12, 0, 0, 0},   {8, 17, 1, true, 12, 0, 0, 1},   {8, 17, 2, true, 12, 0, 0, 0},
      {8, 17, 2, false, 12, 0, 0, 1},   {8, 17, 3, false, 12, 0, 0, 0},
  };
  TRoom* room = Add_Record(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.open_h << "-" << c.close_h << " eff " << int(c.effective) << " at "
                                    << c.hour << ":" << c.minute << ":" << c.second);
    // All cases share one output, so each row writes every field that the table varies; otherwise
    // a value from the row before would leak in.
    TIO_Channel& io = Output(room, 1, 1);
    io.IO_OPEN_AT = Encode_Time(c.open_h, 0, 0);
    io.IO_CLOSE_AT = Encode_Time(c.close_h, 0, 0);
    io.IO_TIMER_EFFECTIVE = c.effective;
    room->IS_RENTED = c.rented;
    At(c.hour, c.minute, c.second);
    EXPECT_EQ(State_Of(room, 1), c.want);
  }
}

// For a guest room, the value 1 with a vacant room gives off, as the table above shows. On an
// automation controller the same setting leaves the window alone to decide, so 23:59 is on and
// 12:00 is off.
TEST_F(IoRulesTest, AutomationDayWindowIgnoresTheLettingCondition) {
  TRoom* controller = Add_Record(1, XPORT_AUTOMATION);
  TIO_Channel& io = Output(controller, 4, 1);
  io.IO_OPEN_AT = Encode_Time(22, 0, 0);
  io.IO_CLOSE_AT = Encode_Time(6, 0, 0);
  io.IO_TIMER_EFFECTIVE = 1;  // would need a let room
  At(23, 59);
  EXPECT_EQ(State_Of(controller, 4), 1);
  At(12, 0);
  EXPECT_EQ(State_Of(controller, 4), 0);
}

TEST_F(IoRulesTest, ThermostatSwitchesOnlyOnAMarkOldEnoughOrAtOnceAfterSwitchNow) {
  TRoom* room = Add_Record(1);
  TIO_Channel& io = Output(room, 1, IO_KIND_THERMOSTAT);
  // Limits are held in tenths of a degree, so 250 means 25.0 and the reading of 24.0 lies below
  // it.
  io.IO_THERMO_LIMIT = 250;
  Set_Temperature(room, 24.0);

  Mark(room, 1, THERMO_LIMIT_OLD, true, 10000);
  EXPECT_EQ(State_Of(room, 1), 0) << "below mark younger than THER_SECS: the previous state stays";
  EXPECT_TRUE(Run(room, 1).BELOW_MARK[THERMO_LIMIT_OLD].SET);

  After_Ms(20000);  // the mark is now 30 s old
  EXPECT_EQ(State_Of(room, 1), 1) << "heating goes on";
  // Switching uses the mark up. A later switch needs a new mark with its own waiting time.
  EXPECT_FALSE(Run(room, 1).BELOW_MARK[THERMO_LIMIT_OLD].SET);

  // The module reports the output on; the temperature rises over the limit.
  room->IO[0].IO_ON = true;
  Set_Temperature(room, 26.0);
  Mark(room, 1, THERMO_LIMIT_OLD, false, 30000);
  EXPECT_EQ(State_Of(room, 1), 1) << "an above mark must be older than THER_SECS";
  // The two directions differ at the boundary: the below mark switched at exactly 30000 ms, while
  // the above mark needs 30001.
  After_Ms(1);
  EXPECT_EQ(State_Of(room, 1), 0);

  // switch-now makes the next decision immediate, once.
  room->IO[0].IO_ON = false;
  Set_Temperature(room, 24.0);
  room->Lock_Live()->IO_RUN[0].SWITCH_NOW = true;
  // An age of 0 would normally be far too young, so only the switch-now flag can explain the
  // output going on. The flag is cleared by that decision, and the next one waits for its mark
  // again.
  Mark(room, 1, THERMO_LIMIT_OLD, true, 0);
  EXPECT_EQ(State_Of(room, 1), 1);
  EXPECT_FALSE(Run(room, 1).SWITCH_NOW);

  // Cooling is the other way round.
  io.IO_THERMO_KIND = 1;
  Set_Temperature(room, 26.0);
  // Both marks are old enough to act. For cooling the above mark switches on, and at 26.0 the
  // below mark no longer fits the reading and is dropped.
  Mark(room, 1, THERMO_LIMIT_OLD, false, 40000);
  Mark(room, 1, THERMO_LIMIT_OLD, true, 40000);
  EXPECT_EQ(State_Of(room, 1), 1);
  EXPECT_FALSE(Run(room, 1).BELOW_MARK[THERMO_LIMIT_OLD].SET) << "at or above the limit the below mark goes";

  // An unknown kind gives off rather than keeping the previous state, even with an old mark
  // present.
  io.IO_THERMO_KIND = 2;  // no such kind
  Mark(room, 1, THERMO_LIMIT_OLD, false, 40000);
  EXPECT_EQ(State_Of(room, 1), 0);
}

// Covers the cases where the marks must not decide: no reading, an open balcony and an active door
// input. Losing the reading leaves the output alone, while the two stops force it off.
TEST_F(IoRulesTest, ThermostatWithoutAReadingKeepsItsOutputAndWithAnOpenBalconyIsOff) {
  TRoom* room = Add_Record(1);
  TIO_Channel& io = Output(room, 2, IO_KIND_THERMOSTAT);
  room->IO[1].IO_ON = true;
  Mark(room, 2, THERMO_LIMIT_OLD, true, 60000);
  Mark(room, 2, THERMO_LIMIT_1, false, 60000);
  room->Lock_Live()->TEMPERATURE_TEXT = QStringLiteral("NC");
  // One evaluation supplies both the states and the run data checked below. Without a reading the
  // marks of both limits are dropped, since they describe a temperature no longer known, and
  // switch-now is set so that the next reading can act without the full wait.
  const TIO_States states = Build(room);
  EXPECT_EQ(states[1], IO_WANT_KEEP);
  const TIO_Run run = Run(room, 2);
  EXPECT_TRUE(run.SWITCH_NOW);
  EXPECT_FALSE(run.BELOW_MARK[THERMO_LIMIT_OLD].SET);
  EXPECT_FALSE(run.ABOVE_MARK[THERMO_LIMIT_1].SET);
  // Its mask bit stays clear: the module leaves the output as it is (the others are
  // manual outputs, off).
  EXPECT_EQ(Encode_IO_States(states, 9).toHex(' '), QByteArray("1b fd 01 00 00 00 00 00 00"));

  Set_Temperature(room, 20.0);
  // The mark has to be set again because the evaluation without a reading cleared it. At 20.0 with
  // a mark of 60 s, heating would go on, so the 0 comes from the balcony.
  Mark(room, 2, THERMO_LIMIT_OLD, true, 60000);
  io.IO_STOP_BY_BALKON = true;
  room->Lock_Live()->BALCONY_OPEN = true;
  EXPECT_EQ(State_Of(room, 2), 0);
  EXPECT_FALSE(Run(room, 2).BELOW_MARK[THERMO_LIMIT_OLD].SET);

  // The balcony is closed first, so that the door input is the only stop left. The mark is renewed
  // below because the balcony stop dropped it.
  room->Lock_Live()->BALCONY_OPEN = false;
  io.IO_STOP_BY_DOOR = true;
  room->Lock_Live()->LAST_Z[2] = 0x02;  // door / radar input
  Mark(room, 2, THERMO_LIMIT_OLD, true, 60000);
  EXPECT_EQ(State_Of(room, 2), 0);
}

TEST_F(IoRulesTest, NewStyleThermostatTakesTheLimitOfWhoIsInside) {
  TRoom* room = Add_Record(1);
  TIO_Channel& io = Output(room, 1, IO_KIND_THERMOSTAT);
  // With the old style off, INSIDE_KIND picks the limit, and each limit has its own marks. At 21.0
  // the room is below the guest's 25.0 but above the 18.0 for an empty room, so the same reading
  // gives on in one case and off in the other.
  io.IO_THERMO_OLD_STYLE = false;
  io.IO_THERMO_LIMIT1 = 250;  // guest inside: 25.0
  io.IO_THERMO_LIMIT2 = 180;  // nobody: 18.0
  Set_Temperature(room, 21.0);
  Mark(room, 1, THERMO_LIMIT_1, true, 60000);
  Mark(room, 1, THERMO_LIMIT_2, false, 60000);

  room->Lock_Live()->INSIDE_KIND = 1;
  EXPECT_EQ(State_Of(room, 1), 1);
  // The output is reported on before the guest leaves. Keeping the previous state would give 1, so
  // the 0 must come from the above mark of the second limit.
  room->IO[0].IO_ON = true;
  room->Lock_Live()->INSIDE_KIND = 0;
  EXPECT_EQ(State_Of(room, 1), 0);
}

TEST_F(IoRulesTest, ThermostatAppliesByLettingAndPresence) {
  struct Case {
    uint8_t only_rented, effective;
    bool old_style, rented;
    uint8_t inside;
    bool applies;
  };
  // ONLY_RENTED 1 wants a let room and 2 a vacant one. EFFECTIVE 1 wants somebody inside and 2
  // wants nobody. The last row shows that the new style ignores EFFECTIVE: with 1 and nobody
  // inside it still applies, because presence chooses its limit instead.
  const Case cases[] = {
      {0, 0, true, false, 0, true},  {1, 0, true, false, 0, false}, {1, 0, true, true, 0, true},
      {2, 0, true, true, 0, false},  {2, 0, true, false, 0, true},  {0, 1, true, false, 1, true},
      {0, 1, true, false, 0, false}, {0, 2, true, false, 0, true},  {0, 2, true, false, 2, false},
      {0, 1, false, false, 0, true},
  };
  TRoom* room = Add_Record(1);
  TIO_Channel& io = Output(room, 1, IO_KIND_THERMOSTAT);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "only " << int(c.only_rented) << " eff " << int(c.effective) << " old "
                                    << c.old_style << " rented " << c.rented << " inside " << int(c.inside));
    io.IO_THERMO_ONLY_RENTED = c.only_rented;
    io.IO_THERMO_EFFECTIVE = c.effective;
    io.IO_THERMO_OLD_STYLE = c.old_style;
    room->IS_RENTED = c.rented;
    room->Lock_Live()->INSIDE_KIND = c.inside;
    EXPECT_EQ(Thermostat_Applies(room, 1), c.applies);
  }
  // A thermostat that does not apply is off, even with a mark that would switch it on.
  io.IO_THERMO_ONLY_RENTED = 1;
  // The last table row left settings under which the thermostat applied. Asking for a let room
  // while this one is vacant is what makes it stop applying.
  room->IS_RENTED = false;
  Set_Temperature(room, 20.0);
  Mark(room, 1, THERMO_LIMIT_OLD, true, 60000);
  // With the output reported on, merely keeping its state would give 1.
  room->IO[0].IO_ON = true;
  EXPECT_EQ(State_Of(room, 1), 0);
}

TEST_F(IoRulesTest, OutputNineFollowsItsThermostatInTheSameEvaluation) {
  TRoom* room = Add_Record(1);
  TIO_Channel& io = Output(room, 3, IO_KIND_THERMOSTAT);
  io.IO_THERMO_FOLLOWME_IO9 = true;
  // Output 9 is not reported on, so as a manual output it would give 0. Any other answer has to
  // come from output 3.
  Output(room, 9, 0);  // manual
  Set_Temperature(room, 20.0);
  Mark(room, 3, THERMO_LIMIT_OLD, true, 60000);
  TIO_States states = Build(room);
  EXPECT_EQ(states[2], 1);
  EXPECT_EQ(states[8], 1) << "output 9 took output 3's result";
  EXPECT_EQ(Run(room, 9).IO_RUN_STATE, IO_STATE_TIMED) << "as a manual output that is on";

  room->Lock_Live()->TEMPERATURE_TEXT = QStringLiteral("NC");
  // The keep answer is passed on as well, so output 9 is not switched while its thermostat has no
  // reading.
  states = Build(room);
  EXPECT_EQ(states[8], IO_WANT_KEEP);

  // Without the follow-me flag output 9 keeps its own state.
  io.IO_THERMO_FOLLOWME_IO9 = false;
  Set_Temperature(room, 20.0);
  Mark(room, 3, THERMO_LIMIT_OLD, true, 60000);
  states = Build(room);
  EXPECT_EQ(states[2], 1);
  // The earlier result of 1 was only a wanted state. IO_ON of output 9 was never changed, so
  // without the flag it falls back to off.
  EXPECT_EQ(states[8], 0);
}

TEST_F(IoRulesTest, APlainModuleDrivesThreeOutputsUnlessTheModulesAreNetPorts) {
  TRoom* room = Add_Record(1);
  room->PLAIN_MODULE = true;
  for (int n = 1; n <= 9; ++n) room->IO[n - 1].IO_ON = true;  // all manual and on
  TIO_States states = Build(room);
  EXPECT_EQ(IO_Output_Count(room), 3);
  // Outputs beyond the count are wanted off even though they are reported on, and the list still
  // has nine entries.
  EXPECT_EQ(states, (TIO_States{1, 1, 1, 0, 0, 0, 0, 0, 0}));
  Settings.MOD_KIND = 1;
  EXPECT_EQ(IO_Output_Count(room), 9);
  EXPECT_EQ(Build(room), (TIO_States{1, 1, 1, 1, 1, 1, 1, 1, 1}));
  Settings.MOD_KIND = 2;
  EXPECT_EQ(IO_Output_Count(room), 3);
}

// A manual output repeats its reported state. Output 2 is the exception once IO2_AUTO_O is set: it
// then needs a rented room or an open device editor.
TEST_F(IoRulesTest, ManualOutputsKeepTheirStateButPayTvOfAVacantRoomGoesOff) {
  TRoom* room = Add_Record(1);
  room->IO[0].IO_ON = true;
  room->IO[1].IO_ON = true;
  EXPECT_EQ(State_Of(room, 1), 1);
  EXPECT_EQ(Run(room, 1).IO_RUN_STATE, IO_STATE_TIMED);
  Settings.IO2_AUTO_O = true;
  EXPECT_EQ(State_Of(room, 2), 0);
  windows.handles.device_editor_window = 77;
  // The editor must show this very record; its number is compared with the record's own, here 1.
  windows.device_editor.room_aa = 1;
  EXPECT_EQ(State_Of(room, 2), 1) << "the technician has the room open";
  // The editor is closed again, so that in the last check only the letting can keep the output on.
  windows.handles.device_editor_window = No_Window;
  room->IS_RENTED = true;
  EXPECT_EQ(State_Of(room, 2), 1);
}

TEST_F(IoRulesTest, CustomerTriggerRunsItsSecondsOnceStarted) {
  TRoom* room = Add_Record(1);
  // Despite its name, the field counts seconds for this kind: 30 keeps the output on up to 30000
  // ms and lets it go at 30001.
  Output(room, 1, 2).IO_OPEN_MINUTES = 30;
  EXPECT_EQ(State_Of(room, 1), 0);
  // IO_STATE_ON is the start signal. The first evaluation turns it into IO_STATE_TIMED, and from
  // then on the elapsed time decides.
  Set_Run_State(room, 1, IO_STATE_ON);
  EXPECT_EQ(State_Of(room, 1), 1);
  EXPECT_EQ(Run(room, 1).IO_RUN_STATE, IO_STATE_TIMED);
  After_Ms(30000);
  EXPECT_EQ(State_Of(room, 1), 1);
  After_Ms(1);
  EXPECT_EQ(State_Of(room, 1), 0);
  EXPECT_EQ(Run(room, 1).IO_RUN_STATE, IO_STATE_OFF);

  // With a duration of zero, a start is cancelled by the first evaluation, so the output does not
  // go on even briefly.
  room->IO[0].IO_OPEN_MINUTES = 0;
  Set_Run_State(room, 1, IO_STATE_ON);
  EXPECT_EQ(State_Of(room, 1), 0);
  EXPECT_EQ(Run(room, 1).IO_RUN_STATE, IO_STATE_OFF);
}

TEST_F(IoRulesTest, PrepaymentConditions) {
  struct Case {
    int16_t active;
    bool lights, rented;
    int32_t want;
  };
  // Conditions 0 and 1 want the lights relay off or on, 2 and 3 want the room vacant or rented, 4
  // is always on, and 5 matches no condition and stays off.
  const Case cases[] = {
      {0, false, false, 1}, {0, true, false, 0}, {1, true, false, 1}, {1, false, false, 0},
      {2, false, false, 1}, {2, false, true, 0}, {3, false, true, 1}, {3, false, false, 0},
      {4, true, true, 1},   {5, true, true, 0},
  };
  TRoom* room = Add_Record(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "condition " << c.active << " lights " << c.lights << " rented " << c.rented);
    Output(room, 1, 4).IO_PREPAY_ACTIVE = c.active;
    room->Lock_Live()->LIGHTS_RELAY = c.lights;
    room->IS_RENTED = c.rented;
    EXPECT_EQ(State_Of(room, 1), c.want);
  }
}

TEST_F(IoRulesTest, PrepaymentCycleWaitsThenRunsThenStartsOver) {
  TRoom* room = Add_Record(1);
  TIO_Channel& io = Output(room, 1, 4);
  // The low bits hold the condition from the table above, and 0x10 adds the cycle. The flag 0x20
  // used further down limits the cycle to the pre-window.
  io.IO_PREPAY_ACTIVE = 0x10 | 4;  // cycle, always on while it runs
  io.IO_PRE_WAIT = 10;
  io.IO_PRE_EXEC = 5;
  // The remaining run time is kept in the channel, while the remaining wait is kept in the live
  // run data. Both count down in milliseconds, and both must be filled before the first
  // evaluation.
  io.PRE_EXEC_MS = 5000;  // as loaded
  {
    auto live = room->Lock_Live();
    live->IO_RUN[0].PRE_WAIT_MS = 10000;
    live->IO_RUN[0].PRE_WAIT_TICK = Get_Tick_Count();
  }
  QString seen;
  // One evaluation per second over two full cycles: 10 + 5 + 1 = 16 seconds, twice. The tenth
  // evaluation uses up the wait but still answers off, so the first on comes at second 11.
  for (int second = 1; second <= 32; ++second) {
    After_Ms(1000);
    seen += State_Of(room, 1) ? QLatin1Char('1') : QLatin1Char('0');
  }
  // 10 s off, 5 s on, one evaluation reloading, then the next wait.
  EXPECT_EQ(seen, QStringLiteral("0000000000" "11111" "0" "0000000000" "11111" "0"));

  // Only inside the pre-window: outside it the cycle stays reloaded and off.
  io.IO_PREPAY_ACTIVE = 0x20 | 0x10 | 4;
  io.IO_PRE_OPEN_AT = Encode_Time(22, 0, 0);
  io.IO_PRE_CLOSE_AT = Encode_Time(6, 0, 0);
  After_Ms(1000);
  EXPECT_EQ(State_Of(room, 1), 0);
  EXPECT_EQ(Run(room, 1).PRE_WAIT_MS, 10000);
  EXPECT_EQ(io.PRE_EXEC_MS, 5000);
  At(23, 0);
  // A single step may use up the whole wait, because the elapsed time is subtracted rather than
  // the evaluations counted. The output still goes on only at the evaluation after that.
  After_Ms(10000);
  EXPECT_EQ(State_Of(room, 1), 0);  // the wait is used up now
  After_Ms(1000);
  EXPECT_EQ(State_Of(room, 1), 1);
}

TEST_F(IoRulesTest, KeyTriggeredOutputFollowsItsReaderThenItsDelay) {
  TRoom* room = Add_Record(1);
  TIO_Channel& io = Output(room, 1, IO_KIND_KEY);
  io.IO_KEY_KIND = IO_KEY_INSIDE;
  io.IO_KEY_DELAY = 10;
  EXPECT_EQ(State_Of(room, 1), 0);

  room->Lock_Live()->INSIDE_KIND = 1;
  // Presence is set before the start call, because the evaluation after it checks that somebody is
  // still inside and otherwise begins the delay.
  Start_Inside_Key_IOs(room);
  EXPECT_EQ(State_Of(room, 1), 1);
  EXPECT_EQ(Run(room, 1).IO_RUN_STATE, IO_STATE_ON);

  After_Ms(5000);
  room->Lock_Live()->INSIDE_KIND = 0;  // the guest took the card
  EXPECT_EQ(State_Of(room, 1), 1);
  EXPECT_EQ(Run(room, 1).IO_RUN_STATE, IO_STATE_TIMED);
  // The delay counts from the evaluation that finds the card gone, not from its insertion 5 s
  // earlier. The output therefore stays on for another 10000 ms and goes off at 10001.
  EXPECT_EQ(Run(room, 1).RUN_TICK, Get_Tick_Count());
  After_Ms(10000);
  EXPECT_EQ(State_Of(room, 1), 1);
  After_Ms(1);
  EXPECT_EQ(State_Of(room, 1), 0);
  EXPECT_EQ(Run(room, 1).IO_RUN_STATE, IO_STATE_OFF);

  // A staff output follows the door reader; "never" is always off.
  io.IO_KEY_KIND = IO_KEY_OUTSIDE;
  // Somebody inside does not hold an output bound to the door reader, so its delay starts at once.
  room->Lock_Live()->INSIDE_KIND = 1;
  Set_Run_State(room, 1, IO_STATE_ON);
  EXPECT_EQ(State_Of(room, 1), 1);
  EXPECT_EQ(Run(room, 1).IO_RUN_STATE, IO_STATE_TIMED) << "nobody at the door reader";
  io.IO_KEY_KIND = IO_KEY_NONE;
  // The run state is set to started again, to show that the key kind "none" wins over a start.
  Set_Run_State(room, 1, IO_STATE_ON);
  EXPECT_EQ(State_Of(room, 1), 0);
}

TEST_F(IoRulesTest, AutomationKeyOutputFollowsTheKeysOfItsLinkedRooms) {
  TRoom* room = Add_Record(1);
  TRoom* controller = Add_Record(2, XPORT_AUTOMATION);
  TIO_Channel& io = Output(controller, 5, IO_KIND_KEY);
  io.IO_ASTERISK_FLAG = true;
  io.IO_KEY_KIND = IO_KEY_INSIDE;
  io.IO_KEY_DELAY = 4;
  // The link must exist before the start call: the call is given only the room and reaches the
  // controller's output through it.
  ASSERT_TRUE(Add_IO_Link(controller, 5, room));

  room->Lock_Live()->INSIDE_KIND = 1;
  Start_Linked_Key_IOs(room, 1);
  EXPECT_EQ(State_Of(controller, 5), 1);
  EXPECT_EQ(Run(controller, 5).IO_RUN_STATE, IO_STATE_ON) << "stays on while somebody is inside";

  room->Lock_Live()->INSIDE_KIND = 0;
  // After the stop the output still runs its delay of 4 s, so it is on right away and off at 4001
  // ms.
  Stop_Linked_Key_IOs(room);
  EXPECT_EQ(State_Of(controller, 5), 1);
  After_Ms(4001);
  EXPECT_EQ(State_Of(controller, 5), 0);
}

TEST_F(IoRulesTest, MultiConditionOutputsOfRoomsAndOfAutomationControllers) {
  TRoom* room = Add_Record(1);
  TIO_Channel& io = Output(room, 1, IO_KIND_MULTI);
  // The field is a mask of chosen conditions, so the bath alarm below has no effect without its
  // own bit.
  io.IO_MULTI_FLAG = 0x02;  // fire
  io.IO_KEY_DELAY = 3;
  room->Lock_Live()->BATH_ALARM = true;  // not chosen
  EXPECT_EQ(State_Of(room, 1), 0);
  room->Lock_Live()->FIRE_ALARM = true;
  EXPECT_EQ(State_Of(room, 1), 1);
  EXPECT_EQ(Run(room, 1).IO_RUN_STATE, IO_STATE_TIMED);
  // Once the alarm is over, the delay of 3 s holds the output: on at 3000 ms, off at 3001.
  room->Lock_Live()->FIRE_ALARM = false;
  After_Ms(3000);
  EXPECT_EQ(State_Of(room, 1), 1);
  After_Ms(1);
  EXPECT_EQ(State_Of(room, 1), 0);

  // A device that is no guest room has no multi rule of its own.
  TRoom* door = Add_Record(3, XPORT_MAIN_DOOR);
  Output(door, 1, IO_KIND_MULTI).IO_MULTI_FLAG = 0x02;
  door->Lock_Live()->FIRE_ALARM = true;
  EXPECT_EQ(State_Of(door, 1), 0);

  // An automation multi output started by a linked room waits its pre-wait first.
  TRoom* controller = Add_Record(4, XPORT_AUTOMATION);
  TIO_Channel& multi = Output(controller, 2, IO_KIND_MULTI);
  multi.IO_MULTI_FLAG = 0x02;
  multi.IO_PRE_WAIT = 5;
  ASSERT_TRUE(Add_IO_Link(controller, 2, room));
  Linked_Multi_IO_Input_On(room, MULTI_FIRE);
  ASSERT_EQ(Run(controller, 2).IO_RUN_STATE, IO_STATE_PRE_WAIT);
  // An evaluation in the middle of the wait answers off and does not restart it: 3000 + 2000 ms
  // reach the 5 s, and the output goes on.
  After_Ms(3000);
  EXPECT_EQ(State_Of(controller, 2), 0);
  After_Ms(2000);
  EXPECT_EQ(State_Of(controller, 2), 1);
  EXPECT_EQ(Run(controller, 2).IO_RUN_STATE, IO_STATE_ON);
  EXPECT_EQ(State_Of(controller, 2), 1);
  // On its timer it then counts its delay from now.
  multi.IO_TIMER_EFFECTIVE = 1;
  multi.IO_KEY_DELAY = 2;
  After_Ms(500);
  EXPECT_EQ(State_Of(controller, 2), 1);
  EXPECT_EQ(Run(controller, 2).IO_RUN_STATE, IO_STATE_TIMED);
  After_Ms(2001);
  EXPECT_EQ(State_Of(controller, 2), 0);
}

TEST_F(IoRulesTest, InputAndMagneticTrapOutputsFollowTheirInputs) {
  struct Case {
    int16_t kind_of_record;
    uint8_t io_kind, amea_flag, z3, z4;
    int32_t want;
  };
  // A room's kind 6 output follows bit 0x10 of z4. For a parking record the flag picks the input:
  // 0x01 takes 0x10 of z4, while 0x02, 0x04 and 0x08 take 0x01, 0x02 and 0x08 of z3. Kind 7
  // follows 0x10 of z3 in a room and stays off for parking.
  const Case cases[] = {
      {XPORT_ROOM, 6, 0, 0x00, 0x10, 1},    {XPORT_ROOM, 6, 0, 0x01, 0x00, 0},
      {XPORT_PARKING, 6, 0x02, 0x01, 0, 1}, {XPORT_PARKING, 6, 0x01, 0x01, 0, 0},
      {XPORT_PARKING, 6, 0x04, 0x02, 0, 1}, {XPORT_PARKING, 6, 0x08, 0x08, 0, 1},
      {XPORT_PARKING, 6, 0x01, 0, 0x10, 1}, {XPORT_ROOM, 7, 0, 0x10, 0, 1},
      {XPORT_ROOM, 7, 0, 0x00, 0, 0},       {XPORT_PARKING, 7, 0, 0x10, 0, 0},
  };
  int32_t aa = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "record kind " << c.kind_of_record << " output kind " << int(c.io_kind)
                                    << " flag " << int(c.amea_flag));
    // Every row gets a new record with its own number, so no input or run state carries over.
    TRoom* record = Add_Record(aa++, c.kind_of_record);
    Output(record, 1, c.io_kind).IO_AMEA_FLAG = c.amea_flag;
    record->Lock_Live()->LAST_Z[2] = c.z3;
    record->Lock_Live()->LAST_Z[3] = c.z4;
    EXPECT_EQ(State_Of(record, 1), c.want);
  }
}

TEST_F(IoRulesTest, AutomationOutputsFollowTheirLinkedRooms) {
  TRoom* a = Add_Record(1);
  TRoom* b = Add_Record(2);
  b->PLAIN_MODULE = true;  // drives outputs 1..3 only
  TRoom* controller = Add_Record(3, XPORT_AUTOMATION);
  Output(controller, 1, 4);
  ASSERT_TRUE(Add_IO_Link(controller, 1, a));
  ASSERT_TRUE(Add_IO_Link(controller, 1, b));
  // For kind 9, IO_PRE_EXEC holds the number of the watched output instead of a duration. One
  // linked room with that output on is enough.
  Output(controller, 2, 9).IO_PRE_EXEC = 5;  // watches output 5
  ASSERT_TRUE(Add_IO_Link(controller, 2, a));
  ASSERT_TRUE(Add_IO_Link(controller, 2, b));

  EXPECT_EQ(Build(controller), (TIO_States{0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // One rented room among the linked ones is enough for output 1; room a stays vacant.
  b->IS_RENTED = true;
  b->IO[4].IO_ON = true;  // beyond b's three outputs: does not count
  EXPECT_EQ(Build(controller), (TIO_States{1, 0, 0, 0, 0, 0, 0, 0, 0}));
  a->IO[4].IO_ON = true;
  EXPECT_EQ(Build(controller), (TIO_States{1, 1, 0, 0, 0, 0, 0, 0, 0}));
  // Room a still has its output 5 on, so the 0 comes from the number 10 lying outside 1 to 9.
  controller->IO[1].IO_PRE_EXEC = 10;  // no such output
  EXPECT_EQ(State_Of(controller, 2), 0);
}

TEST_F(IoRulesTest, AutomationTimerStartsOnItsRunStateOrTheMiniBarAlarm) {
  TRoom* controller = Add_Record(1, XPORT_AUTOMATION);
  TIO_Channel& io = Output(controller, 1, 7);
  io.IO_OPEN_MINUTES = 20;
  io.IO_MAG_KIND = 2;
  EXPECT_EQ(State_Of(controller, 1), 0);
  controller->Lock_Live()->MINIBAR_ALARM = true;
  EXPECT_EQ(State_Of(controller, 1), 1);
  // The alarm is needed only to start the timer. With it gone, the 20 s run on alone: on at 20000
  // ms, off at 20001.
  controller->Lock_Live()->MINIBAR_ALARM = false;
  After_Ms(20000);
  EXPECT_EQ(State_Of(controller, 1), 1);
  After_Ms(1);
  EXPECT_EQ(State_Of(controller, 1), 0);
}

TEST_F(IoRulesTest, AutomationThermostatCoolingWaitsForItsAboveMarkEvenWithSwitchNow) {
  TRoom* controller = Add_Record(1, XPORT_AUTOMATION);
  TIO_Channel& io = Output(controller, 1, IO_KIND_THERMOSTAT);
  io.IO_THERMO_KIND = 1;
  io.IO_THERMO_LIMIT = 250;
  Set_Temperature(controller, 26.0);
  controller->Lock_Live()->IO_RUN[0].SWITCH_NOW = true;
  // A room's heating accepted a mark of age 0 under switch-now. Here a mark of 1 s is still
  // refused, and the flag stays set until the mark has aged to 31 s and the output switches.
  Mark(controller, 1, THERMO_LIMIT_OLD, false, 1000);
  EXPECT_EQ(State_Of(controller, 1), 0);
  After_Ms(30000);
  EXPECT_EQ(State_Of(controller, 1), 1);
  EXPECT_FALSE(Run(controller, 1).SWITCH_NOW);

  // Heating switches as a room's old-style thermostat does.
  io.IO_THERMO_KIND = 0;
  controller->IO[0].IO_ON = true;
  // 30001 ms is the first age at which an above mark counts, the same boundary as for a room.
  Mark(controller, 1, THERMO_LIMIT_OLD, false, 30001);
  EXPECT_EQ(State_Of(controller, 1), 0);
}

TEST_F(IoRulesTest, ACardEncoderHasNoOutputs) {
  TRoom* encoder = Add_Record(1, XPORT_QUARLEN);
  // A manual output reported on would answer 1 in a guest room; here the whole list stays zero.
  encoder->IO[0].IO_ON = true;
  EXPECT_EQ(Build(encoder), (TIO_States{}));
}

TEST_F(IoRulesTest, ThePacketDebugWindowShowingTheRoomHearsOfEveryEvaluation) {
  testkit::MessageRecorder debug_window;
  TRoom* room = Add_Record(7);
  windows.handles.packet_debug_window = debug_window.handle();
  // The window is open but shows another record, so the evaluation must send nothing. Only a
  // matching number brings the message, with the record's number in wParam.
  windows.packet_debug.room_aa = 8;
  Build(room);
  EXPECT_TRUE(debug_window.received().isEmpty());
  windows.packet_debug.room_aa = 7;
  Build(room);
  const QList<testkit::ReceivedMessage> got = debug_window.received();
  ASSERT_EQ(got.size(), 1);
  EXPECT_EQ(got[0].msg, 1649u);
  EXPECT_EQ(got[0].wParam, 7u);
  EXPECT_NE(got[0].lParam, 0);
}

}  // namespace
}  // namespace zento::iotest
