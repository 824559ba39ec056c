// The output sheets' rules over plain values: what the checked radio and the right to
// edit rooms enable, which output drives IO9, how the coded labels step and read, and
// what opening shows and saving writes.

#include <gtest/gtest.h>

#include "platform/date_time.h"
#include "roomwindows/room_outputs_rules.h"

namespace zento {
namespace {

TEST(RoomOutputsRules, OnlyTheCheckedRadiosControlsAreEnabledAndOnlyWithTheRight) {
  // (radio, right 3): the rule's own controls follow both; the switch and the presence
  // balloon follow the radio alone.
  for (int radio = Radio_None; radio < Output_Radio_Count; ++radio)
    for (bool right : {false, true}) {
      SCOPED_TRACE(testing::Message() << "radio " << radio << " right " << right);
      TOutput_Controls_State state;
      state.Output = 2;
      state.Radio = radio;
      state.Right_Edit = right;
      state.IO9_Exists = true;
      const TOutput_Enables on = Output_Enables(state);
      const auto is = [&](int r) { return radio == r && right; };
      EXPECT_EQ(on.Switch_Movable, radio == Radio_Manual);
      EXPECT_EQ(on.Time_Switch, is(Radio_Time_Switch));
      EXPECT_EQ(on.Customer_Exit, is(Radio_Customer_Exit));
      EXPECT_EQ(on.Thermo_Group, is(Radio_Thermostat));
      EXPECT_EQ(on.Thermo_Balloon, is(Radio_Thermostat));
      EXPECT_EQ(on.Follow_Me_Enabled, is(Radio_Thermostat));
      EXPECT_EQ(on.Presence_Label, is(Radio_Activation));
      EXPECT_EQ(on.Presence_Balloon, radio == Radio_Activation);
      EXPECT_EQ(on.Time_Control_Check, is(Radio_Activation));
      EXPECT_EQ(on.Key_Group, is(Radio_Key));
      EXPECT_EQ(on.Delay, is(Radio_Key) || is(Radio_Input) || is(Radio_Alarm_Inputs));
      EXPECT_EQ(on.Alarm_Group, is(Radio_Alarm_Inputs));
      EXPECT_EQ(on.Input_Label, is(Radio_Input));
      EXPECT_TRUE(on.Follow_Me_Shown);
    }
}

TEST(RoomOutputsRules, StylesTimeControlAndFollowMeDependOnTheirChecks) {
  TOutput_Controls_State state;
  state.Radio = Radio_Thermostat;
  state.Right_Edit = true;
  state.One_Limit = false;
  TOutput_Enables on = Output_Enables(state);
  EXPECT_TRUE(on.Two_Limit_Controls);
  EXPECT_FALSE(on.One_Limit_Controls);
  EXPECT_TRUE(on.One_Limit_Radio);
  // No IO9 (a three-output module of MOD_KIND 2): no follow-me check.
  EXPECT_FALSE(Room_IO9_Exists(2, true));
  EXPECT_TRUE(Room_IO9_Exists(2, false));
  EXPECT_TRUE(Room_IO9_Exists(1, true));
  state.IO9_Exists = false;
  state.Follow_Me = true;
  on = Output_Enables(state);
  EXPECT_FALSE(on.Follow_Me_Shown);
  EXPECT_FALSE(on.Run_Follow_Me);
  // IO9 has no follow-me check of its own.
  state.IO9_Exists = true;
  state.Output = 9;
  EXPECT_FALSE(Output_Enables(state).Follow_Me_Shown);

  TOutput_Controls_State presence;
  presence.Radio = Radio_Activation;
  presence.Right_Edit = false;
  presence.Time_Control = true;
  presence.Interval = true;
  on = Output_Enables(presence);
  EXPECT_TRUE(on.Presence_Balloon);  // shown without the right, but nothing in it works
  EXPECT_FALSE(on.Presence_Timer);
  presence.Right_Edit = true;
  on = Output_Enables(presence);
  EXPECT_TRUE(on.Presence_Timer);
  EXPECT_TRUE(on.Presence_Interval);
  presence.Interval = false;
  EXPECT_FALSE(Output_Enables(presence).Presence_Interval);
}

TEST(RoomOutputsRules, OnlyOneOutputDrivesIO9) {
  TFollow_Me_State state;
  state.IO9_Exists = true;
  state.Checked[1] = true;     // IO2, just ticked
  state.Thermostat[1] = true;
  state.Checked[4] = true;     // IO5 had it
  TFollow_Me_Result result = Apply_Follow_Me(state, 2);
  EXPECT_TRUE(result.Checked[1]);
  EXPECT_FALSE(result.Checked[4]);
  EXPECT_TRUE(result.Check_IO9_Manual);
  EXPECT_FALSE(result.IO9_Sheet_Enabled);
  // Not a thermostat: the others are still unticked, IO9 stays free.
  state.Thermostat[1] = false;
  result = Apply_Follow_Me(state, 2);
  EXPECT_FALSE(result.Checked[4]);
  EXPECT_FALSE(result.Check_IO9_Manual);
  EXPECT_TRUE(result.IO9_Sheet_Enabled);
  // 0: the first ticked one; none ticked gives the IO9 sheet back.
  state.Thermostat[1] = true;
  EXPECT_TRUE(Apply_Follow_Me(state, 0).Check_IO9_Manual);
  EXPECT_TRUE(Apply_Follow_Me(TFollow_Me_State{{}, {}, true}, 0).IO9_Sheet_Enabled);
  EXPECT_FALSE(Apply_Follow_Me(TFollow_Me_State{{}, {}, false}, 0).IO9_Sheet_Enabled);
}

TEST(RoomOutputsRules, CodedLabelsStepAndRead) {
  struct Case {
    const char* label;
    int before, clicks, after;
  };
  const Case filters[] = {{"filter", 0, 1, 1}, {"filter", 1, 1, 2}, {"filter", 2, 1, 0}, {"filter", 7, 1, 0},
                          {"filter", 0, 3, 0}};
  for (const Case& c : filters) {
    int value = c.before;
    for (int i = 0; i < c.clicks; ++i) value = Next_Filter_Value(value);
    EXPECT_EQ(value, c.after) << c.label << " " << c.before;
  }
  const Case presence[] = {{"presence", 0, 1, 1}, {"presence", 3, 1, 4}, {"presence", 4, 1, 0},
                           {"presence", 7, 1, 0}, {"presence", 0x34, 1, 0x30}, {"presence", 0x132, 1, 0x33},
                           {"presence", 0, 5, 0}};
  for (const Case& c : presence) {
    int value = c.before;
    for (int i = 0; i < c.clicks; ++i) value = Next_Presence_Value(value);
    EXPECT_EQ(value, c.after) << c.label << " " << c.before;
  }
  EXPECT_EQ(Next_Input_Kind(0), 1);
  EXPECT_EQ(Next_Input_Kind(1), 0);

  EXPECT_EQ(Timer_Filter_Text(1, 0), QStringLiteral("active [ <u><b>when rented</b></u> ]"));
  EXPECT_EQ(Timer_Filter_Text(5, 1), QStringLiteral("ενεργό [ <u><b>σε MH νοικιασμένο</b></u> ]"));
  EXPECT_EQ(Thermo_Filter_Text(2, 2), QStringLiteral("aktiv [ <u><b>Gast nicht im Zim.</b></u> ]"));
  const QString error = Thermo_Filter_Text(9, 0);
  EXPECT_TRUE(error.contains(QStringLiteral("<b>ERROR:<b> value=9"))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("clRed")));
  QString text = QStringLiteral("kept");
  EXPECT_TRUE(Presence_Text(0x11, 0, text));
  EXPECT_EQ(text, QStringLiteral("[ <u><b>by customer presency</b></u> ]"));
  EXPECT_TRUE(Presence_Text(4, 1, text));
  EXPECT_EQ(text, QStringLiteral("[ <u><b> _______ </b></u> ]"));
  text = QStringLiteral("kept");
  EXPECT_FALSE(Presence_Text(9, 0, text));
  EXPECT_EQ(text, QStringLiteral("kept"));
  EXPECT_EQ(Input_Kind_Text(1), QStringLiteral("[ <b><u>magnetic trap</u></b> ]"));
  EXPECT_EQ(Input_Kind_Text(3), QStringLiteral("????"));
  EXPECT_EQ(Switch_State_Text(true, 1), QStringLiteral("Ανοιχτό"));
  EXPECT_EQ(Switch_State_Text(false, 2), QStringLiteral("Geschlossen"));
}

TEST(RoomOutputsRules, KindsAndRadiosBothWays) {
  struct Case {
    int kind, radio, input_label, saved;
  };
  const Case cases[] = {{0, Radio_Manual, 0, 0},    {1, Radio_Time_Switch, 0, 1}, {3, Radio_Thermostat, 0, 3},
                        {6, Radio_Input, 0, 6},     {7, Radio_Input, 1, 7},       {8, Radio_Alarm_Inputs, 0, 8},
                        {9, Radio_None, 0, 0}};  // kind 9 has no radio and is saved as 0
  for (const Case& c : cases) {
    const TOutput_Radio_Of_Kind radio = Output_Radio_Of_Kind(c.kind);
    EXPECT_EQ(radio.Radio, c.radio) << c.kind;
    EXPECT_EQ(radio.Input_Label, c.input_label) << c.kind;
    EXPECT_EQ(Output_Kind_Of_Radio(radio.Radio, radio.Input_Label), c.saved) << c.kind;
  }
}

TEST(RoomOutputsRules, OpeningAndSavingConvertUnits) {
  TOutput_Fields stored;
  stored.IO_KIND = 4;
  stored.IO_THERMO_LIMIT = 225;
  stored.IO_THERMO_LIMIT1 = 50;
  stored.IO_THERMO_LIMIT2 = 300;
  stored.IO_PRE_WAIT = 90;      // shown as 1 minute
  stored.IO_PRE_EXEC = 600;
  stored.IO_KEY_KIND = 2;
  stored.IO_THERMO_EFFECTIVE = 9;  // unknown: shown as an error and saved back
  stored.IO_THERMO_FOLLOWME_IO9 = true;
  TOutput_Sheet sheet = Output_Sheet_Of(stored, true);
  EXPECT_DOUBLE_EQ(sheet.Limit, 22.5);
  EXPECT_DOUBLE_EQ(sheet.Limit_In, 5.0);
  EXPECT_EQ(sheet.Wait_Minutes, 1);
  EXPECT_EQ(sheet.Run_Minutes, 10);
  EXPECT_TRUE(sheet.Key_Internal && sheet.Key_External);
  EXPECT_TRUE(sheet.Follow_Me);
  EXPECT_FALSE(Output_Sheet_Of(stored, false).Follow_Me);

  // Untouched: the stored seconds and values come back as they were.
  TOutput_Save save = Output_Save_Of(sheet, stored, true);
  EXPECT_EQ(save.Fields, stored);
  EXPECT_FALSE(save.Restart_Time_Control);

  // Moved spins are saved from their minutes; a limit from the spin, truncated.
  sheet.Wait_Minutes = 10080;
  sheet.Wait_Changed = true;
  sheet.Limit = 22.5;
  sheet.Limit_Out = 29.95;
  sheet.Key_Internal = false;
  save = Output_Save_Of(sheet, stored, false);
  EXPECT_EQ(save.Fields.IO_PRE_WAIT, 604800);
  EXPECT_EQ(save.Fields.IO_PRE_EXEC, 600);
  EXPECT_EQ(save.Fields.IO_THERMO_LIMIT, 225);
  EXPECT_EQ(save.Fields.IO_THERMO_LIMIT2, 299);
  EXPECT_EQ(save.Fields.IO_KEY_KIND, 1);
  EXPECT_FALSE(save.Fields.IO_THERMO_FOLLOWME_IO9);  // not offered: 0
  EXPECT_EQ(Key_Kind_Of_Checks(false, false), 3);
  EXPECT_EQ(Key_Kind_Of_Checks(true, false), 0);

  // The time control: ticked on an output without bit 16 restarts it and sets the bit;
  // the interval is bit 32; unticked clears bit 16.
  sheet = Output_Sheet_Of(stored, true);
  sheet.Presence = 0x03;
  sheet.Time_Control = true;
  sheet.Interval = true;
  save = Output_Save_Of(sheet, stored, true);
  EXPECT_EQ(save.Fields.IO_PREPAY_ACTIVE, 0x33);
  EXPECT_TRUE(save.Restart_Time_Control);
  TOutput_Fields running = stored;
  running.IO_PREPAY_ACTIVE = 0x33;
  sheet.Interval = false;
  save = Output_Save_Of(sheet, running, true);
  EXPECT_EQ(save.Fields.IO_PREPAY_ACTIVE, 0x13);
  EXPECT_FALSE(save.Restart_Time_Control);
  sheet.Presence = 0x33;
  sheet.Time_Control = false;
  EXPECT_EQ(Output_Save_Of(sheet, running, true).Fields.IO_PREPAY_ACTIVE, 0x23);

  // The alarm checks are the bits 1..32 of an alarm-inputs output.
  TOutput_Fields alarms;
  alarms.IO_KIND = 8;
  alarms.IO_MULTI_FLAG = 1 | 4 | 32;
  sheet = Output_Sheet_Of(alarms, true);
  EXPECT_EQ(sheet.Alarms, (std::array<bool, 6>{true, false, true, false, false, true}));
  sheet.Alarms[1] = true;
  EXPECT_EQ(Output_Save_Of(sheet, alarms, true).Fields.IO_MULTI_FLAG, 1 | 2 | 4 | 32);
}

}  // namespace
}  // namespace zento
