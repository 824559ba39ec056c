#pragma once
// The rules of the room window over plain values, shared by the station's room window and
// the workstation's: which sheet opens first for the clicked grid column, the order of the
// output pages, the limits of the room number, the dates an empty or rented room shows,
// when the tenant fields are locked and which tenant button shows, what the operator's
// rights leave enabled, the checks of Save (duplicate number, past wake-up call, a rented
// suite partner) and the window's texts in the three languages. QtCore only; no station
// model: the caller gathers the settings (TRoom_Editor_Options) and the room's facts
// (TRoom_Sheet_State) once and decides on the copies.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/date_time.h"

namespace zento {

// The settings and rights the room window reads.
struct TRoom_Editor_Options {
  int MOD_KIND = 1;          // 1 all nine outputs; 2 three-output controllers have three
  bool MON_IO = false;       // the grid shows the outputs in columns 2..10
  bool NORMAL_IO = false;    // the grid shows the outputs from column 14 on
  bool TEMP_SHOW = false;    // column 14 is the temperature
  bool PROT_SYNC = false;    // the PMS link is on
  bool PROT_LOCK = false;    // the PMS owns its rooms' tenants
  bool LOCK_RN = false;      // room numbers are locked
  bool MULTI_USER = false;   // operators log in with rights
  bool DELKEYENAB = false;   // keys may be erased (without operators)
  bool CONTR_YES = false;    // the hotel has key cards
  int INTER_TYPE = 0;        // above 1: the rooms have Internet accounts
  TDateTime R_TIME = 0;      // arrival time of day
  TDateTime L_TIME = 0;      // departure time of day
  bool Right_Edit_Room = true;   // right 3 (everything is allowed without operators)
  bool Right_Erase_Keys = true;  // right 41
  // The grid column that shows output n (index n - 1); 0 none.
  std::array<int, 9> IO_Columns{};
};

// What the window reads of the room when it opens.
struct TRoom_Sheet_State {
  bool Is_Virtual = false;
  bool Is_Rented = false;
  bool Pms_Enabled = false;
  bool Three_Outputs = false;     // the controller has three outputs
  bool Staff_Key = false;         // a staff member owns one of its key slots
  bool Parent_Rented = false;     // it belongs to a rented family room
  TDateTime HMERA_RENTED = 0;
  TDateTime HMERA_TO_FREE = 0;
};

// ===== the sheets

// The tabs of TabControl1.
enum TRoom_Tab : int {
  Tab_Facilities = 0,
  Tab_Wake_Up = 1,
  Tab_Automations = 2,
  Tab_Room_Data = 3,
  Tab_Other = 4,
  Tab_Maintenance = 5,
};
// The outputs of IO_Panel's pages 0..8: IO3, IO1, IO2, IO4..IO9; CopyTabSheet follows.
constexpr std::array<int, 9> Room_Page_Outputs{3, 1, 2, 4, 5, 6, 7, 8, 9};
constexpr int Room_Copy_Page = 9;
// The page of output 1..9; -1 for another number.
int Room_Page_Of_Output(int output);

struct TRoom_Initial_Sheet {
  int Tab = Tab_Facilities;
  int IO_Page = -1;  // -1: the page stays
  bool operator==(const TRoom_Initial_Sheet&) const = default;
};
// The sheet the window opens on for the clicked grid column; from_wake_up: the click came
// from the wake-up list.
TRoom_Initial_Sheet Room_Initial_Sheet(const TRoom_Editor_Options& options, int column, bool from_wake_up);

// Outputs 4..9 have sheets: MOD_KIND 1 always, 2 unless the controller has three outputs.
bool Room_Upper_Outputs_Enabled(int mod_kind, bool three_outputs);

// ===== the header

struct TRoom_Number_Limits {
  int Max_Digits = 4;
  int32_t Minimum = 1;
  int32_t Maximum = 9999;
  bool operator==(const TRoom_Number_Limits&) const = default;
};
// A family room takes up to 8 digits; the limits follow the flag as the window opened.
TRoom_Number_Limits Room_Number_Limits(bool is_virtual);

struct TRoom_Shown_Dates {
  TDateTime Arrival_Date = 0, Arrival_Time = 0;
  TDateTime Departure_Date = 0, Departure_Time = 0;
  bool operator==(const TRoom_Shown_Dates&) const = default;
};
// A rented room's dates (a date without its day shows the setting's time), an empty
// room's today with R_TIME and tomorrow with L_TIME.
TRoom_Shown_Dates Room_Shown_Dates(const TRoom_Sheet_State& room, const TRoom_Editor_Options& options, TDateTime today);

// The PMS link owns the room's tenant: PROT_SYNC and its PMS flag.
bool Room_Pms_Owned(const TRoom_Editor_Options& options, const TRoom_Sheet_State& room);
// The tenant's name and dates cannot be changed: PROT_SYNC, PROT_LOCK and the PMS flag, or
// a rented family room above it.
bool Room_Tenant_Locked(const TRoom_Editor_Options& options, const TRoom_Sheet_State& room);

struct TRoom_Tenant_Buttons {
  bool GI_Btn = false;   // check-in of an empty room
  bool GO_Btn = false;   // check-out of a rented one
  bool operator==(const TRoom_Tenant_Buttons&) const = default;
};
TRoom_Tenant_Buttons Room_Tenant_Buttons(const TRoom_Editor_Options& options, const TRoom_Sheet_State& room);

// ===== rights and keys

struct TRoom_Editor_Rights {
  bool Number_And_Letter = false;  // RoomEdit, Room_Letter; PMS_Enabled follows them
  bool Room_Sheets = false;        // Orofos_Edit, Copy2_To_Btn, CopyTabSheet, Temp_Panel,
                                   // Maintance_Panel, RoomStoixeiaPanel, the rule radios and
                                   // the Internet buttons
  bool Copy_Pms_Flag = false;      // Copy3_To_Btn
  bool Erase_Key = false;          // Erase_Key_Btn
  bool operator==(const TRoom_Editor_Rights&) const = default;
};
TRoom_Editor_Rights Room_Editor_Rights(const TRoom_Editor_Options& options);

struct TRoom_Key_Controls {
  bool Erase_Key_Shown = false;
  bool Erasing_Keys_Label = false;  // "erasing keys in staff rooms ... only by menu -> Staff"
  bool Customer_Locked = false;     // a staff member's name stays
  bool operator==(const TRoom_Key_Controls&) const = default;
};
TRoom_Key_Controls Room_Key_Controls(const TRoom_Editor_Options& options, bool staff_key);

// ===== Save

struct TRoom_Entries {
  int32_t AA = 0;            // the edited room
  int32_t Number = 0;
  char Letter = 0;           // 'A'..'F' or 0
  bool Wake_Up = false;      // MyCheckBox1
  bool Daily = false;        // MyCheckBox2
  TDateTime Wake_Date = 0;   // DateEdit1 (its day)
  TDateTime Wake_Time = 0;   // TimeEdit1 (its time of day)
  // The suite partner chosen in the window when it is not the room's twin now.
  std::optional<int32_t> New_Twin_AA;
  bool New_Twin_Rented = false;
  QString New_Twin_Number;   // its number text
};

enum class TRoom_Check {
  Passed,
  Database_Lost,    // rule 1: stays open
  Duplicate,        // rule 2: stays open, RoomEdit focused
  Past_Wake_Up,     // rule 3: stays open
  Ask_Suite,        // rule 4: the question on the "Room data" tab; Yes saves
};
struct TRoom_Check_Result {
  TRoom_Check Check = TRoom_Check::Passed;
  QString Text, Caption;
  int Flags = 0;    // the message box's flags: 16 error, 64 information, 36 Yes/No question
};
// A room of the list other than except_aa has this number and letter.
using TRoom_Number_Taken = std::function<bool(int32_t number, char letter, int32_t except_aa)>;
// The first rule of Save that fails, with its box in the language.
TRoom_Check_Result Check_Room_Entries(const TRoom_Entries& entries, bool database_connected,
                                      const TRoom_Number_Taken& taken, TDateTime now, int language);

// ===== texts

// The caption of tab 0..5.
QString Room_Tab_Caption(int tab, int language);
// PROTEL_STOP_PANEL's Label44 while the window closes for a workstation's change.
QString Room_Net_Sync_Text();
// The window's caption: "Room data" in the language.
QString Room_Window_Caption(int language);
// OkBtn and CloseBtn ("[Esc] " + the Close word), with their widths.
struct TRoom_Window_Buttons {
  QString Ok, Close;
  int Ok_Width = 105, Close_Width = 110;
};
TRoom_Window_Buttons Room_Window_Buttons(int language);
// Label2: the number and letter a room takes.
QString Room_Number_Hint(int language);

}  // namespace zento
