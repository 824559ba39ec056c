#pragma once
// The rules of the two device editors (the automation controller's and the other special
// devices') over plain values, shared by the station's editors and the workstation's:
// the output pages and the outputs they show, the first page a click opens, the pages
// the module type enables, the kind each rule radio stands for and the kinds an editor
// converts, the enable rules of an output page, the output-name save rule, the candidate
// rooms of the associated-room lists, the alarm-disable bits, the header checks and the
// editors' texts. QtCore only; no station model.

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace zento {

// ===== pages and outputs

// Pages 1..9 show OUT1..OUT9; page 10 is "Other".
constexpr int Device_Output_Slots = 9;
constexpr int Device_Other_Page = 10;

// The output a page shows: OUT1 is IO3, OUT2 IO1, OUT3 IO2, OUT4..OUT9 IO4..IO9.
int IO_Of_Slot(int slot);
// The page of an output (the inverse).
int Slot_Of_IO(int io);

// The kind-9 spin shows the output a rule follows as its OUT number: IO1 -> 2, IO2 -> 3,
// IO3 -> 1, other values unchanged; the save maps back.
int Out_Spin_Of_Pre_Exec(int pre_exec);
int Pre_Exec_Of_Out_Spin(int out);

// OUT4..OUT9 by MOD_KIND: 1 (NetPort only) enabled, 2 (mixed) enabled for a module that is
// not the three-output XPort, any other value disabled. OUT1..OUT3 always.
bool Output_Page_Enabled(int slot, int mod_kind, bool xport_module);

enum class TDevice_Editor { Automation, Special };

struct TFirst_Page_Facts {
  bool MON_IO = false;
  bool NORMAL_IO = false;
  bool TEMP_SHOW = false;
  // The special-devices grid's columns of OUT1..OUT9 (0 not shown).
  std::array<int, Device_Output_Slots> Out_Columns{};
};
// The page an editor opens on for the clicked grid column; `current` when none matches.
int First_Page(const TFirst_Page_Facts& facts, int col, TDevice_Editor editor, int current);

// ===== rule radios

// The automation controller's radios of an output page.
enum TAutomation_Radio : int {
  Auto_Manual = 0,
  Auto_Time_Switch,
  Auto_Thermostat,
  Auto_Valve,        // kind 4: open while any associated room is rented
  Auto_Key,
  Auto_Inputs,
  Auto_Magnet,       // kind 7 (and a stored 2)
  Auto_Room_Alarms,  // kind 8
  Auto_Room_Output,  // kind 9
  Automation_Radio_Count
};
// The radio checked for a stored kind: the manual radio for a kind above 9 (every opening
// checks it first) and the kind-7 radio for a 2.
int Automation_Radio_Of_Kind(int kind);
uint8_t Automation_Kind_Of_Radio(int radio);

// The special device editor's radios are its kinds 0..6; a stored 7, 8 or 9 (or any other
// value) shows as manual.
int Special_Radio_Of_Kind(int kind);
inline uint8_t Special_Kind_Of_Radio(int radio) { return static_cast<uint8_t>(radio >= 0 && radio <= 6 ? radio : 0); }
// Parking devices and hotel doors have no kind-4 radio (and no "πελάτη" after it).
bool Special_Activation_Shown(int device_kind);

// A stored kind that the editor saves as another (the log says so once per output).
bool Automation_Kind_Converted(int stored);
bool Special_Kind_Converted(int stored);

QString Automation_Radio_Caption(int radio, int language);
QString Special_Radio_Caption(int radio, int language);

// ===== enable rules of an automation controller's output page

struct TAutomation_Page_State {
  bool Right = false;          // command id 7
  bool Page_Enabled = true;
  int Radio = Auto_Manual;     // the checked kind radio
  bool Customer_Exit = false;  // the kind-7 checks
  bool Magnet_Trap = false;
  bool Asterisk = false;       // "(*)"
};
struct TAutomation_Enables {
  bool Switch_Movable = false;
  bool Radios = false;
  bool Time_Switch = false;
  bool Magnet_Group = false;   // the two kind-7 checks and "or"
  bool Magnet_Time = false;    // the kind-7 time label and seconds spin
  bool Prepay_Toggle = false;
  bool Key_Group = false;      // the group and Internal
  bool Asterisk = false;
  bool External = false;
  bool Key_Delay = false;      // its label and the timer-effective toggle
  bool Pre_Wait = false;
  bool Inputs = false;
  bool Thermostat = false;
  bool Alarms = false;
  bool Out_Spin = false;
  bool Room_List = false;      // with its title
  bool List_Buttons = false;
  bool operator==(const TAutomation_Enables&) const = default;
};
TAutomation_Enables Automation_Enables(const TAutomation_Page_State& state);

// The six counter labels: the count while the kind-8 radio is checked, else "-".
QString Multi_Counter_Text(bool alarms_radio, int32_t count);

// ===== enable rules of another special device's output page

struct TSpecial_Page_State {
  bool Right = false;          // command id 5
  bool Page_Enabled = true;
  int Radio = 0;
};
struct TSpecial_Enables {
  bool Switch_Movable = false;
  bool Radios = false;
  bool Time_Switch = false;
  bool Open_For = false;       // kind 2
  bool Thermostat = false;     // with "not if open", "Door", "AC switch"
  bool Activation = false;     // the kind-4 toggle and "πελάτη"
  bool Key_Group = false;
  bool Inputs = false;
  bool Key_Delay = false;
  bool operator==(const TSpecial_Enables&) const = default;
};
TSpecial_Enables Special_Enables(const TSpecial_Page_State& state);

// ===== an output page's values and the stored rule

// The rule fields of one output an editor reads and writes (the IOS_SLAVE columns).
struct TDevice_Output_Fields {
  uint8_t IO_KIND = 0;
  double IO_OPEN_AT = 0, IO_CLOSE_AT = 0;  // TDateTime, the time of day used
  uint8_t IO_MAG_KIND = 0;
  int32_t IO_OPEN_MINUTES = 0;             // seconds
  int32_t IO_PREPAY_ACTIVE = 0;
  uint8_t IO_THERMO_KIND = 0;
  int32_t IO_THERMO_LIMIT = 0;             // tenths of a degree
  uint8_t IO_KEY_KIND = 0;
  bool IO_ASTERISK_FLAG = false;
  int32_t IO_KEY_DELAY = 0;
  uint8_t IO_TIMER_EFFECTIVE = 0;
  uint8_t IO_AMEA_FLAG = 0;
  int32_t IO_PRE_WAIT = 0;
  int32_t IO_MULTI_FLAG = 0;
  int32_t IO_PRE_EXEC = 0;
  bool IO_STOP_BY_DOOR = false, IO_STOP_BY_BALKON = false;
  bool operator==(const TDevice_Output_Fields&) const = default;
};

// One output page as the window holds it.
struct TDevice_Page {
  int Radio = 0;                       // the automation radio, or the special device's kind
  double Open_At = 0, Close_At = 0;
  bool Customer_Exit = false, Magnet_Trap = false;  // automation, kind 7
  int Open_Seconds = 0;
  int Prepay_Active = 0;               // the kind-7 / kind-4 toggle
  bool Heating = true;
  double Limit = 0;                    // degrees
  bool Door = false, Ac_Switch = false;  // special device, kind 3
  bool Internal = false, External = false, Asterisk = false;
  int Key_Delay = 0;
  int Timer_Effective = 0;
  std::array<bool, 4> Inputs{};        // general, fire, break-in, bath
  int Pre_Wait = 0;
  std::array<bool, 6> Alarms{};        // general, fire, break-in, bath, balcony, high temperature
  int Out_Spin = 1;                    // kind 9: the OUT number followed
  bool operator==(const TDevice_Page&) const = default;
};

// The page as an editor opens on the stored rule.
TDevice_Page Page_Of_Fields(const TDevice_Output_Fields& fields, TDevice_Editor editor);
// The rule a save writes from the page; the fields the editor does not show keep their
// stored values.
TDevice_Output_Fields Fields_Of_Page(const TDevice_Page& page, const TDevice_Output_Fields& stored,
                                     TDevice_Editor editor);

// ===== output names

// The default caption of a page's label and tab: "OUT" + slot.
QString Slot_Caption(int slot);
// A page's caption while its name edit holds `name`.
QString Page_Caption_Of_Name(const QString& name, int slot);

enum class TName_Save { Keep, Store, Delete };
// What a save does with the name typed for a slot (trimmed first): a text other than the
// slot's default caption is stored; an empty one, or the default, deletes a name the slot
// had at opening and otherwise leaves nothing to do.
TName_Save Output_Name_Save(bool stored_at_open, const QString& typed, int slot);

// ===== associated rooms

// Records of kinds 1 (card encoders), 2 (automation controllers) and -1 are never listed.
bool Associated_Room_Candidate(int kind);
// A room's item is its number text; a special device's its description, or its kind word,
// a blank and its number text.
QString Associated_Room_Text(int kind, const QString& title, const QString& description, const QString& kind_word);

// ===== the alarm-disable flags

// SET_FLAGS bits 1..4: fire 2, bath 4, break-in 8, balcony 16, in the order of the four
// lists of page "Other".
constexpr std::array<int32_t, 4> Alarm_Disable_Bits{2, 4, 8, 16};
std::array<bool, 4> Alarm_Disables_Of_Flags(int32_t set_flags);
// The flags with bits 1..4 from the lists, the other bits kept.
int32_t Flags_With_Alarm_Disables(int32_t set_flags, const std::array<bool, 4>& disabled);

// ===== header

// The letter edit shows "A".."F" and nothing for any other stored letter.
QString Letter_Text(uint8_t letter);
// The stored letter of the edit: its first character when it is "A".."F", else 0.
uint8_t Letter_Of_Text(const QString& text);
// The description: the apostrophe and the double quote are refused as they are typed.
bool Description_Char_Refused(QChar c);
// The description as stored: blanks trimmed, at most 30 characters.
QString Stored_Description(const QString& text);
// The number and letter edits take changes with the editor's right and LOCK_RN off.
inline bool Number_Editable(bool right, bool lock_rn) { return right && !lock_rn; }
// The number or letter changed: the rename event is written.
inline bool Header_Renamed(int32_t old_number, uint8_t old_letter, int32_t number, uint8_t letter) {
  return old_number != number || old_letter != letter;
}
// The stored temperature offset (rounded to 2 decimals).
double Stored_Temp_Offset(double value);

// ===== the save checks

// The message box's icon flags.
constexpr int Msg_Error_Icon = 16;
constexpr int Msg_Warning_Icon = 48;
constexpr int Msg_Info_Icon = 64;

enum class TDevice_Check { Ok, Database_Lost, Duplicate };
struct TDevice_Save_Check {
  TDevice_Check Check = TDevice_Check::Ok;
  QString Text, Caption;
  int Flags = 0;
  bool Focus_Number = false;  // the number edit takes the focus
};
// The checks before a save: the database connected, then the number and letter unused by
// any other record. The editors show the boxes with the information icon, the card
// encoder's with the error icon.
TDevice_Save_Check Device_Save_Check(bool database_connected, bool number_taken, int language, int icon);

// ===== texts

QString Old_Number_Prefix(int language);
QString Device_Database_Lost_Text(int language);
QString Device_Database_Error_Caption(int language);
QString Number_Exists_Text(int language);
QString Device_Error_Caption(int language);
QString Automation_No_Answer_Text(int language);
QString Special_No_Answer_Text(int language);
// The network-sync panel.
QString Sync_Close_Text(TDevice_Editor editor);
QString Old_Value_Hint(int language);
QString Device_Type_Text(int device_kind);  // "Parking", "Main Door", "Access1".."Access4", "Shop"
QString Other_Page_Caption(TDevice_Editor editor, int language);
QString Save_Caption(int language);
QString Close_Caption(int language);
// The automation editor's "[Esc] " Close caption and its button widths (Save, Close).
QString Automation_Close_Caption(int language);
struct TButton_Widths {
  int Save = 105;
  int Close = 110;
};
TButton_Widths Automation_Button_Widths(int language);
// The info label: "ver:" + firmware (automation) or "ver: " (special), "IP: ", "MAC: ".
QString Device_Info_Text(TDevice_Editor editor, const QString& firmware, const QString& ip, const QString& mac);
// The card encoder editor's info label: "IP: " + address + "\r" + "MAC: " + mac.
QString Encoder_Info_Text(const QString& ip, const QString& mac);
// "NO" / "YES" of the alarm-disable lists.
QString No_Text(int language);
QString Yes_Text(int language);
// The tab colours (TColor, blue in the high byte).
constexpr int32_t Device_Tab_Active_Colour = 0 | (128 << 8) | (255 << 16);
constexpr int32_t Device_Tab_Inactive_Colour = 228 | (225 << 8) | (242 << 16);
// The toggle labels: "[ <b>" + text + "</b> ]".
QString Prepay_Toggle_Text(int value, int language);
QString Timer_Effective_Toggle_Text(int value, int language);
// The kind-7 time label by IO_PREPAY_ACTIVE.
QString Magnet_Time_Text(int prepay_active, int language);
// The special device's kind-4 toggle: "[ <u><b>" + text + "</b></u> ]".
QString Presence_Toggle_Text(int value, int language);
// "Disabled at rented rooms" (DISBALKO, DISRADAR).
QString Disabled_Rented_Hint();

}  // namespace zento
