/*
 * Holds the decisions of the system settings window as functions over plain values, so they need
 * no control to run. Check_Settings_Save returns the first rule that is broken, together with the
 * page and the control to show. The Div_Val and Eks_Del functions work in pairs: one turns a
 * stored number into a list item or -1, the other turns the item back and falls back to the stored
 * number on -1, so a number the list cannot show survives a save. Dnd_State_Pictures is the one
 * that runs the real clean-state tables, on a settings object of its own.
 */
#include "admin/windows/form_settings_logic.h"

#include "admin/printout_rules/printout_table.h"
#include "core/events/language.h"
#include "core/settings.h"

namespace zento {

namespace {
constexpr int Lang_Database_Error = 2;  // "DATABASE ERROR"
}

TSettings_Save_Check Check_Settings_Save(bool db_connected, bool pms_sync, bool pms_date_empty, bool first_language_de,
                                         bool second_language_de, int language) {
  TSettings_Save_Check check;
  // Both refusals below the connection check share this caption; the connection check has its own.
  const QString error = Lang_Table_Of(language)[LANG_ERROR];
  if (!db_connected) {
    check.Ok = false;
    check.Text = QStringLiteral("Database connection lost.\nPlease try later.");
    check.Caption = Lang_Table_Of(language)[Lang_Database_Error];
    return check;
  }
  // An empty date is accepted while the sync is off. When the date and the languages are both
  // wrong, only the date is reported, as this branch returns first.
  if (pms_sync && pms_date_empty) {
    check.Ok = false;
    // Its Greek wording is not known here: the English text in every language.
    check.Text = QStringLiteral("You can't leave the \"PMS Date\" empty");
    check.Caption = error;
    check.Page = TSettings_Page::Pms_Lists;
    check.Focus = TSettings_Focus::Pms_Date;
    return check;
  }
  // No return is needed in this last check: the shared return below hands back the filled result,
  // or the default one with Ok true.
  if (first_language_de && second_language_de) {
    check.Ok = false;
    check.Text = QStringLiteral("1st and 2nd events storing language should be different");
    check.Caption = error;
    check.Page = TSettings_Page::Appearance;
    check.Focus = TSettings_Focus::First_Language;
  }
  return check;
}

QString Settings_Save_Caption(int language) { return Printout_Text(language, "Save", "Αποθήκευση", "Speichern"); }
QString Settings_Close_Caption(int language) { return Printout_Text(language, "Close", "Κλείσιμο", "Schliessen"); }

// A stored 3 selects item 2, and Div_Val_Of(2, 3) gives 3 again. A stored 7 gives -1, and
// Div_Val_Of(-1, 7) keeps the 7.
int Div_Val_Item(int value) { return value >= 1 && value <= 4 ? value - 1 : -1; }
int Eks_Del_Item(int value, int item_count) { return value >= 0 && value < item_count ? value : -1; }
int Auto_Row_Item(int value) { return value == 0 || value == 1 ? value : -1; }
int Div_Val_Of(int item, int stored) { return item < 0 ? stored : item + 1; }
int Eks_Del_Of(int item, int stored) { return item < 0 ? stored : item; }

uint8_t Mutesnd_Of(uint8_t stored, const bool (&silenced)[5]) {
  // The low five bits start at zero, so a list that is no longer silenced loses its bit. With 0xFF
  // stored and only silenced[1] set, the result is 0xE2.
  uint8_t out = stored & 0xE0;
  for (int bit = 0; bit < 5; ++bit)
    if (silenced[bit]) out |= static_cast<uint8_t>(1u << bit);
  return out;
}

uint32_t Gs_Show_Of(uint32_t stored, uint32_t item_bits, int count) {
  if (count <= 0) return stored;
  // Shifting a 32-bit value by 32 is undefined, hence the separate full mask. With count 3 the
  // mask is 7, so stored 0x0D and items 0x02 give 0x08 | 0x02 = 0x0A.
  const uint32_t mask = count >= 32 ? 0xFFFFFFFFu : ((1u << count) - 1u);
  return (stored & ~mask) | (item_bits & mask);
}

int32_t Millis_Of_Seconds(int seconds) { return static_cast<int32_t>(seconds) * 1000; }

int Lowered_Countdown(int running, int auto_secs) { return running > auto_secs ? auto_secs : running; }

bool Admin_Action_Allowed(bool multi_user, int32_t logged_user_aa, bool logged_user_admin) {
  // With operators on, user number 0 is refused even if the administrator flag is set.
  return !multi_user || (logged_user_aa != 0 && logged_user_admin);
}

TColumn_Layout Column_Layout_Of(bool mon_io, bool normal_io) {
  // The first switch wins: with both on, the outputs replace the alarm columns.
  if (mon_io) return TColumn_Layout::Outputs;
  return normal_io ? TColumn_Layout::Alarms_And_Outputs : TColumn_Layout::Alarms;
}

QString Column_Layout_Text(TColumn_Layout layout) {
  switch (layout) {
    case TColumn_Layout::Outputs: return QStringLiteral("<b>Automation cols</b> in place of the alarm columns");
    case TColumn_Layout::Alarms_And_Outputs:
      return QStringLiteral("Alarm columns, with the <b>automation cols</b> on their right");
    // Leaves the switch for the shared return at the end, which thereby also covers a value
    // outside the enum.
    case TColumn_Layout::Alarms: break;
  }
  return QStringLiteral("Alarm columns only, <u>no automation cols</u>");
}

QString No_Controllers_Warning() {
  return QStringLiteral("<font color=\"red\"><b>No room controllers:</b></font> nothing is sent to the rooms");
}

QString On_Hold_Label_Text() {
  return QStringLiteral("PMS guests wait on hold and move into their room as soon as it becomes Clean+Checked");
}

std::array<int, 6> Dnd_State_Pictures(const TDnd_Switches& switches) {
  // The grid draws the clean states through the tables these switches compute.
  TSettings tables;
  // The switches go into a local object, so the live settings keep their tables while the window
  // is only previewing. They must be set before the compute call, which reads them.
  tables.P_MASC_YEL = switches.Masc_Yel;
  tables.P_NETC_GRE = switches.Netc_Gre;
  tables.P_INS_BLUE = switches.Ins_Blue;
  Compute_Clean_State_Tables(tables);
  auto picture = [&](int status) { return static_cast<int>(tables.Clean_Status_Image[static_cast<size_t>(status)]); };
  constexpr int Inspected = 6;
  const int master = picture(tables.Cleaner_Clean_Status[0]);
  const int network = picture(tables.Cleaner_Clean_Status[1]);
  const int inspected = picture(Inspected);
  // The second, fourth and fifth pictures follow their switches through the tables alone. The
  // other three choose here: a switch that is on gives the inspected picture, one that is off
  // gives the cleaner's own.
  return {switches.Mst_Clean ? inspected : master, inspected, switches.Masr_Dis ? inspected : master, master, network,
          switches.Netr_Dis ? inspected : network};
}

}  // namespace zento
