#pragma once
// Rules of the system settings window over plain values: the checks "Save" makes before
// anything is copied, and the copies of the lists and numbers whose stored form is not
// the control's (item indexes, kept bits, milliseconds).

#include <QString>

#include <array>
#include <cstdint>

namespace zento {

enum class TSettings_Page { General, Appearance, Other, Events_Window, Key_Coding, Pms_Lists, Room_Upgrade };
enum class TSettings_Focus { None, Pms_Date, First_Language };

struct TSettings_Save_Check {
  bool Ok = true;
  QString Text;
  QString Caption;
  TSettings_Page Page = TSettings_Page::General;
  TSettings_Focus Focus = TSettings_Focus::None;
};

// In order: the database connection, the PMS date while the PMS sync is on, the two
// event-log languages (both "DE" refused).
TSettings_Save_Check Check_Settings_Save(bool db_connected, bool pms_sync, bool pms_date_empty, bool first_language_de,
                                         bool second_language_de, int language);

QString Settings_Save_Caption(int language);   // "Save"
QString Settings_Close_Caption(int language);  // "Close"

// DIV_VAL shows as item value - 1 only for 1..4; EKS_DEL only below the item count;
// AUTO_ROW only for 0 or 1. -1: no selection.
int Div_Val_Item(int value);
int Eks_Del_Item(int value, int item_count);
int Auto_Row_Item(int value);
// Back from the lists: no selection keeps the stored value.
int Div_Val_Of(int item, int stored);
int Eks_Del_Of(int item, int stored);

// MUTESND keeps bits 5..7 and takes bits 0..4 from the five silence lists.
uint8_t Mutesnd_Of(uint8_t stored, const bool (&silenced)[5]);
// GS_SHOW takes bit n of each of the `count` items; the bits beyond them stay.
uint32_t Gs_Show_Of(uint32_t stored, uint32_t item_bits, int count);
// The seconds of the edits as the milliseconds the settings hold (THER_SECS, BAL_DEL).
int32_t Millis_Of_Seconds(int seconds);
// The running log-out countdown, lowered to a new AUTO_SECS when above it.
int Lowered_Countdown(int running, int auto_secs);

// With operators (MULTI_USER) switching them off, the code pushes and the upgrade need a
// logged-in administrator; without them anybody may.
bool Admin_Action_Allowed(bool multi_user, int32_t logged_user_aa, bool logged_user_admin);
constexpr char Access_Denied_Text[] = "Access denied.";

// The room grid's column layout that the two automation-column lists choose, with the
// text of the balloon that pictures it.
enum class TColumn_Layout { Alarms, Alarms_And_Outputs, Outputs };
TColumn_Layout Column_Layout_Of(bool mon_io, bool normal_io);
QString Column_Layout_Text(TColumn_Layout layout);
// The warning beside "Controllers Exists" while it says NO.
QString No_Controllers_Warning();
// The label under the PMS switch: red while the PMS link is on, as PMS guests then wait
// on hold for their rooms.
QString On_Hold_Label_Text();

// The switches of "Key Coding" that decide what a cleaner's DND press makes of a room.
struct TDnd_Switches {
  bool Mst_Clean = false;  // MST_CLEAN
  bool Ins_Blue = false;   // P_INS_BLUE
  bool Masr_Dis = false;   // P_MASR_DIS
  bool Masc_Yel = false;   // P_MASC_YEL
  bool Netc_Gre = false;   // P_NETC_GRE
  bool Netr_Dis = false;   // P_NETR_DIS
};
// The picture (of the grid's 6x6 clean-state list) of the state each switch leads to, in
// the switches' order above: the master cleaner's press, an inspected room, a simple
// master cleaner's press in an inspected room, his press elsewhere, a network-key
// cleaner's press, and his press in an inspected room.
std::array<int, 6> Dnd_State_Pictures(const TDnd_Switches& switches);

}  // namespace zento
