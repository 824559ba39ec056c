#pragma once
// The rules of the room window's output sheets over plain values, shared by the station's
// room window and the workstation's: which controls of an output are enabled by its
// checked rule radio and the operator's right to edit rooms, which one output drives IO9
// (follow-me), the coded labels (their values, how a click steps them and their texts in
// the three languages), the rule kind each radio stands for, the conversions between the
// sheet's units and the stored ones, and the texts of the switches, the answer wait and
// the group copy. QtCore only.

#include <QString>

#include <array>
#include <cstdint>

#include "platform/date_time.h"

namespace zento {

// ===== rule radios and kinds

// The eight rule radios of an output sheet; Radio_None when none is checked.
enum TOutput_Radio : int {
  Radio_None = -1,
  Radio_Manual = 0,
  Radio_Time_Switch = 1,
  Radio_Customer_Exit = 2,
  Radio_Thermostat = 3,
  Radio_Activation = 4,
  Radio_Key = 5,
  Radio_Input = 6,         // kinds 6 and 7, told apart by the input label
  Radio_Alarm_Inputs = 7,
};
constexpr int Output_Radio_Count = 8;

// The radio of a stored rule kind and the input label it sets (1 for the magnetic trap,
// kind 7). Kind 9 (the outputs of associated rooms) and unknown kinds have no radio.
struct TOutput_Radio_Of_Kind {
  int Radio = Radio_None;
  int Input_Label = 0;
  bool operator==(const TOutput_Radio_Of_Kind&) const = default;
};
TOutput_Radio_Of_Kind Output_Radio_Of_Kind(int kind);
// The kind saved for the checked radio: the input radio is 6 with the input label at 0,
// else 7; no radio is 0.
uint8_t Output_Kind_Of_Radio(int radio, int input_label);
// The radio's caption.
QString Output_Radio_Caption(int radio, int language);

// ===== enable rules

// An output sheet's state the enable rules read.
struct TOutput_Controls_State {
  int Output = 1;                 // 1..9
  int Radio = Radio_None;         // the checked rule radio
  bool Right_Edit = false;        // the operator holds right 3
  bool IO9_Exists = false;        // Room_IO9_Exists
  bool Time_Control = false;      // the presence time-control check is ticked
  bool Interval = false;          // the interval radio (else all day)
  bool One_Limit = true;          // the one-limit thermostat style radio (else two limits)
  bool Follow_Me = false;         // the follow-me check is ticked
};

// What the rules leave enabled or visible on the sheet.
struct TOutput_Enables {
  bool Switch_Movable = false;     // the switch moves (and shows the hand cursor)
  bool Time_Switch = false;        // open and close labels and edits, the timer filter label
  bool Customer_Exit = false;      // the "open for" label, its spin, the "seconds" label
  bool Thermo_Group = false;       // the heat/cool group and both radios
  bool Thermo_Balloon = false;     // shown; with it the rented filter, style group, limit label
  bool Thermo_Doors = false;       // the "not if open" label, the door and AC-switch checks
  bool One_Limit_Radio = false;
  bool One_Limit_Controls = false; // the "°C" label, the limit spin, the thermostat filter
  bool Two_Limit_Radio = false;
  bool Two_Limit_Controls = false; // both "°C" labels, both labels, both spins
  bool Follow_Me_Shown = false;    // outputs 1..8 of a room with IO9
  bool Follow_Me_Enabled = false;
  bool Run_Follow_Me = false;      // the check is ticked and offered: Apply_Follow_Me(n)
  bool Presence_Label = false;
  bool Presence_Balloon = false;   // shown whatever the right
  bool Time_Control_Check = false;
  bool Presence_Timer = false;     // every-label, both radios, both spins and their labels
  bool Presence_Interval = false;  // from-time, "to" label, to-time
  bool Key_Group = false;          // the key group and its two checks
  bool Delay = false;              // the delay label and spin
  bool Alarm_Group = false;        // the group, its six checks, Underline_Explanation_Label
  bool Input_Label = false;
  bool operator==(const TOutput_Enables&) const = default;
};
TOutput_Enables Output_Enables(const TOutput_Controls_State& state);

// IO9 exists: MOD_KIND 1, or MOD_KIND 2 and a module that is not the three-output kind.
bool Room_IO9_Exists(int mod_kind, bool three_outputs);

// ===== follow-me: only one of IO1..IO8 drives IO9

struct TFollow_Me_State {
  std::array<bool, 8> Checked{};     // the follow-me checks of IO1..IO8
  std::array<bool, 8> Thermostat{};  // their thermostat radios are checked
  bool IO9_Exists = false;
};
struct TFollow_Me_Result {
  std::array<bool, 8> Checked{};     // the checks afterwards (set without their handlers)
  bool Check_IO9_Manual = false;     // IO9's manual radio is checked
  bool IO9_Sheet_Enabled = false;
  bool operator==(const TFollow_Me_Result&) const = default;
};
// Apply_Follow_Me(n) for n 1..8, or 0 for the first ticked output.
TFollow_Me_Result Apply_Follow_Me(const TFollow_Me_State& state, int n);

// ===== coded labels

// The timer, rented and thermostat filters: 0 -> 1 -> 2 -> 0 (any other value steps to 0).
int Next_Filter_Value(int value);
// The timer and rented filters' text; values other than 0 and 1 show the text of 2.
QString Timer_Filter_Text(int value, int language);
// The thermostat filter's text; another value shows "<b>ERROR:<b> value=" and the value
// in red.
QString Thermo_Filter_Text(int value, int language);
// The presence label: low 4 bits 0 -> 1 -> 2 -> 3 -> 4 -> 0 (4 and up step to 0), bits
// 4..7 kept, higher bits cleared.
int Next_Presence_Value(int value);
// The presence label's text; false for low values 5..15, which leave the text as it is.
bool Presence_Text(int value, int language, QString& text);
// The input label: 0 <-> 1.
int Next_Input_Kind(int value);
QString Input_Kind_Text(int value);
// The wheelchair picture shows beside the input label while it holds 0.
inline bool Input_Kind_Shows_Wheelchair(int value) { return value == 0; }

// ===== the sheet's values and the stored fields

// Bits of IO_PREPAY_ACTIVE the presence time control uses.
constexpr int16_t Presence_Time_Control = 0x10;
constexpr int16_t Presence_Interval = 0x20;

// One output's stored rule as the sheet shows it (the IOS_SLAVE columns, seconds and tenths).
struct TOutput_Fields {
  uint8_t IO_KIND = 0;
  TDateTime IO_OPEN_AT = 0, IO_CLOSE_AT = 0;
  uint8_t IO_TIMER_EFFECTIVE = 0;
  int32_t IO_OPEN_MINUTES = 0;     // seconds
  uint8_t IO_THERMO_KIND = 0;
  int32_t IO_THERMO_LIMIT = 0, IO_THERMO_LIMIT1 = 0, IO_THERMO_LIMIT2 = 0;  // tenths
  uint8_t IO_THERMO_EFFECTIVE = 0;
  bool IO_THERMO_OLD_STYLE = true;
  uint8_t IO_THERMO_ONLY_RENTED = 0;
  bool IO_STOP_BY_DOOR = false, IO_STOP_BY_BALKON = false;
  bool IO_THERMO_FOLLOWME_IO9 = false;
  int16_t IO_PREPAY_ACTIVE = 0;
  int32_t IO_PRE_WAIT = 0, IO_PRE_EXEC = 0;  // seconds
  TDateTime IO_PRE_OPEN_AT = 0, IO_PRE_CLOSE_AT = 0;
  uint8_t IO_KEY_KIND = 0;
  int32_t IO_KEY_DELAY = 0;
  int32_t IO_MULTI_FLAG = 0;
  bool operator==(const TOutput_Fields&) const = default;
};

// The fields of any record with the IOS_SLAVE members (the station's output channel, the
// output record a workstation keeps); the 16-bit counts read unsigned.
template <class Io>
TOutput_Fields Output_Fields_Of_Record(const Io& io) {
  TOutput_Fields f;
  f.IO_KIND = io.IO_KIND;
  f.IO_OPEN_AT = io.IO_OPEN_AT;
  f.IO_CLOSE_AT = io.IO_CLOSE_AT;
  f.IO_TIMER_EFFECTIVE = io.IO_TIMER_EFFECTIVE;
  f.IO_OPEN_MINUTES = static_cast<uint16_t>(io.IO_OPEN_MINUTES);
  f.IO_THERMO_KIND = io.IO_THERMO_KIND;
  f.IO_THERMO_LIMIT = static_cast<uint16_t>(io.IO_THERMO_LIMIT);
  f.IO_THERMO_LIMIT1 = static_cast<uint16_t>(io.IO_THERMO_LIMIT1);
  f.IO_THERMO_LIMIT2 = static_cast<uint16_t>(io.IO_THERMO_LIMIT2);
  f.IO_THERMO_EFFECTIVE = io.IO_THERMO_EFFECTIVE;
  f.IO_THERMO_OLD_STYLE = io.IO_THERMO_OLD_STYLE;
  f.IO_THERMO_ONLY_RENTED = io.IO_THERMO_ONLY_RENTED;
  f.IO_STOP_BY_DOOR = io.IO_STOP_BY_DOOR;
  f.IO_STOP_BY_BALKON = io.IO_STOP_BY_BALKON;
  f.IO_THERMO_FOLLOWME_IO9 = io.IO_THERMO_FOLLOWME_IO9;
  f.IO_PREPAY_ACTIVE = io.IO_PREPAY_ACTIVE;
  f.IO_PRE_WAIT = io.IO_PRE_WAIT;
  f.IO_PRE_EXEC = io.IO_PRE_EXEC;
  f.IO_PRE_OPEN_AT = io.IO_PRE_OPEN_AT;
  f.IO_PRE_CLOSE_AT = io.IO_PRE_CLOSE_AT;
  f.IO_KEY_KIND = io.IO_KEY_KIND;
  f.IO_KEY_DELAY = static_cast<uint16_t>(io.IO_KEY_DELAY);
  f.IO_MULTI_FLAG = static_cast<uint16_t>(io.IO_MULTI_FLAG);
  return f;
}

// The controls of one output sheet.
struct TOutput_Sheet {
  int Radio = Radio_None;
  int Input_Label = 0;
  TDateTime Open_At = 0, Close_At = 0;   // "hh:mm"
  int Timer_Filter = 0;
  int Open_Seconds = 0;
  bool Heat = true;
  double Limit = 0, Limit_In = 0, Limit_Out = 0;  // degrees
  int Thermo_Filter = 0;
  bool One_Limit = true;
  int Rented_Filter = 0;
  bool Stop_By_Door = false, Stop_By_Balcony = false;
  bool Follow_Me = false;
  int Presence = 0;                     // the presence label's value
  bool Time_Control = false, Interval = false;
  int Wait_Minutes = 0, Run_Minutes = 0;
  bool Wait_Changed = false, Run_Changed = false;  // the spins were moved since opening
  TDateTime From = 0, To = 0;
  bool Key_Internal = false, Key_External = false;
  int Delay_Seconds = 0;
  std::array<bool, 6> Alarms{};         // general, fire, break-in, bath, balcony door, high temperature
  bool operator==(const TOutput_Sheet&) const = default;
};

// The sheet as the window opens on the fields. follow_me_offered: outputs 1..8 of a room
// with IO9 (otherwise the check is unticked).
TOutput_Sheet Output_Sheet_Of(const TOutput_Fields& fields, bool follow_me_offered);

// What a save writes from the sheet: the fields, and whether the presence time control
// was switched on now (its countdowns start again). stored: the fields as they are
// (kept where the sheet holds less: seconds of a presence spin that was not moved).
struct TOutput_Save {
  TOutput_Fields Fields;
  bool Restart_Time_Control = false;
};
TOutput_Save Output_Save_Of(const TOutput_Sheet& sheet, const TOutput_Fields& stored, bool follow_me_offered);

// Tenths of a degree of a limit spin (truncated) and back.
int32_t Limit_Tenths(double degrees);
double Limit_Degrees(int32_t tenths);
// A presence spin's minutes of stored seconds (whole minutes), and the seconds saved:
// the stored ones when the spin was not moved, else minutes times 60.
int Presence_Minutes(int32_t seconds);
int32_t Presence_Seconds(int minutes, bool changed, int32_t stored);
// IO_KEY_KIND of the two key checks: both 2, external 1, internal 0, neither 3.
uint8_t Key_Kind_Of_Checks(bool internal, bool external);
// IO_MULTI_FLAG of the six alarm checks (bits 1..32) and back.
int32_t Multi_Flag_Of_Checks(const std::array<bool, 6>& alarms);
std::array<bool, 6> Checks_Of_Multi_Flag(int32_t flag);

// ===== switches, tabs, the answer wait

// The switch caption: "ON" / "Ανοιχτό" / "Geoeffnet", or "OFF" / "Κλειστό" / "Geschlossen".
QString Switch_State_Text(bool on, int language);
// The answer wait: Bar32's maximum of 100 ms ticks.
constexpr int Answer_Wait_Ticks = 8;
constexpr int Answer_Tick_Ms = 100;
QString Device_No_Answer_Text(int language);
QString Attention_Caption(int language);
// The output pages' unselected tabs (TColor, blue in the high byte; the selected one is the
// tab painter's blue).
constexpr int32_t IO_Tab_Inactive_Colour = 228 | (225 << 8) | (242 << 16);
// "<u>Underlined</u> = no customer / lights off".
QString Underline_Explanation_Text();
// The captions of the sheet's other labels and checks by role.
enum TOutput_Text : int {
  Text_Open_At, Text_Close_At, Text_Open_For, Text_Seconds, Text_Heat, Text_Cool, Text_Not_If_Open,
  Text_Door, Text_Ac_Switch, Text_One_Limit, Text_Two_Limits, Text_Limit, Text_Customer_In, Text_Customer_Out,
  Text_Follow_Me, Text_Time_Control, Text_All_Day, Text_Interval, Text_To, Text_Every, Text_Minutes_Open_For,
  Text_Minutes, Text_Internal, Text_External, Text_Key_Delay, Text_General_In, Text_Fire, Text_Break_In,
  Text_Bath, Text_Balcony_Door, Text_High_Temperature, Output_Text_Count
};
QString Output_Text(int text, int language);

// ===== the group sheet

// "Copy automations": the group sheet's tab; the apply-to-all check; the inversion button.
QString Group_Sheet_Caption(int language);
QString To_All_Caption(int language);
QString Invert_Selected_Caption(int language);
// The offer is made when To_All_Check is ticked or an entry is highlighted.
inline bool Group_Copy_Offered(bool to_all, int highlighted) { return to_all || highlighted > 0; }
// The log line and the question (Yes/No, question icon: flags 36).
QString Group_Copy_Log_Line();
QString Group_Copy_Question(int language);
constexpr int Group_Copy_Question_Flags = 36;
// Virtual rooms' entries: yellow, RGB 225, 225, 0 while highlighted; the disabled list grey.
constexpr int32_t Group_Virtual_Colour = 0x00FFFF;
constexpr int32_t Group_Virtual_Highlight = 225 | (225 << 8);
constexpr int32_t Group_List_Disabled_Colour = 221 | (221 << 8) | (221 << 16);

}  // namespace zento
