/*
 * Translates between an output's stored fields and the sheet that edits them, and works out which
 * controls the sheet enables and what its labels say. Output_Sheet_Of fills the sheet from the
 * fields. Output_Enables and Apply_Follow_Me then answer for a given state of the controls, and
 * the Next functions step the coded labels on. Output_Save_Of writes the sheet back over a copy of
 * the stored fields, so it needs those fields again as well as the sheet. Everything works on
 * values passed in, without shared state.
 */
#include "roomwindows/room_outputs_rules.h"

#include <cmath>

#include "core/language.h"

namespace zento {

namespace {

// Indexed by radio number, not by stored kind. The last two rows read alike because those radios
// are told apart by the controls beside them.
const TLang_Triple Output_Radio_Captions[Output_Radio_Count] = {
    {"Switch", "Διακόπτης", "Schalter"},
    {"Τime switch", "Χρονοδιακόπτης", "Zeitschaltuhr"},
    {"Trigger of outgoing customer", "Κατά την έξοδο πελάτη", "Beim Verlassen des Zimmers"},
    {"Thermostat", "θερμοστάτης", "Thermostat"},
    {"Activation", "Ενεργοποίηση", "Aktivierung"},
    {"Open by key", "Ανοιγμα με κλειδί", "Bei Oeffnen mit Schluessel"},
    {"Open by", "Ανοιγμα με", "Oeffnen mit"},
    {"Open by", "Ανοιγμα με", "Oeffnen mit"},
};

// The value is the index: 0 shows a blank choice, 1 and 2 the two conditions. The tags belong to
// the label's markup and must stay paired.
const TLang_Triple Timer_Filter_Texts[3] = {
    {"active [ <u><b>  </b></u> ]", "ενεργό [ <u><b>  </b></u> ]", "aktiv [ <u><b>  </b></u> ]"},
    {"active [ <u><b>when rented</b></u> ]", "ενεργό [ <u><b>σε νοικιασμένο</b></u> ]",
     "aktiv [ <u><b>im belegten Zimmer</b></u> ]"},
    {"active [ <u><b>when NOT rented</b></u> ]", "ενεργό [ <u><b>σε MH νοικιασμένο</b></u> ]",
     "aktiv [ <u><b>im leeren Zimmer</b></u> ]"},
};

const TLang_Triple Thermo_Filter_Texts[3] = {
    {"active [ <u><b>  </b></u> ]", "ενεργό [ <u><b>  </b></u> ]", "aktiv [ <u><b>  </b></u> ]"},
    {"active [ <u><b>when cust in</b></u> ]", "ενεργό [ <u><b>με πελάτη μέσα</b></u> ]",
     "aktiv [ <u><b>Gast im Zimmer</b></u> ]"},
    {"active [ <u><b>when cust out</b></u> ]", "ενεργό [ <u><b>με πελάτη έξω</b></u> ]",
     "aktiv [ <u><b>Gast nicht im Zim.</b></u> ]"},
};

// Indexed by the low four bits of the presence value, 0 to 3. The blank choice, 4, has no row here
// and is handled in Presence_Text.
const TLang_Triple Presence_Words[4] = {
    {"by customer absence", "σε απουσία πελάτη", "bei Gast-Abwesenheit"},
    {"by customer presency", "με παρουσία πελάτη", "bei Gast-Presaenz"},
    {"when NOT rented", "σε MH νοικιασμένο", "im freien"},
    {"when rented", "σε νοικιασμένο", "im belegten"},
};

// Output_Text uses its argument as index, so a row's position is its identity. Insert or move a
// row only together with its index constant.
const TLang_Triple Output_Texts[Output_Text_Count] = {
    {"Open at", "Ανοιγμα στις", "Oeffnen um"},
    {"Close after", "Κλείσιμο μετά τις", "Schliessen nach"},
    {"Open for", "Ανοιχτό για", "Offen fuer"},
    {"seconds", "δευτερόλεπτα", "Sekunden"},
    {"Heating", "Θέρμανση", "Heizung"},
    {"Cooling", "Ψύξη", "Kuehlung"},
    {"not if open", "όχι με ανοιχτή", "nicht wenn geoeffnet"},
    {"Door", "Πόρτα", "Tuer"},
    {"AC switch", "Διακόπτης A/C", "AC Schalter"},
    {"One limit", "Ένα όριο", "Eine Grenze"},
    {"Two limits", "Δύο όρια", "Zwei Grenzen"},
    {"Limit", "Όριο", "Grenze"},
    {"customer <u>IN</u>", "πελάτης <u>μέσα</u>", "Gast <u>im Zimmer</u>"},
    {"customer <u>out</u>", "πελάτης <u>έξω</u>", "Gast <u>nicht im Zimmer</u>"},
    {"concurrent activation of IO9", "ταυτόχρονη ενεργοποίηση IO9", "gleichzeitig Aktivierung IO9"},
    {"Time control", "Χρονικός έλεγχος", "Zeitregelung"},
    {"All day", "Όλες τις ώρες", "Immer"},
    {"From", "Στο διάστημα", "Von"},
    {"to", "έως", "bis"},
    {"Every", "κάθε", "alle"},
    {"minutes, open for", "λεπτά, ανοιχτό για", "Minuten, offen fuer"},
    {"minutes", "λεπτά", "Minuten"},
    {"Internal", "Εσωτερικός", "Intern"},
    {"External", "Εξωτερικός", "Extern"},
    {"Close after\rx seconds, x=\r(end of stimul.)", "κλείσιμο μετά από\rx δευτερόλ., x =\r(από λήξη διέγ.)",
     "Schliessung nach\rx Sekunden, x=\r(after stimulation)"},
    {"general in", "γενική είσοδος", "allgemeiner Eingang"},
    {"fire", "φωτιά", "Feuer"},
    {"break-in", "διάρρηξη", "Einbruch"},
    {"bath", "μπάνιο", "Bad"},
    {"balcony door", "πόρτα μπαλκονιού", "Balkontuer"},
    {"high temperature", "υψηλή θερμοκρασία", "hohe Temperatur"},
};

}  // namespace

// ===== rule radios and kinds

TOutput_Radio_Of_Kind Output_Radio_Of_Kind(int kind) {
  // Kinds 0 to 6 are also the radio numbers, so they pass straight through. Kind 7 shares the
  // input radio and differs only by label value 1, and a kind outside 0 to 8 gives the struct's
  // defaults.
  if (kind >= 0 && kind <= 6) return {kind, 0};
  if (kind == 7) return {Radio_Input, 1};
  if (kind == 8) return {Radio_Alarm_Inputs, 0};
  return {};
}

// Goes the opposite way to Output_Radio_Of_Kind: the input radio splits into 6 or 7 by its label.
// An unknown radio is stored as 0, so it cannot be told from kind 0 afterwards.
uint8_t Output_Kind_Of_Radio(int radio, int input_label) {
  if (radio >= Radio_Manual && radio <= Radio_Key) return static_cast<uint8_t>(radio);
  if (radio == Radio_Input) return input_label == 0 ? 6 : 7;
  if (radio == Radio_Alarm_Inputs) return 8;
  return 0;
}

QString Output_Radio_Caption(int radio, int language) {
  if (radio < 0 || radio >= Output_Radio_Count) return {};
  return Text_Of_Language(Output_Radio_Captions[radio], language);
}

// ===== enable rules

bool Room_IO9_Exists(int mod_kind, bool three_outputs) { return mod_kind == 1 || (mod_kind == 2 && !three_outputs); }

// Most groups need both their radio selected and the edit right, which radio_on tests together.
// Later lines build on results set earlier, so their order matters.
TOutput_Enables Output_Enables(const TOutput_Controls_State& state) {
  TOutput_Enables on;
  const bool e = state.Right_Edit;
  const auto radio_on = [&](int radio) { return state.Radio == radio && e; };
  // The edit right is left out on purpose of the test here, as it is for Presence_Balloon: both
  // depend on the radio alone.
  on.Switch_Movable = state.Radio == Radio_Manual;
  on.Time_Switch = radio_on(Radio_Time_Switch);
  on.Customer_Exit = radio_on(Radio_Customer_Exit);
  on.Thermo_Group = radio_on(Radio_Thermostat);
  on.Thermo_Balloon = radio_on(Radio_Thermostat);
  on.Thermo_Doors = radio_on(Radio_Thermostat);
  const bool c = on.Thermo_Balloon;
  // Both limit radios stay enabled with the thermostat so the user can change over, while only the
  // chosen one's controls are. With One_Limit true the two-limit controls are off.
  on.One_Limit_Radio = c;
  on.One_Limit_Controls = c && state.One_Limit;
  on.Two_Limit_Radio = c;
  on.Two_Limit_Controls = c && !state.One_Limit;
  // Only outputs 1 to 8 can take IO9 along, and only in a room that has it. Showing the check does
  // not depend on the radio or the right; enabling it does.
  on.Follow_Me_Shown = state.Output >= 1 && state.Output <= 8 && state.IO9_Exists;
  on.Follow_Me_Enabled = on.Follow_Me_Shown && on.Thermo_Balloon;
  // Needs no edit right, so a ticked follow-me takes effect for a user who may only look.
  on.Run_Follow_Me = on.Follow_Me_Shown && state.Follow_Me;
  on.Presence_Label = radio_on(Radio_Activation);
  on.Presence_Balloon = state.Radio == Radio_Activation;
  on.Time_Control_Check = radio_on(Radio_Activation);
  // Each step includes the one before: the interval needs the timer, which needs the time control,
  // which needs the activation radio and the right.
  on.Presence_Timer = on.Time_Control_Check && state.Time_Control;
  on.Presence_Interval = on.Presence_Timer && state.Interval;
  on.Key_Group = radio_on(Radio_Key);
  on.Delay = radio_on(Radio_Key) || radio_on(Radio_Input) || radio_on(Radio_Alarm_Inputs);
  on.Alarm_Group = radio_on(Radio_Alarm_Inputs);
  on.Input_Label = radio_on(Radio_Input);
  return on;
}

// ===== follow-me

TFollow_Me_Result Apply_Follow_Me(const TFollow_Me_State& state, int n) {
  TFollow_Me_Result result;
  result.Checked = state.Checked;
  result.IO9_Sheet_Enabled = state.IO9_Exists;
  // The loop condition stops at the first ticked output: with 3 and 5 ticked, n becomes 3 and 5 is
  // cleared below. With none ticked the state returns unchanged.
  if (n == 0) {
    for (int i = 1; i <= 8 && n == 0; ++i)
      if (state.Checked[static_cast<std::size_t>(i - 1)]) n = i;
    if (n == 0) return result;
  }
  // Guards the index below, since any n other than 0 reaches this point unchecked.
  if (n < 1 || n > 8) return result;
  const auto i = static_cast<std::size_t>(n - 1);
  // A tick alone does not drive IO9; the output must also be a thermostat. If it drives, IO9 is to
  // be set to manual and its sheet is locked, as its state then comes from output n.
  const bool drives = state.Thermostat[i] && state.Checked[i];
  result.Check_IO9_Manual = drives;
  // Runs whether or not output n drives IO9, so the others lose their ticks even when n itself is
  // unticked.
  for (std::size_t other = 0; other < 8; ++other)
    if (other != i) result.Checked[other] = false;
  result.IO9_Sheet_Enabled = !drives && state.IO9_Exists;
  return result;
}

// ===== coded labels

int Next_Filter_Value(int value) { return value >= 0 && value < 2 ? value + 1 : 0; }

QString Timer_Filter_Text(int value, int language) {
  // A value other than 0 or 1, such as 7, shows the third text, which also keeps the index inside
  // the table.
  return Text_Of_Language(Timer_Filter_Texts[value == 0 || value == 1 ? value : 2], language);
}

QString Thermo_Filter_Text(int value, int language) {
  // Unlike the timer filter, an unknown value is shown as an error with its number.
  if (value >= 0 && value <= 2) return Text_Of_Language(Thermo_Filter_Texts[value], language);
  return QStringLiteral("<font color=\"clRed\"><b>ERROR:<b> value=%1</font>").arg(value);
}

// Steps only the low four bits, 0 to 4 and round again, and keeps bits 4 to 7: 0x23 becomes 0x24,
// then 0x20. A low part above 4 also restarts at 0.
int Next_Presence_Value(int value) {
  const int low = value & 0x0F;
  const int next = low >= 4 ? 0 : low + 1;
  return (value & 0xF0) | next;
}

bool Presence_Text(int value, int language, QString& text) {
  const int low = value & 0x0F;
  if (low == 4) {
    text = QStringLiteral("[ <u><b> _______ </b></u> ]");
    return true;
  }
  // No text belongs to 5 and above. The caller's string is left untouched, so the result must be
  // tested before the string is used.
  if (low > 4) return false;
  text = QStringLiteral("[ <u><b>") + Text_Of_Language(Presence_Words[low], language) + QStringLiteral("</b></u> ]");
  return true;
}

// Any value but 0 goes back to 0, so a click also leaves a value that Input_Kind_Text shows as
// question marks.
int Next_Input_Kind(int value) { return value == 0 ? 1 : 0; }

QString Input_Kind_Text(int value) {
  if (value == 0) return QStringLiteral("[  <b><u>general in</u></b>   ]");
  if (value == 1) return QStringLiteral("[ <b><u>magnetic trap</u></b> ]");
  return QStringLiteral("????");
}

// ===== the sheet's values and the stored fields

int32_t Limit_Tenths(double degrees) { return static_cast<int32_t>(std::trunc(degrees * 10.0 + 1e-6)); }
// Limits are stored in tenths: 215 is 21.5 degrees. On the way back Limit_Tenths cuts instead of
// rounding, so 21.57 gives 215, and its small addend lifts a product like 214.9999999 to 215.
double Limit_Degrees(int32_t tenths) { return tenths / 10.0; }
// Whole minutes only: 90 seconds show as 1.
int Presence_Minutes(int32_t seconds) { return seconds / 60; }
// Keeps the stored seconds unless the user changed the minutes. Otherwise opening and saving a
// sheet would turn a stored 90 into 60.
int32_t Presence_Seconds(int minutes, bool changed, int32_t stored) { return changed ? minutes * 60 : stored; }

// Both give 2, external alone 1, internal alone 0 and neither 3. Output_Sheet_Of reads 3 back as
// two empty checks.
uint8_t Key_Kind_Of_Checks(bool internal, bool external) {
  if (internal && external) return 2;
  if (external) return 1;
  if (internal) return 0;
  return 3;
}

// Alarm i sets bit i, so alarms 0 and 2 give 1 + 4 = 5. Checks_Of_Multi_Flag must keep the same
// bit order.
int32_t Multi_Flag_Of_Checks(const std::array<bool, 6>& alarms) {
  int32_t flag = 0;
  for (std::size_t i = 0; i < alarms.size(); ++i)
    if (alarms[i]) flag |= 1 << i;
  return flag;
}

std::array<bool, 6> Checks_Of_Multi_Flag(int32_t flag) {
  std::array<bool, 6> alarms{};
  for (std::size_t i = 0; i < alarms.size(); ++i) alarms[i] = (flag & (1 << i)) != 0;
  return alarms;
}

// Output_Save_Of is the counterpart: a field read here with a conversion needs the reverse
// conversion there.
TOutput_Sheet Output_Sheet_Of(const TOutput_Fields& fields, bool follow_me_offered) {
  TOutput_Sheet sheet;
  const TOutput_Radio_Of_Kind radio = Output_Radio_Of_Kind(fields.IO_KIND);
  sheet.Radio = radio.Radio;
  sheet.Input_Label = radio.Input_Label;
  // The flag is read as alarms for kind 8 only; for other kinds the checks keep their defaults.
  if (fields.IO_KIND == 8) sheet.Alarms = Checks_Of_Multi_Flag(fields.IO_MULTI_FLAG);
  sheet.Open_At = fields.IO_OPEN_AT;
  sheet.Close_At = fields.IO_CLOSE_AT;
  // Copied without conversion despite the two names, and written back the same way.
  sheet.Open_Seconds = fields.IO_OPEN_MINUTES;
  sheet.Heat = fields.IO_THERMO_KIND == 0;
  sheet.Timer_Filter = fields.IO_TIMER_EFFECTIVE;
  sheet.Rented_Filter = fields.IO_THERMO_ONLY_RENTED;
  sheet.Thermo_Filter = fields.IO_THERMO_EFFECTIVE;
  // Takes the whole value, flag bits included. Time_Control and Interval below are read from the
  // same field.
  sheet.Presence = fields.IO_PREPAY_ACTIVE;
  sheet.Limit = Limit_Degrees(fields.IO_THERMO_LIMIT);
  sheet.Limit_In = Limit_Degrees(fields.IO_THERMO_LIMIT1);
  sheet.Limit_Out = Limit_Degrees(fields.IO_THERMO_LIMIT2);
  sheet.Key_Internal = fields.IO_KEY_KIND == 0 || fields.IO_KEY_KIND == 2;
  sheet.Key_External = fields.IO_KEY_KIND == 1 || fields.IO_KEY_KIND == 2;
  sheet.Delay_Seconds = fields.IO_KEY_DELAY;
  sheet.Stop_By_Door = fields.IO_STOP_BY_DOOR;
  sheet.Stop_By_Balcony = fields.IO_STOP_BY_BALKON;
  sheet.Time_Control = (fields.IO_PREPAY_ACTIVE & Presence_Time_Control) != 0;
  sheet.Interval = (fields.IO_PREPAY_ACTIVE & Presence_Interval) != 0;
  sheet.From = fields.IO_PRE_OPEN_AT;
  sheet.To = fields.IO_PRE_CLOSE_AT;
  sheet.Wait_Minutes = Presence_Minutes(fields.IO_PRE_WAIT);
  sheet.Run_Minutes = Presence_Minutes(fields.IO_PRE_EXEC);
  sheet.One_Limit = fields.IO_THERMO_OLD_STYLE;
  // A stored tick is hidden when follow-me is not offered, and a save then stores false.
  sheet.Follow_Me = follow_me_offered && fields.IO_THERMO_FOLLOWME_IO9;
  return sheet;
}

TOutput_Save Output_Save_Of(const TOutput_Sheet& sheet, const TOutput_Fields& stored, bool follow_me_offered) {
  TOutput_Save save;
  TOutput_Fields& f = save.Fields;
  // Starting from the stored fields preserves whatever the sheet does not set, such as
  // IO_MULTI_FLAG for a kind other than 8.
  f = stored;
  f.IO_KEY_KIND = Key_Kind_Of_Checks(sheet.Key_Internal, sheet.Key_External);
  f.IO_KIND = Output_Kind_Of_Radio(sheet.Radio, sheet.Input_Label);
  // Tests the kind just written two lines above, not the stored one, so the kind must be set
  // first.
  if (f.IO_KIND == 8) f.IO_MULTI_FLAG = Multi_Flag_Of_Checks(sheet.Alarms);
  f.IO_OPEN_AT = sheet.Open_At;
  f.IO_CLOSE_AT = sheet.Close_At;
  f.IO_OPEN_MINUTES = sheet.Open_Seconds;
  f.IO_THERMO_LIMIT = Limit_Tenths(sheet.Limit);
  f.IO_THERMO_LIMIT1 = Limit_Tenths(sheet.Limit_In);
  f.IO_THERMO_LIMIT2 = Limit_Tenths(sheet.Limit_Out);
  f.IO_THERMO_KIND = sheet.Heat ? 0 : 1;
  f.IO_KEY_DELAY = sheet.Delay_Seconds;
  f.IO_TIMER_EFFECTIVE = static_cast<uint8_t>(sheet.Timer_Filter);
  f.IO_THERMO_EFFECTIVE = static_cast<uint8_t>(sheet.Thermo_Filter);
  f.IO_THERMO_ONLY_RENTED = static_cast<uint8_t>(sheet.Rented_Filter);
  f.IO_STOP_BY_DOOR = sheet.Stop_By_Door;
  f.IO_STOP_BY_BALKON = sheet.Stop_By_Balcony;
  f.IO_THERMO_OLD_STYLE = sheet.One_Limit;
  f.IO_THERMO_FOLLOWME_IO9 = follow_me_offered && sheet.Follow_Me;
  f.IO_PRE_WAIT = Presence_Seconds(sheet.Wait_Minutes, sheet.Wait_Changed, stored.IO_PRE_WAIT);
  f.IO_PRE_EXEC = Presence_Seconds(sheet.Run_Minutes, sheet.Run_Changed, stored.IO_PRE_EXEC);
  f.IO_PRE_OPEN_AT = sheet.From;
  f.IO_PRE_CLOSE_AT = sheet.To;
  // The sheet's presence value may still carry old flag bits, so the checks decide below: each
  // flag is set or cleared, not just added.
  auto flags = static_cast<int16_t>(sheet.Presence);
  if (sheet.Time_Control) {
    // The interval flag is updated only while time control is on. With it off, the flag stays as
    // the presence value had it, so the choice can outlast switching time control off.
    if (sheet.Interval) flags |= Presence_Interval;
    else flags &= static_cast<int16_t>(~Presence_Interval);
    // True only when time control goes from off to on, judged by the stored value. Saving a sheet
    // where it was already on asks for no restart.
    save.Restart_Time_Control = (stored.IO_PREPAY_ACTIVE & Presence_Time_Control) == 0;
    flags |= Presence_Time_Control;
  } else {
    flags &= static_cast<int16_t>(~Presence_Time_Control);
  }
  f.IO_PREPAY_ACTIVE = flags;
  return save;
}

// ===== switches, tabs, the answer wait

QString Switch_State_Text(bool on, int language) {
  return on ? Text_Of_Language({"ON", "Ανοιχτό", "Geoeffnet"}, language)
            : Text_Of_Language({"OFF", "Κλειστό", "Geschlossen"}, language);
}

QString Device_No_Answer_Text(int language) {
  return Text_Of_Language(
      {"Room device does not respond.", "Η συσκευή του δωματίου δεν ανταποκρίνεται.", "Zimmer reagiert nicht."},
      language);
}

QString Attention_Caption(int language) { return Text_Of_Language({"ATTENTION", "ΠΡΟΣΟΧΗ", "VORSICHT"}, language); }

// Has no language argument: this text is English for every user, as is Group_Copy_Log_Line.
QString Underline_Explanation_Text() { return QStringLiteral("<u>Underlined</u> = no customer / lights off"); }

QString Output_Text(int text, int language) {
  // The upper bound is the table size, so an index past the last row gives an empty text instead
  // of reading beyond the array.
  if (text < 0 || text >= Output_Text_Count) return {};
  return Text_Of_Language(Output_Texts[text], language);
}

// ===== the group sheet

QString Group_Sheet_Caption(int language) {
  return Text_Of_Language({"Copy automations", "Ομαδική ρύθμιση", "Gruppeneinstellung"}, language);
}

QString To_All_Caption(int language) {
  return Text_Of_Language({"Copy these automation settings to all rooms",
                           "Οι παρούσες ρυθμίσεις αυτοματισμών να εφαρμοστούν σε όλα τα δωμάτια",
                           "Die vorhandenen Regelungen bei allen Zimmern anwenden"},
                          language);
}

QString Invert_Selected_Caption(int language) {
  return Text_Of_Language({"Invert selected", "Ανάστροφη Επιλογή", "Rueckwertige Auswahl"}, language);
}

QString Group_Copy_Log_Line() { return QStringLiteral("To all checked or Selected Rooms > 0"); }

QString Group_Copy_Question(int language) {
  return Text_Of_Language({"You have selected to copy automation settings to many rooms.\rIs it ok to continue ?",
                           "Εχετε επιλέξει εφαρμογή των αυτοματισμών του δωματίου και σε άλλα δωμάτια. Να συνεχίσω;",
                           "Anwendung der Automatismen auf andere Zimmer. Weiter?"},
                          language);
}

}  // namespace zento
