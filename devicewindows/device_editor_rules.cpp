/*
 * Converts the rule stored for a device output into the values of an editor page and back, and
 * decides what that page enables, names and says. On opening, a stored rule passes through
 * Page_Of_Fields, where the kind becomes a checked radio; on saving, Fields_Of_Page lays the page
 * over the stored rule, so the two must stay mirror images. The enable rules work from the checked
 * radio and a few checks, and are computed afresh from the state passed in. Nothing here keeps
 * state between calls: each answer depends on the arguments alone. Pages and outputs are numbered
 * differently, so a number has to be mapped whenever it crosses from one to the other.
 */
#include "devicewindows/device_editor_rules.h"

#include <cmath>

#include "core/language.h"

namespace zento {

namespace {

// Greek for language 1, English for 0 and 2 (the editors have no German table).
QString Two_Languages(const char* english, const char* greek, int language) {
  return QString::fromUtf8(language == 1 ? greek : english);
}

}  // namespace

// ===== pages and outputs

int IO_Of_Slot(int slot) {
  // The first three outputs are rotated, not swapped, so applying this mapping twice does not undo
  // it: slot 1 gives IO3, and 3 fed in again gives 2. That is why Slot_Of_IO has its own table; a
  // change to one table needs the matching change in the other. Slots from 4 up, and 0, pass
  // through unchanged.
  switch (slot) {
    case 1: return 3;
    case 2: return 1;
    case 3: return 2;
    default: return slot;
  }
}

int Slot_Of_IO(int io) {
  switch (io) {
    case 3: return 1;
    case 1: return 2;
    case 2: return 3;
    default: return io;
  }
}

// The spin speaks in page numbers while the stored value is an output number, so the page mapping
// serves both ways: a stored 3 shows as 1, and 1 saves as 3. A stored 0 shows as 0 and saves as 0.
int Out_Spin_Of_Pre_Exec(int pre_exec) { return Slot_Of_IO(pre_exec); }
int Pre_Exec_Of_Out_Spin(int out) { return IO_Of_Slot(out); }

bool Output_Page_Enabled(int slot, int mod_kind, bool xport_module) {
  if (slot <= 3) return true;
  if (mod_kind == 1) return true;
  if (mod_kind == 2) return !xport_module;
  return false;
}

int First_Page(const TFirst_Page_Facts& facts, int col, TDevice_Editor editor, int current) {
  // With MON_IO the grid column is the page number itself, so column 4 opens page 4. Column 0 or
  // one above 9 falls to the next line and opens page 1.
  if (facts.MON_IO && col >= 1 && col <= Device_Output_Slots) return col;
  if (facts.MON_IO || !facts.NORMAL_IO || col < 11) return 1;
  // Must come before the search of the output columns, so that column 11 means page "Other" while
  // the temperature is shown. The automation editor skips this and goes on to the search.
  if (editor == TDevice_Editor::Special && facts.TEMP_SHOW && col == 11) return Device_Other_Page;
  // The column is at least 11 by now, so the 0 that marks an output not shown can't match. If two
  // outputs held the same column, the lower slot would win.
  for (int slot = 1; slot <= Device_Output_Slots; ++slot)
    if (facts.Out_Columns[static_cast<std::size_t>(slot - 1)] == col) return slot;
  return current;
}

// ===== rule radios

int Automation_Radio_Of_Kind(int kind) {
  // The radio numbers don't follow the kinds: the thermostat is kind 3 but radio 2, the key rule
  // kind 5 but radio 4. Casting one to the other would pick a wrong rule.
  switch (kind) {
    case 1: return Auto_Time_Switch;
    case 2:
    case 7: return Auto_Magnet;
    case 3: return Auto_Thermostat;
    case 4: return Auto_Valve;
    case 5: return Auto_Key;
    case 6: return Auto_Inputs;
    case 8: return Auto_Room_Alarms;
    case 9: return Auto_Room_Output;
    default: return Auto_Manual;
  }
}

// Inverse of Automation_Radio_Of_Kind except for a stored 2, which shares the radio of 7 and so
// comes back as 7. A radio outside the list gives 0, the manual rule.
uint8_t Automation_Kind_Of_Radio(int radio) {
  switch (radio) {
    case Auto_Time_Switch: return 1;
    case Auto_Magnet: return 7;
    case Auto_Valve: return 4;
    case Auto_Key: return 5;
    case Auto_Inputs: return 6;
    case Auto_Thermostat: return 3;
    case Auto_Room_Alarms: return 8;
    case Auto_Room_Output: return 9;
    default: return 0;
  }
}

int Special_Radio_Of_Kind(int kind) { return kind >= 0 && kind <= 6 ? kind : 0; }

bool Special_Activation_Shown(int device_kind) { return device_kind != 3 && device_kind != 4; }

// Must agree with the two radio mappings: it is true just where a kind sent to its radio and back
// comes out different. 2 returns as 7 and 12 returns as 0, while 7 stays 7.
bool Automation_Kind_Converted(int stored) { return stored == 2 || stored < 0 || stored > 9; }
bool Special_Kind_Converted(int stored) { return stored < 0 || stored > 6; }

// The captions go by radio, not by kind, so a stored kind has to pass through
// Automation_Radio_Of_Kind first. Language 2 gets the English text.
QString Automation_Radio_Caption(int radio, int language) {
  switch (radio) {
    case Auto_Manual: return Two_Languages("Switch", "Διακόπτης On-Off", language);
    case Auto_Time_Switch: return Two_Languages("Τime switch", "Χρονοδιακόπτης", language);
    case Auto_Thermostat: return Two_Languages("Thermostat", "θερμοστάτης", language);
    case Auto_Valve:
      return Two_Languages("Open when any room is rented, close when no room is rented (*)",
                           "Ηλεκτροβάνα: άνοιγμα με νοικιασμένο έστω και ένα δωμάτιο, αλλιώς κλείσιμο (*)", language);
    case Auto_Key: return Two_Languages("Open by key", "Ανοιγμα με κλειδί", language);
    case Auto_Inputs: return Two_Languages("Open by", "Ανοιγμα με", language);
    case Auto_Room_Alarms: return Two_Languages("Open by", "Ανοιγμα με", language) + QStringLiteral(" *");
    case Auto_Room_Output: return Two_Languages("Open by IO *", "Άνοιγμα με ΙΟ *", language);
    default: return {};  // the kind-7 radio has no caption: its group holds the two checks
  }
}

// Here radio and kind are the same number, so the case labels are the stored kinds as well.
QString Special_Radio_Caption(int radio, int language) {
  switch (radio) {
    case 0: return Two_Languages("Switch", "Διακόπτης", language);
    case 1: return Two_Languages("Τime switch", "Χρονοδιακόπτης", language);
    case 2: return Two_Languages("Trigger of outgoing customer", "Κατά την έξοδο πελάτη", language);
    case 3: return Two_Languages("Thermostat", "θερμοστάτης", language);
    case 4: return Two_Languages("Activation by customer", "Ενεργοποίηση με", language);
    case 5: return Two_Languages("Open by key", "Ανοιγμα με κλειδί", language);
    case 6: return Two_Languages("Open by", "Ανοιγμα με", language);
    default: return {};
  }
}

// ===== enable rules

TAutomation_Enables Automation_Enables(const TAutomation_Page_State& s) {
  TAutomation_Enables e;
  // A group is live when three things hold together: the operator has the right, the page is
  // enabled and the group's own radio is checked. One radio is checked at a time, so the groups of
  // the other rules go dead together.
  const auto active = [&s](int radio) { return s.Right && s.Page_Enabled && s.Radio == radio; };
  // Depends on the radio alone; neither the right nor the page's enabling is asked here.
  e.Switch_Movable = s.Radio == Auto_Manual;
  e.Radios = s.Right && s.Page_Enabled;
  e.Time_Switch = active(Auto_Time_Switch);
  e.Magnet_Group = active(Auto_Magnet);
  // The seconds matter once at least one of the two checks is set; with both off, the group stays
  // live but its time does not.
  e.Magnet_Time = e.Magnet_Group && (s.Customer_Exit || s.Magnet_Trap);
  e.Prepay_Toggle = e.Magnet_Time && s.Right;
  e.Key_Group = active(Auto_Key);
  e.Asterisk = e.Key_Group;
  // The asterisk and External exclude each other: checking the asterisk disables External and,
  // further down, opens the room list instead.
  e.External = e.Key_Group && !s.Asterisk;
  // The delay is shared by three rules, but the wait before it by two: the key rule has no
  // Pre_Wait.
  e.Key_Delay = active(Auto_Key) || active(Auto_Inputs) || active(Auto_Room_Alarms);
  e.Pre_Wait = active(Auto_Inputs) || active(Auto_Room_Alarms);
  e.Inputs = active(Auto_Inputs);
  e.Thermostat = active(Auto_Thermostat);
  e.Alarms = active(Auto_Room_Alarms);
  e.Out_Spin = active(Auto_Room_Output);
  // The list opens for the rules that refer to rooms. Two of them need a check besides the radio:
  // the magnet rule its Customer_Exit, the key rule its asterisk. With the magnet radio and
  // Magnet_Trap alone, the list stays disabled. Reads e.Magnet_Group and e.Asterisk, so it has to
  // follow their assignment.
  e.Room_List = (e.Magnet_Group && s.Customer_Exit) || active(Auto_Valve) || active(Auto_Room_Alarms) ||
                (e.Asterisk && s.Asterisk) || active(Auto_Room_Output);
  e.List_Buttons = e.Room_List && s.Right;
  return e;
}

QString Multi_Counter_Text(bool alarms_radio, int32_t count) {
  return alarms_radio ? QString::number(count) : QStringLiteral("-");
}

TSpecial_Enables Special_Enables(const TSpecial_Page_State& s) {
  // Same pattern as Automation_Enables, but the radio is compared with the kind number directly,
  // as this editor's radios are its kinds.
  TSpecial_Enables e;
  const auto active = [&s](int radio) { return s.Right && s.Page_Enabled && s.Radio == radio; };
  e.Switch_Movable = s.Radio == 0;
  e.Radios = s.Right && s.Page_Enabled;
  e.Time_Switch = active(1);
  e.Open_For = active(2);
  e.Thermostat = active(3);
  e.Activation = active(4);
  e.Key_Group = active(5);
  e.Inputs = active(6);
  e.Key_Delay = e.Key_Group || e.Inputs;
  return e;
}

// ===== an output page's values and the stored rule

namespace {

// 0 is internal, 1 external, 2 both and 3 neither. Both has to be tested first, or it would be
// stored as external alone. Page_Of_Fields reads these numbers back and must keep the same
// meaning.
uint8_t Key_Kind_Of(bool internal, bool external) {
  if (internal && external) return 2;
  if (external) return 1;
  if (internal) return 0;
  return 3;
}

// Bit i becomes element i, lowest bit first: flags 5 with N of 4 give true, false, true, false.
// Bits from N up are not read. Flags_Of builds the number back in the same order.
template <std::size_t N>
std::array<bool, N> Bits_Of(int32_t flags) {
  std::array<bool, N> bits{};
  for (std::size_t i = 0; i < N; ++i) bits[i] = (flags & (1 << i)) != 0;
  return bits;
}

template <std::size_t N>
int32_t Flags_Of(const std::array<bool, N>& bits) {
  int32_t flags = 0;
  for (std::size_t i = 0; i < N; ++i)
    if (bits[i]) flags |= 1 << i;
  return flags;
}

}  // namespace

TDevice_Page Page_Of_Fields(const TDevice_Output_Fields& f, TDevice_Editor editor) {
  TDevice_Page p;
  const bool automation = editor == TDevice_Editor::Automation;
  // Both mappings accept any stored number, so the page always opens with a radio of its own
  // editor checked, the manual one for a kind it does not know.
  p.Radio = automation ? Automation_Radio_Of_Kind(f.IO_KIND) : Special_Radio_Of_Kind(f.IO_KIND);
  p.Open_At = f.IO_OPEN_AT;
  p.Close_At = f.IO_CLOSE_AT;
  p.Open_Seconds = f.IO_OPEN_MINUTES;
  p.Prepay_Active = f.IO_PREPAY_ACTIVE;
  // 0 alone means heating; any other stored value clears the check and is saved as 1.
  p.Heating = f.IO_THERMO_KIND == 0;
  // Stored in tenths, shown in degrees: 215 opens as 21.5.
  p.Limit = f.IO_THERMO_LIMIT / 10.0;
  p.Internal = f.IO_KEY_KIND == 0 || f.IO_KEY_KIND == 2;
  p.External = f.IO_KEY_KIND == 1 || f.IO_KEY_KIND == 2;
  p.Key_Delay = f.IO_KEY_DELAY;
  p.Inputs = Bits_Of<4>(f.IO_AMEA_FLAG);
  if (automation) {
    // The value works as two bits, 1 for Customer_Exit and 2 for Magnet_Trap, so 3 sets both. The
    // save puts it together with the same two bits.
    p.Customer_Exit = f.IO_MAG_KIND == 1 || f.IO_MAG_KIND == 3;
    p.Magnet_Trap = f.IO_MAG_KIND == 2 || f.IO_MAG_KIND == 3;
    p.Asterisk = f.IO_ASTERISK_FLAG;
    p.Timer_Effective = f.IO_TIMER_EFFECTIVE;
    p.Pre_Wait = f.IO_PRE_WAIT;
    p.Alarms = Bits_Of<6>(f.IO_MULTI_FLAG);
    p.Out_Spin = Out_Spin_Of_Pre_Exec(f.IO_PRE_EXEC);
  } else {
    p.Door = f.IO_STOP_BY_DOOR;
    p.Ac_Switch = f.IO_STOP_BY_BALKON;
  }
  return p;
}

TDevice_Output_Fields Fields_Of_Page(const TDevice_Page& p, const TDevice_Output_Fields& stored, TDevice_Editor editor) {
  // Starts from the stored rule, not from an empty one, so that fields of the other editor
  // survive: a special device's save leaves IO_MAG_KIND and IO_PRE_EXEC alone, an automation save
  // leaves IO_STOP_BY_DOOR. The shared fields are written whichever radio is checked, so the times
  // typed for one rule are kept when another is chosen.
  TDevice_Output_Fields f = stored;
  const bool automation = editor == TDevice_Editor::Automation;
  f.IO_KIND = automation ? Automation_Kind_Of_Radio(p.Radio) : Special_Kind_Of_Radio(p.Radio);
  f.IO_OPEN_AT = p.Open_At;
  f.IO_CLOSE_AT = p.Close_At;
  f.IO_OPEN_MINUTES = p.Open_Seconds;
  f.IO_PREPAY_ACTIVE = p.Prepay_Active;
  f.IO_THERMO_KIND = p.Heating ? 0 : 1;
  // The cast cuts instead of rounding. For a positive limit the tiny addend lifts a product that
  // floating point left just short: 214.9999999999 becomes 215, not 214. A second decimal is
  // dropped, so 21.57 gives 215.
  f.IO_THERMO_LIMIT = static_cast<int32_t>(p.Limit * 10.0 + 1e-9);
  f.IO_KEY_KIND = Key_Kind_Of(p.Internal, p.External);
  f.IO_KEY_DELAY = p.Key_Delay;
  f.IO_AMEA_FLAG = static_cast<uint8_t>(Flags_Of(p.Inputs));
  if (automation) {
    f.IO_MAG_KIND = static_cast<uint8_t>((p.Customer_Exit ? 1 : 0) | (p.Magnet_Trap ? 2 : 0));
    f.IO_ASTERISK_FLAG = p.Asterisk;
    f.IO_TIMER_EFFECTIVE = static_cast<uint8_t>(p.Timer_Effective);
    f.IO_PRE_WAIT = p.Pre_Wait;
    f.IO_MULTI_FLAG = Flags_Of(p.Alarms);
    f.IO_PRE_EXEC = Pre_Exec_Of_Out_Spin(p.Out_Spin);
  } else {
    f.IO_STOP_BY_DOOR = p.Door;
    f.IO_STOP_BY_BALKON = p.Ac_Switch;
  }
  return f;
}

// ===== output names

QString Slot_Caption(int slot) { return QStringLiteral("OUT") + QString::number(slot); }

QString Page_Caption_Of_Name(const QString& name, int slot) { return name.isEmpty() ? Slot_Caption(slot) : name; }

TName_Save Output_Name_Save(bool stored_at_open, const QString& typed, int slot) {
  const QString name = typed.trimmed();
  // The default caption counts as no name, so leaving it in the edit stores nothing. The
  // comparison is exact and for this slot alone: on slot 4 "OUT4" is no name, but "OUT5" and
  // "out4" are.
  const bool a_name = !name.isEmpty() && name != Slot_Caption(slot);
  if (a_name) return TName_Save::Store;
  return stored_at_open ? TName_Save::Delete : TName_Save::Keep;
}

// ===== associated rooms

bool Associated_Room_Candidate(int kind) { return kind != 1 && kind != 2 && kind != -1; }

QString Associated_Room_Text(int kind, const QString& title, const QString& description, const QString& kind_word) {
  // Kind 0 is a plain room and shows its number even if it has a description.
  if (kind == 0) return title;
  if (!description.isEmpty()) return description;
  return kind_word + QLatin1Char(' ') + title;
}

// ===== the alarm-disable flags

std::array<bool, 4> Alarm_Disables_Of_Flags(int32_t set_flags) {
  std::array<bool, 4> disabled{};
  for (std::size_t i = 0; i < disabled.size(); ++i) disabled[i] = (set_flags & Alarm_Disable_Bits[i]) != 0;
  return disabled;
}

// Sets or clears the four listed bits and leaves the rest. With flags 37 and the first and last
// disabled, 2 is added, 4 removed, 8 stays off and 16 is added, giving 51; the bits 1 and 32 are
// untouched.
int32_t Flags_With_Alarm_Disables(int32_t set_flags, const std::array<bool, 4>& disabled) {
  for (std::size_t i = 0; i < disabled.size(); ++i) {
    if (disabled[i]) set_flags |= Alarm_Disable_Bits[i];
    else set_flags &= ~Alarm_Disable_Bits[i];
  }
  return set_flags;
}

// ===== header

QString Letter_Text(uint8_t letter) {
  // Only "A" to "F" survive the trip through the edit: a stored "G" shows as empty text, which
  // Letter_Of_Text reads back as 0.
  return letter >= 'A' && letter <= 'F' ? QString(QLatin1Char(static_cast<char>(letter))) : QString();
}

// Looks at the first character only and accepts lower case: "b2" gives "B". The text is not
// trimmed, so a leading blank gives 0.
uint8_t Letter_Of_Text(const QString& text) {
  if (text.isEmpty()) return 0;
  const QChar c = text.at(0).toUpper();
  return c >= QLatin1Char('A') && c <= QLatin1Char('F') ? static_cast<uint8_t>(c.toLatin1()) : 0;
}

bool Description_Char_Refused(QChar c) { return c == QLatin1Char('\'') || c == QLatin1Char('"'); }

// Trimmed before the cut, so leading blanks don't use up the 30 characters.
QString Stored_Description(const QString& text) { return text.trimmed().left(30); }

// Halves round away from zero, alike for both signs: 1.237 gives 1.24 and -1.237 gives -1.24.
double Stored_Temp_Offset(double value) { return std::round(value * 100.0) / 100.0; }

// ===== the save checks

TDevice_Save_Check Device_Save_Check(bool database_connected, bool number_taken, int language, int icon) {
  TDevice_Save_Check check;
  // The lost connection takes precedence: when the number is taken as well, only the database
  // message is returned and the number edit doesn't get the focus.
  if (!database_connected) {
    check.Check = TDevice_Check::Database_Lost;
    check.Text = Device_Database_Lost_Text(language);
    check.Caption = Device_Database_Error_Caption(language);
  } else if (number_taken) {
    check.Check = TDevice_Check::Duplicate;
    check.Text = Number_Exists_Text(language);
    check.Caption = Device_Error_Caption(language);
    check.Focus_Number = true;
  } else {
    // Leaves before the icon is set, so a passed check carries empty texts and Flags 0.
    return check;
  }
  check.Flags = icon;
  return check;
}

// ===== texts

QString Old_Number_Prefix(int language) {
  // The three texts stand in the order English, Greek, German, as in the other three-language
  // texts below; a new one has to keep that order.
  return Text_Of_Language({"old number: ", "παλιό νούμερο: ", "alte Nummer: "}, language);
}

QString Device_Database_Lost_Text(int language) {
  return Text_Of_Language({"Database connection lost.\rPlease try later.",
                           "Χάθηκε η σύνδεση με τη Βάση δεδομένων.\rΔοκιμάστε αργότερα.",
                           "Verbindung zur Datenbank nicht vorhanden.\rBitte versuchen Sie es spaeter."},
                          language);
}

QString Device_Database_Error_Caption(int language) {
  return Text_Of_Language({"DATABASE ERROR", "ΠΡΟΒΛΗΜΑ ΒΑΣΗΣ ΔΕΔΟΜΕΝΩΝ", "PROBLEM BEI DER DATENBANK"}, language);
}

QString Number_Exists_Text(int language) {
  return Text_Of_Language({"This number already exists.\rPlease give unique numbers.",
                           "Ο αριθμός που δώσατε ήδη υπάρχει.\rΔώστε κάποιο άλλο μοναδικό αριθμό.",
                           "Nummer existiert bereits!\rBitte geben Sie eindeutige Nummern"},
                          language);
}

QString Device_Error_Caption(int language) { return Text_Of_Language({"ERROR", "ΛΑΘΟΣ", "Fehler"}, language); }

QString Automation_No_Answer_Text(int language) {
  return Text_Of_Language({"Automation device does not respond.", "Η συσκευή Αυτοματισμού δεν ανταποκρίνεται.",
                           "Automation Geraet reagiert nicht"},
                          language);
}

QString Special_No_Answer_Text(int language) {
  return Text_Of_Language({"The device does not respond.", "Η συσκευή δεν ανταποκρίνεται.", "Das Geraet reagiert nicht"},
                          language);
}

// Takes no language: the panel reads the same in each.
QString Sync_Close_Text(TDevice_Editor editor) {
  return editor == TDevice_Editor::Automation ? QStringLiteral("CLOSING AUTOMATION WINDOW\r\nNETWORK SYNC")
                                              : QStringLiteral("CLOSING DEVICE WINDOW\r\nNETWORK SYNC");
}

QString Old_Value_Hint(int language) { return Two_Languages("old value", "τιμή πριν την αλλαγή", language); }

QString Device_Type_Text(int device_kind) {
  switch (device_kind) {
    case 3: return QStringLiteral("Parking");
    case 4: return QStringLiteral("Main Door");
    case 5:
    case 6:
    case 7:
    case 8: return QStringLiteral("Access") + QString::number(device_kind - 4);
    // Kinds 5 to 8 are numbered from 1, so kind 6 reads "Access2".
    case 9: return QStringLiteral("Shop");
    default: return {};
  }
}

QString Other_Page_Caption(TDevice_Editor editor, int language) {
  return editor == TDevice_Editor::Automation ? Two_Languages("Other", "Αλλα", language)
                                              : Two_Languages("Other", "Άλλα", language);
}

QString Save_Caption(int language) { return Text_Of_Language({"Save", "Αποθήκευση", "Speichern"}, language); }
QString Close_Caption(int language) { return Text_Of_Language({"Close", "Κλείσιμο", "Schliessen"}, language); }
QString Automation_Close_Caption(int language) { return QStringLiteral("[Esc] ") + Close_Caption(language); }

TButton_Widths Automation_Button_Widths(int language) {
  // German needs more room for Close and less for Save; the two widths add up to 215 in either
  // case.
  if (language == 2) return {90, 125};
  return {105, 110};
}

QString Device_Info_Text(TDevice_Editor editor, const QString& firmware, const QString& ip, const QString& mac) {
  const QString ver = editor == TDevice_Editor::Automation ? QStringLiteral("ver:") : QStringLiteral("ver: ");
  return ver + firmware + QStringLiteral("\rIP: ") + ip + QStringLiteral("\rMAC: ") + mac;
}

QString Encoder_Info_Text(const QString& ip, const QString& mac) {
  return QStringLiteral("IP: ") + ip + QStringLiteral("\rMAC: ") + mac;
}

QString No_Text(int language) { return Text_Of_Language({"NO", "OXI", "NEIN"}, language); }
QString Yes_Text(int language) { return Text_Of_Language({"YES", "NAI", "JA"}, language); }

// Only 1 means from the start; 0 and any other value read as from the end.
// Timer_Effective_Toggle_Text splits its values the same way.
QString Prepay_Toggle_Text(int value, int language) {
  const QString text = value == 1 ? Text_Of_Language({"time from start of stimulation", "χρόνος από έναρξη της διέγερσης",
                                                      "Zeit vom Beginn der Stimulation"},
                                                     language)
                                  : Text_Of_Language({"time from end of stimulation", "χρόνος από λήξη της διέγερσης",
                                                      "Zeit vom Ende der Stimulation"},
                                                     language);
  return QStringLiteral("[ <b>") + text + QStringLiteral("</b> ]");
}

QString Timer_Effective_Toggle_Text(int value, int language) {
  const QString text =
      value == 1
          ? Text_Of_Language({"from start of stimulation", "από έναρξη της διέγερσης", "vom Beginn der Stimulation"},
                             language)
          : Text_Of_Language({"from end of stimulation", "από λήξη της διέγερσης", "vom Ende der Stimulation"}, language);
  return QStringLiteral("[ <b>") + text + QStringLiteral("</b> ]");
}

// Tests for 1 like Prepay_Toggle_Text, so label and toggle change together: with 1 the seconds are
// how long the output stays open, otherwise how long until it closes.
QString Magnet_Time_Text(int prepay_active, int language) {
  return prepay_active == 1
             ? Text_Of_Language({"Open for x sec, x=", "άνοιξε x δευτ., x=", "oeffne fuer x sek"}, language)
             : Text_Of_Language({"Close after x sec", "Off μετά από x sec", "Schliessen nach sek"}, language);
}

QString Presence_Toggle_Text(int value, int language) {
  const QString text = value == 1 ? Two_Languages("presency", "παρουσία", language)
                                  : Two_Languages("absence", "απουσία", language);
  return QStringLiteral("[ <u><b>") + text + QStringLiteral("</b></u> ]");
}

QString Disabled_Rented_Hint() { return QStringLiteral("Disabled at rented rooms"); }

}  // namespace zento
