/*
 * Decides what the room window shows, allows and accepts, from values the caller passes in;
 * nothing is stored between calls. Opening the window draws on the sheet, header, rights and key
 * rules, and saving goes through Check_Room_Entries, which stops at the first rule that fails.
 * Dates are day counts with the time as a fraction, and texts are picked by language number from
 * English, Greek and German.
 */
#include "roomwindows/room_editor_rules.h"

#include <cmath>

#include "core/language.h"

namespace zento {

namespace {

constexpr int Error_Icon = 16;
constexpr int Information_Icon = 64;
constexpr int Yes_No_Question = 36;

// Drops the time of day: 46372.75 becomes 46372.
TDateTime Day_Of(TDateTime value) { return std::trunc(value); }
// The absolute value keeps the time positive for dates before day zero too: -1.25 gives 0.25.
TDateTime Time_Of_Day(TDateTime value) { return std::fabs(value - std::trunc(value)); }

}  // namespace

// ===== the sheets

int Room_Page_Of_Output(int output) {
  // Searches the page order, which is not the number order: output 3 is page 0, output 1 is page 1
  // and output 4 is page 3.
  for (int page = 0; page < static_cast<int>(Room_Page_Outputs.size()); ++page)
    if (Room_Page_Outputs[static_cast<std::size_t>(page)] == output) return page;
  return -1;
}

// The order of the tests matters. Columns 7 and 13 win under any settings, the output columns come
// next, and from_wake_up counts only when none of these has matched.
TRoom_Initial_Sheet Room_Initial_Sheet(const TRoom_Editor_Options& options, int column, bool from_wake_up) {
  if (column == 7) return {Tab_Maintenance, -1};
  if (column == 13) return {Tab_Automations, -1};
  if (options.MON_IO && column >= 2 && column <= 10) {
    // Columns 2..10 show the pages in their order (7 is the faults column, above).
    return {Tab_Automations, column - 2};
  }
  if (!options.MON_IO && options.NORMAL_IO && column >= 14) {
    // Tested before the outputs, because column 14 belongs to the temperature when that is shown.
    if (options.TEMP_SHOW && column == 14) return {Tab_Other, -1};
    // An output without a column holds 0 and cannot match here, where column is at least 14. If
    // output 3 sits in column 16, a click there opens page 0.
    for (int output = 1; output <= 9; ++output)
      if (options.IO_Columns[static_cast<std::size_t>(output - 1)] == column)
        return {Tab_Automations, Room_Page_Of_Output(output)};
    // A column that belongs to no output still opens the tab, with the page left as it was.
    return {Tab_Automations, -1};
  }
  if (from_wake_up) return {Tab_Wake_Up, -1};
  return {Tab_Facilities, -1};
}

// For kind 2 the controller decides; kinds other than 1 and 2 never have the upper outputs.
bool Room_Upper_Outputs_Enabled(int mod_kind, bool three_outputs) {
  if (mod_kind == 1) return true;
  if (mod_kind == 2) return !three_outputs;
  return false;
}

// ===== the header

TRoom_Number_Limits Room_Number_Limits(bool is_virtual) {
  if (is_virtual) return {8, 1, 99999999};
  return {4, 1, 9999};
}

TRoom_Shown_Dates Room_Shown_Dates(const TRoom_Sheet_State& room, const TRoom_Editor_Options& options, TDateTime today) {
  TRoom_Shown_Dates dates;
  if (!room.Is_Rented) {
    // The stored dates are ignored for an empty room. The day is cut from today before 1 is added,
    // so the departure is a whole day whatever the hour.
    dates.Arrival_Date = Day_Of(today);
    dates.Arrival_Time = Time_Of_Day(options.R_TIME);
    dates.Departure_Date = Day_Of(today) + 1;
    dates.Departure_Time = Time_Of_Day(options.L_TIME);
    return dates;
  }
  // Splits a stored value into day and time. A value with no day takes its time from the setting:
  // 0.5 gives date 0 and the time of R_TIME or L_TIME, while 46372.64 gives 46372 and 0.64.
  const auto shown = [](TDateTime value, TDateTime setting, TDateTime& date, TDateTime& time) {
    date = Day_Of(value);
    time = date == 0 ? Time_Of_Day(setting) : Time_Of_Day(value);
  };
  shown(room.HMERA_RENTED, options.R_TIME, dates.Arrival_Date, dates.Arrival_Time);
  shown(room.HMERA_TO_FREE, options.L_TIME, dates.Departure_Date, dates.Departure_Time);
  return dates;
}

bool Room_Pms_Owned(const TRoom_Editor_Options& options, const TRoom_Sheet_State& room) {
  return options.PROT_SYNC && room.Pms_Enabled;
}

bool Room_Tenant_Locked(const TRoom_Editor_Options& options, const TRoom_Sheet_State& room) {
  // Stricter than Room_Pms_Owned, as PROT_LOCK must be on too, but a rented parent locks the
  // tenant even without the PMS.
  return (options.PROT_SYNC && options.PROT_LOCK && room.Pms_Enabled) || room.Parent_Rented;
}

TRoom_Tenant_Buttons Room_Tenant_Buttons(const TRoom_Editor_Options& options, const TRoom_Sheet_State& room) {
  // Neither button shows for a tenant the PMS owns; otherwise exactly one does.
  if (Room_Pms_Owned(options, room)) return {};
  return {!room.Is_Rented, room.Is_Rented};
}

// ===== rights and keys

TRoom_Editor_Rights Room_Editor_Rights(const TRoom_Editor_Options& options) {
  TRoom_Editor_Rights rights;
  const bool allowed = options.Right_Edit_Room;
  rights.Number_And_Letter = allowed && !options.LOCK_RN;
  rights.Room_Sheets = allowed;
  rights.Copy_Pms_Flag = rights.Number_And_Letter && allowed;
  // With operators either right is enough and DELKEYENAB is ignored; without them DELKEYENAB alone
  // decides.
  rights.Erase_Key = options.MULTI_USER ? (options.Right_Edit_Room || options.Right_Erase_Keys) : options.DELKEYENAB;
  return rights;
}

TRoom_Key_Controls Room_Key_Controls(const TRoom_Editor_Options& options, bool staff_key) {
  TRoom_Key_Controls controls;
  controls.Customer_Locked = staff_key;
  // With key cards exactly one of the button and the label shows, the label being for staff keys;
  // without key cards neither does.
  controls.Erase_Key_Shown = !staff_key && options.CONTR_YES;
  controls.Erasing_Keys_Label = !controls.Erase_Key_Shown && options.CONTR_YES;
  return controls;
}

// ===== Save

TRoom_Check_Result Check_Room_Entries(const TRoom_Entries& entries, bool database_connected,
                                      const TRoom_Number_Taken& taken, TDateTime now, int language) {
  TRoom_Check_Result result;
  // Tested first, so a lost connection is reported before any fault in the entries.
  if (!database_connected) {
    result.Check = TRoom_Check::Database_Lost;
    result.Text = Text_Of_Language({"Database connection lost.\rPlease try later.",
                                    "Χάθηκε η σύνδεση με τη Βάση δεδομένων.\rΔοκιμάστε αργότερα.",
                                    "Verbindung zur Datenbank nicht vorhanden.\rBitte versuchen Sie es spaeter."},
                                   language);
    result.Caption = Text_Of_Language({"DATABASE ERROR", "ΠΡΟΒΛΗΜΑ ΒΑΣΗΣ ΔΕΔΟΜΕΝΩΝ", "PROBLEM BEI DER DATENBANK"}, language);
    result.Flags = Error_Icon;
    return result;
  }
  // An empty function skips this rule. The room's own AA is passed along so that it does not count
  // as its own duplicate.
  if (taken && taken(entries.Number, entries.Letter, entries.AA)) {
    result.Check = TRoom_Check::Duplicate;
    result.Text = Text_Of_Language({"This number already exists.\rPlease give unique numbers.",
                                    "Ο αριθμός που δώσατε ήδη υπάρχει.\rΔώστε κάποιο άλλο μοναδικό αριθμό.",
                                    "Nummer existiert bereits!\rBitte geben Sie eindeutige Nummern"},
                                   language);
    result.Caption = Text_Of_Language({"ERROR", "ΛΑΘΟΣ", "Fehler"}, language);
    result.Flags = Error_Icon;
    return result;
  }
  // The day of one field and the time of the other make the moment, which must be later than now;
  // an equal one is refused. Date 46372.9 with time 0.3 makes 46372.3, too early if now is
  // 46372.5. A daily call has no date to miss, so it skips the rule.
  if (entries.Wake_Up && !entries.Daily && !(Day_Of(entries.Wake_Date) + Time_Of_Day(entries.Wake_Time) > now)) {
    result.Check = TRoom_Check::Past_Wake_Up;
    result.Text = Text_Of_Language({"Please give current or future date and time.",
                                    "Πρέπει να δώσετε ημερομηνία και ώρα\rπου δεν έχει παρέλθει.",
                                    "Es muss ein Datum und eine Uhrzeit\rdie nicht in der Vergangenheit liegt eingetragen werden."},
                                   language);
    result.Caption = Text_Of_Language({"ATTENTION", "ΠΡΟΣΟΧΗ", "VORSICHT"}, language);
    result.Flags = Information_Icon;
    return result;
  }
  // Reached only when the other rules pass, so the question is asked about entries that could
  // otherwise be saved. It needs a newly chosen partner that is rented.
  if (entries.New_Twin_AA && entries.New_Twin_Rented) {
    result.Check = TRoom_Check::Ask_Suite;
    // The room number is filled in after the language is picked, so each translation has to keep
    // its %1.
    result.Text =
        Text_Of_Language({"The selected \"Suite\" room (%1) is rented and is going to become empty.\rContinue ?",
                          "Το δωμάτιο που επιλέξατε για συνδυασμό σουίτας (%1), είναι νοικιασμένο και πρόκειται να "
                          "αδειάσει.\rΝα συνεχίσω;",
                          "Das zimmer (%1) das Sie gewaehlt haben fuer suite zimmer,\rist vermiettet und wirt lehr.\r"
                          "Weiter ? "},
                         language)
            .arg(entries.New_Twin_Number);
    result.Flags = Yes_No_Question;
    return result;
  }
  return result;
}

// ===== texts

QString Room_Tab_Caption(int tab, int language) {
  // Indexed by tab, in the order of TRoom_Tab.
  static const TLang_Triple captions[] = {
      {"Facilities", "Παροχές", "Anlagen"},           {"Wake up", "Αφύπνιση", "Weckruf"},
      {"Automations", "Αυτοματισμοί", "Automatismen"}, {"Room data", "Στοιχεία δωματίου", "Zimmerdaten"},
      {"Other", "Άλλα", "Sonstige"},                  {"Maintenance", "Συντήρηση", "Wartung"},
  };
  // Guards the array: a tab outside 0..5 gets an empty caption.
  if (tab < 0 || tab >= static_cast<int>(std::size(captions))) return {};
  return Text_Of_Language(captions[tab], language);
}

QString Room_Net_Sync_Text() { return QStringLiteral("CLOSING ROOM WINDOW\r\nNETWORK SYNC"); }

// The same words stand in Room_Tab_Caption for the Room data tab, so a change of wording has to be
// made in both.
QString Room_Window_Caption(int language) {
  return Text_Of_Language({"Room data", "Στοιχεία δωματίου", "Zimmerdaten"}, language);
}

TRoom_Window_Buttons Room_Window_Buttons(int language) {
  TRoom_Window_Buttons buttons;
  buttons.Ok = Text_Of_Language({"Save", "Αποθήκευση", "Speichern"}, language);
  buttons.Close = QStringLiteral("[Esc] ") + Text_Of_Language({"Close", "Κλείσιμο", "Schliessen"}, language);
  // German changes both widths, to 90 and 125; the other languages keep the 105 and 110 set in the
  // struct.
  if (language == 2) {
    buttons.Ok_Width = 90;
    buttons.Close_Width = 125;
  }
  return buttons;
}

QString Room_Number_Hint(int language) {
  return Text_Of_Language({"number 1..9999, letter A,B,C,D,E,F", "νούμερο 1..9999, γράμμα A,B,C,D,E,F",
                           "Nummer 1..9999, Buchstabe A,B,C,D,E,F"},
                          language);
}

}  // namespace zento
