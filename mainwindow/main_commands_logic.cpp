/*
 * Decides what the main window's commands need and show, as plain functions that take all their
 * input as arguments and touch no widget. The texts are three-language constants picked by the
 * caller's language number. For the settings dialog the calls have an order: Keep_Settings takes a
 * snapshot before it opens and another after it closes, Note_Fias_Settings may update the first in
 * between, and Plan_Settings_Apply compares the two and returns flags that the caller carries out.
 */
#include "mainwindow/main_commands_logic.h"

#include "core/language.h"

namespace zento {

namespace {

const TLang_Triple Main_Commands_New_Device{"new device", "νέα συσκευή", "neues Geraet"};
const TLang_Triple Main_Commands_New_Devices{"new devices", "νέες συσκευές", "neue Geraete"};
const TLang_Triple Main_Commands_New_Devices_List{"List of new devices", "Λίστα νέων συσκευών",
                                                  "Liste der neuen Geraete"};
const TLang_Triple Main_Commands_Configure_Hint{"Settings", "Ρυθμίσεις", "Einstellungen"};
const TLang_Triple Main_Commands_Tcp_Port_Caption{"CHANGE of TCP PORT", "ΑΛΛΑΓΗ ΘΥΡΑ ΕΠΙΚΟΙΝΩΝΙΑΣ",
                                                  "CHANGE von TCP-Port"};

const TLang_Triple Main_Commands_Book_Hint{"Event log", "Βιβλίο συμβάντων", "Ereignisprotokoll"};
const TLang_Triple Main_Commands_Network_Hint{"Network setup", "Ρυθμίσεις δικτύου", "Netzwerkeinrichtung"};
const TLang_Triple Main_Commands_Printouts_Hint{"Printouts", "Εκτυπώσεις", "Ausdrucke"};
const TLang_Triple Main_Commands_Staff_List{"Staff", "Προσωπικό", "Personal"};
const TLang_Triple Main_Commands_Users{"Operators", "Χειριστές", "Benutzer"};
const TLang_Triple Main_Commands_About{"About", "Πληροφορίες", "Info"};

// Compares the two address flags and leaves the port number out, so a caller for which the port
// matters has to compare it as well.
bool Main_Commands_Options_Differ(const TPort_Setting& a, const TPort_Setting& b) {
  return a.Exclusive_Addr != b.Exclusive_Addr || a.Reuse_Addr != b.Reuse_Addr;
}

}  // namespace

std::optional<int> Main_Command_Right(TMain_Command command) {
  switch (command) {
    case TMain_Command::New_Rooms:
    case TMain_Command::Configure:
    case TMain_Command::Encoder_Setup: return 8;
    case TMain_Command::Book: return 16;
    case TMain_Command::Network_Setup: return 9;
    case TMain_Command::Staff_List: return 18;
    case TMain_Command::Users: return 29;
    case TMain_Command::Terminals:
    case TMain_Command::Printouts:
    case TMain_Command::About: return std::nullopt;
  }
  // With no default above, a compiler that checks enum switches can point out a command added
  // without a case here.
  return std::nullopt;
}

bool Main_Command_Is_Modal(TMain_Command command) {
  switch (command) {
    case TMain_Command::New_Rooms:
    case TMain_Command::Configure:
    case TMain_Command::Book:
    case TMain_Command::Network_Setup:
    case TMain_Command::Staff_List:
    case TMain_Command::Users: return true;
    // A command added to the enum counts as not modal until it is listed above.
    default: return false;
  }
}

QString Command_Text(TCommand_Text text, int language) {
  switch (text) {
    case TCommand_Text::Book_Hint: return Text_Of_Language(Main_Commands_Book_Hint, language);
    case TCommand_Text::Network_Setup_Hint: return Text_Of_Language(Main_Commands_Network_Hint, language);
    case TCommand_Text::Printouts_Hint: return Text_Of_Language(Main_Commands_Printouts_Hint, language);
    case TCommand_Text::Staff_List: return Text_Of_Language(Main_Commands_Staff_List, language);
    case TCommand_Text::Users: return Text_Of_Language(Main_Commands_Users, language);
    case TCommand_Text::About: return Text_Of_Language(Main_Commands_About, language);
  }
  return {};
}

QString New_Devices_Hint(int count, int language) {
  if (count <= 0) return {};
  // With the English texts, a count of 1 gives "1 new device|List of new devices" and a count of 3
  // gives "3 new devices|List of new devices".
  const QString amount = count == 1 ? QStringLiteral("1 ") + Text_Of_Language(Main_Commands_New_Device, language)
                                    : QString::number(count) + QLatin1Char(' ') +
                                          Text_Of_Language(Main_Commands_New_Devices, language);
  return amount + QLatin1Char('|') + Text_Of_Language(Main_Commands_New_Devices_List, language);
}

TNew_Devices_Result_Steps New_Devices_Result_Steps(const TNew_Rooms_Result& result) {
  TNew_Devices_Result_Steps steps;
  // The three flags are set independently: a device saved before the list ran empty sets all of
  // them, a room saved with any other code sets just this one.
  steps.resort_and_rebuild_rows = result.Rooms_Saved || result.Devices_Saved;
  steps.room_count_labels = result.Code == New_Rooms_List_Emptied;
  steps.special_rows_and_key_buttons = result.Devices_Saved;
  return steps;
}

std::optional<int> Language_Item_Change(int tag, int active_language) {
  if (tag < 0 || tag > 2 || tag == active_language) return std::nullopt;
  return tag;
}

// Each field that Plan_Settings_Apply compares must be copied here. One left out would hold its
// default in both snapshots, and its change would go unnoticed. The debug flag and level come in
// as separate arguments.
TKept_Settings Keep_Settings(const TSettings& settings, bool fc_debug, int fc_debug_level) {
  TKept_Settings kept;
  kept.CLI_PORT = settings.CLI_PORT;
  kept.P_INS_BLUE = settings.P_INS_BLUE;
  kept.MON_IO = settings.MON_IO;
  kept.NORMAL_IO = settings.NORMAL_IO;
  kept.MOD_KIND = settings.MOD_KIND;
  kept.P_SHOW = settings.P_SHOW;
  kept.B_TIME_Ms = settings.B_TIME_Ms;
  kept.PROT_SYNC = settings.PROT_SYNC;
  kept.FIAS_PORT = settings.FIAS_PORT;
  kept.FIAS_IP = settings.FIAS_IP;
  kept.FIAS_CKEYS = settings.FIAS_CKEYS;
  kept.FIAS_DIRTY = settings.FIAS_DIRTY;
  kept.FIAS_DISTU = settings.FIAS_DISTU;
  kept.FC_Debug = fc_debug;
  kept.FC_Debug_Level = fc_debug_level;
  kept.MULTI_USER = settings.MULTI_USER;
  kept.PU_GSSHOW = settings.PU_GSSHOW;
  kept.UDP_PORT = settings.UDP_PORT;
  kept.GPI_PORT = settings.GPI_PORT;
  return kept;
}

// Copies the same six fields that choose the client step in Plan_Settings_Apply. If PROT_SYNC was
// off before and is on now, the plan then yields None instead of Create. The other kept fields
// stay as they were, so their changes are still found.
void Note_Fias_Settings(TKept_Settings& kept, const TSettings& settings) {
  kept.PROT_SYNC = settings.PROT_SYNC;
  kept.FIAS_PORT = settings.FIAS_PORT;
  kept.FIAS_IP = settings.FIAS_IP;
  kept.FIAS_CKEYS = settings.FIAS_CKEYS;
  kept.FIAS_DIRTY = settings.FIAS_DIRTY;
  kept.FIAS_DISTU = settings.FIAS_DISTU;
}

TSettings_Apply_Plan Plan_Settings_Apply(const TKept_Settings& before, const TKept_Settings& after,
                                         const TSettings& now, const TSettings_Apply_Facts& facts) {
  TSettings_Apply_Plan plan;
  // Without OK these members keep their defaults, false or None, so nothing is saved or repainted
  // on their account.
  if (facts.ok) {
    plan.save = true;
    plan.repaint_name_column = before.P_SHOW != after.P_SHOW;
    // Checked against the grid as it stands, not against the earlier snapshot: 15 columns belong
    // to TEMP_SHOW on and 14 to off, so a grid of 15 with TEMP_SHOW off disagrees.
    const bool columns_disagree = now.TEMP_SHOW ? facts.room_grid_columns != 15 : facts.room_grid_columns != 14;
    // While MON_IO is on the column count is left alone, even if it disagrees.
    if (columns_disagree && !now.MON_IO) {
      plan.set_column_counts = true;
      plan.repaint_io_columns = now.NORMAL_IO;
    }
    plan.lay_out_grids =
        before.MON_IO != after.MON_IO || before.NORMAL_IO != after.NORMAL_IO || before.MOD_KIND != after.MOD_KIND;
    plan.repaint_clean_column = before.P_INS_BLUE != after.P_INS_BLUE;
    plan.daily_timer = before.B_TIME_Ms != after.B_TIME_Ms;
    // The order of the tests matters: link off gives Free, even if it was off before too; newly on
    // gives Create; only a link that was on and stays on is checked for changed details, which
    // give Recreate.
    if (!after.PROT_SYNC) {
      plan.fias_client = TFias_Client_Step::Free;
    } else if (!before.PROT_SYNC) {
      plan.fias_client = TFias_Client_Step::Create;
    } else if (before.FIAS_PORT != after.FIAS_PORT || before.FIAS_IP != after.FIAS_IP ||
               before.FIAS_CKEYS != after.FIAS_CKEYS || before.FIAS_DIRTY != after.FIAS_DIRTY ||
               before.FIAS_DISTU != after.FIAS_DISTU) {
      plan.fias_client = TFias_Client_Step::Recreate;
    }
    // A switch of MULTI_USER takes precedence over a change of PU_GSSHOW made in the same dialog.
    // With MULTI_USER off before and after, PU_GSSHOW has no effect here.
    if (before.MULTI_USER != after.MULTI_USER) {
      plan.login_mode = after.MULTI_USER ? TLogin_Mode_Step::Log_Out : TLogin_Mode_Step::Master_Operator;
    } else if (after.MULTI_USER && before.PU_GSSHOW != after.PU_GSSHOW) {
      plan.login_mode = after.PU_GSSHOW ? TLogin_Mode_Step::Own_Events_Filter : TLogin_Mode_Step::Common_Events_Filter;
    }
  }
  // From here on the dialog's result does not matter. This test compares with the listening socket
  // itself, so it can ask for a reopen even when both snapshots are equal.
  plan.reopen_room_server = now.TCP_PORT.Port != facts.room_server.Port ||
                            Main_Commands_Options_Differ(now.TCP_PORT, facts.room_server);
  // For this port and the next one the address options alone count; a different port number does
  // not set the flag.
  plan.reopen_discovery = Main_Commands_Options_Differ(before.UDP_PORT, after.UDP_PORT);
  plan.reopen_gpio = Main_Commands_Options_Differ(before.GPI_PORT, after.GPI_PORT);
  plan.reopen_workstation_server =
      facts.workstation_server && (before.CLI_PORT.Port != after.CLI_PORT.Port ||
                                   Main_Commands_Options_Differ(before.CLI_PORT, after.CLI_PORT));
  plan.fc_debug_levels = before.FC_Debug != after.FC_Debug || before.FC_Debug_Level != after.FC_Debug_Level;
  // This flag and the next follow the present setting rather than a change, so they are set at
  // each close while the setting is off.
  plan.close_ifc_db = !now.DO_FC;
  plan.free_queued_mails = !now.EMAIL_HAS;
  plan.rebuild_rows = facts.room_list_changed;
  return plan;
}

QString Tcp_Port_Change_Caption(int language) { return Text_Of_Language(Main_Commands_Tcp_Port_Caption, language); }

bool Settings_Dialog_Over_Header_Cell(bool room_grid_visible, int room_grid_rows) {
  return room_grid_visible && room_grid_rows >= 2;
}

QString Configure_Button_Hint(int language) { return Text_Of_Language(Main_Commands_Configure_Hint, language); }

}  // namespace zento
