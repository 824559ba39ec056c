/*
 * Holds the rules, the packet conversion, the print values and the texts of the PLC window without
 * any widget. A new kind, a click, a clearing or a packet changes a TPLC_Controls, and
 * Apply_PLC_Rules then works out afresh which boxes are enabled, visible and checked.
 * Controls_To_Packet writes only boxes the rules left enabled, so the rules have to run between a
 * change and the building of a packet. PLC_Report_Value fills the print template from the same
 * controls.
 */
#include "devicewindows/form_plc_logic.h"

#include <algorithm>

#include "core/frames/room_commands.h"
#include "core/language.h"

namespace zento {

namespace {

// Index of output 8 in the arrays that count from 0. It is the one output the dimming kinds work
// on.
constexpr std::size_t Out8 = PLC_Outputs - 1;

bool Dimming(int kind) {
  return kind == PLC_INPUT_DIMMING_ON || kind == PLC_INPUT_DIMMING_OFF || kind == PLC_INPUT_DIMMING_ON_OFF;
}
bool Motor(int kind) { return kind == PLC_INPUT_SHUTTER_ON || kind == PLC_INPUT_SHUTTER_OFF; }

// Looks at Checked alone, so a disabled or hidden box still counts as a use while it is checked.
bool Uses(const TPLC_Input& in, std::size_t j) { return in.Push[j].Checked || in.Hold[j].Checked; }

// Unchecks as well as disables, so a locked box no longer claims its output in the next run of the
// rules.
void Lock(TPLC_Box& box) {
  box.Enabled = false;
  box.Checked = false;
}

void Lock_Both(TPLC_Input& in, std::size_t j) {
  Lock(in.Push[j]);
  Lock(in.Hold[j]);
}

// The checks go with the line, because Uses would otherwise go on counting boxes the operator
// cannot see.
void Hide_Hold_Line(TPLC_Input& in) {
  in.Hold_Line = false;
  for (TPLC_Box& box : in.Hold) {
    box.Visible = false;
    box.Checked = false;
  }
}

// What the rules gather over all inputs before they decide any one.
struct TPLC_Uses {
  bool Follow_Allowed = true;
  bool Dimmer_Demand = false;
  int Out8_Occupiers = 0;
  // Per output: Motor means a motor kind has its push box checked, Free_For_Motors that no kind
  // but motors and automation inputs uses it. Simple and Timer mark use by kinds 1 and 9,
  // Non_Simple and Non_Timer use by a kind other than these, automation inputs left out.
  std::array<bool, PLC_Outputs> Motor{}, Free_For_Motors{}, Simple{}, Non_Simple{}, Timer{}, Non_Timer{};
};

// Reads the boxes as step 1 of Apply_PLC_Rules left them. Step 4 works from this fixed result, so
// its outcome does not depend on the order of the inputs.
TPLC_Uses Gather(const TPLC_Controls& c) {
  TPLC_Uses u;
  u.Free_For_Motors.fill(true);
  for (const TPLC_Input& in : c.Inputs) {
    const int kind = in.Kind;
    if ((in.Push[0].Enabled && in.Push[0].Checked) || (in.Hold[0].Enabled && in.Hold[0].Checked))
      u.Follow_Allowed = false;
    // The push kinds 2, 3, 4 and 11 count here like the dimming ones, and the kind alone is
    // enough: no box has to be checked.
    if (kind == 2 || kind == 3 || kind == 4 || Dimming(kind) || kind == 11) u.Dimmer_Demand = true;
    // Counts inputs and not boxes, so push and hold of one input on output 8 make one occupier.
    if ((kind == 1 || Motor(kind) || kind == 9) && Uses(in, Out8)) ++u.Out8_Occupiers;
    if (Dimming(kind)) u.Free_For_Motors[Out8] = false;
    for (std::size_t j = 0; j < PLC_Outputs; ++j) {
      if (!Uses(in, j)) continue;
      if (Motor(kind) && in.Push[j].Checked) u.Motor[j] = true;
      // An automation input may share an output with motors, kind 1 and timers, so it sets none of
      // these marks.
      if (!Motor(kind) && kind != PLC_INPUT_FROM_AUTOMATION) u.Free_For_Motors[j] = false;
      if (kind == 1) u.Simple[j] = true;
      else if (kind != PLC_INPUT_FROM_AUTOMATION) u.Non_Simple[j] = true;
      if (kind == 9) u.Timer[j] = true;
      else if (kind != PLC_INPUT_FROM_AUTOMATION) u.Non_Timer[j] = true;
    }
  }
  return u;
}

}  // namespace

// Works from the kinds and checks and overwrites the enabled and visible states. A check removed
// here is lost: when the output becomes free again, its box returns enabled but unchecked.
void Apply_PLC_Rules(TPLC_Controls& c) {
  // 1. The boxes of inputs without a kind are off; the others start enabled.
  for (TPLC_Input& in : c.Inputs) {
    const bool none = in.Kind == PLC_INPUT_NONE;
    in.Hold_Line = true;
    for (std::size_t j = 0; j < PLC_Outputs; ++j) {
      for (TPLC_Box* box : {&in.Push[j], &in.Hold[j]}) {
        box->Enabled = !none;
        box->Visible = true;
        // Done before Gather, so that an input without a kind claims no output.
        if (none) box->Checked = false;
      }
    }
  }
  // 2. What the inputs use.
  const TPLC_Uses u = Gather(c);
  // 3. The dimming kinds of the kind boxes while output 8 is occupied.
  for (TPLC_Input& in : c.Inputs) {
    in.Kind_Items.fill(true);
    if (u.Out8_Occupiers == 0) continue;
    // The only occupier may itself become a dimming input, since a change of kind clears its boxes
    // and so frees output 8. With two occupiers no input may. A dimming input that uses output 8
    // is not the occupier, so it does not pass here.
    if (u.Out8_Occupiers == 1 && Uses(in, Out8) && !Dimming(in.Kind)) continue;
    // These are the indexes of the dimming kinds in PLC_Kind_Texts. The kind an input already has
    // stays choosable.
    for (const int item : {5, 6, 12})
      if (item != in.Kind) in.Kind_Items[static_cast<std::size_t>(item)] = false;
  }
  // 4. Each input by its kind.
  for (TPLC_Input& in : c.Inputs) {
    const int kind = in.Kind;
    if (kind == PLC_INPUT_NONE) {
      // The presence check itself is kept. While disabled it is not written to the packet, and it
      // counts again once the input gets a kind.
      in.Presence.Enabled = false;
      in.Presence_Caption = TPLC_Presence::Always;
      continue;
    }
    if (Dimming(kind)) {
      for (std::size_t j = 0; j < Out8; ++j) Lock(in.Push[j]);
      // The rule checks this box itself, so a click that unchecks it is undone in the same run,
      // unless a test below locks output 8.
      in.Push[Out8].Enabled = true;
      in.Push[Out8].Checked = true;
      Hide_Hold_Line(in);
    } else if (Motor(kind)) {
      // Motors give way: an output that another kind uses, or output 8 once there is a dimming
      // input, is locked for them.
      for (std::size_t j = 0; j < PLC_Outputs; ++j)
        if (!u.Free_For_Motors[j]) Lock(in.Push[j]);
      Hide_Hold_Line(in);
    } else {
      for (std::size_t j = 0; j < PLC_Outputs; ++j) {
        // An output driven by a motor is closed to the other kinds, but an automation input may
        // still choose it with its push box.
        if (u.Motor[j] && kind != PLC_INPUT_FROM_AUTOMATION) in.Push[j].Enabled = false;
        if (u.Motor[j]) in.Hold[j].Enabled = false;
      }
      // Of the kinds that reach this branch, only 3, 4 and 11 have a hold line.
      if (kind != 3 && kind != 4 && kind != 11) Hide_Hold_Line(in);
    }
    // Once one input asks for the dimmer, kinds 1 and 9, motors and automation inputs lose output
    // 8, while kinds 2, 3, 4 and 11 may go on using it.
    if (u.Dimmer_Demand) {
      if (kind == 1 || Motor(kind) || kind == 9 || kind == PLC_INPUT_FROM_AUTOMATION) Lock_Both(in, Out8);
      else if (Dimming(kind)) Lock(in.Hold[Out8]);
    }
    for (std::size_t j = 0; j < PLC_Outputs; ++j) {
      // Kind 1 shares an output only with its own kind and automation inputs, and so does kind 9.
      // If a packet gives output 3 to a kind 1 and a kind 2 input, both lose it, because both
      // marks were set before either was locked.
      if (kind == 1 && u.Non_Simple[j]) Lock_Both(in, j);
      if (kind != 1 && kind != PLC_INPUT_FROM_AUTOMATION && u.Simple[j]) Lock_Both(in, j);
      if (kind == 9 && u.Non_Timer[j]) Lock_Both(in, j);
      if (kind != 9 && kind != PLC_INPUT_FROM_AUTOMATION && u.Timer[j]) Lock_Both(in, j);
    }
    in.Presence.Enabled = true;
    in.Presence_Caption = !in.Presence.Checked                   ? TPLC_Presence::Always
                          : kind == PLC_INPUT_FROM_AUTOMATION ? TPLC_Presence::By_Absence
                                                              : TPLC_Presence::By_Presence;
  }
  // 5. Output 1 follows another only while no input drives output 1.
  for (TPLC_Box& radio : c.Follow) {
    radio.Enabled = u.Follow_Allowed;
    if (!u.Follow_Allowed) radio.Checked = false;
  }
}

// An input outside 1 to 8 is ignored and an unknown kind becomes none. The boxes are cleared first
// because outputs chosen under the old kind may not be open to the new one.
void Change_PLC_Kind(TPLC_Controls& c, int input, int kind) {
  if (input < 1 || input > PLC_Inputs) return;
  TPLC_Input& in = c.Inputs[static_cast<std::size_t>(input - 1)];
  in.Kind = kind >= 0 && kind < PLC_Kind_Count ? kind : PLC_INPUT_NONE;
  for (std::size_t j = 0; j < PLC_Outputs; ++j) {
    in.Push[j].Checked = false;
    in.Hold[j].Checked = false;
  }
  Apply_PLC_Rules(c);
}

// The reported input and output states go too, so the state icons turn grey until the next packet
// is shown.
void Clear_PLC_Controls(TPLC_Controls& c) {
  for (TPLC_Input& in : c.Inputs) {
    in.Kind = PLC_INPUT_NONE;
    in.Presence.Checked = false;
    for (std::size_t j = 0; j < PLC_Outputs; ++j) {
      in.Push[j].Checked = false;
      in.Hold[j].Checked = false;
    }
  }
  for (TPLC_Box& radio : c.Follow) radio.Checked = false;
  c.Delay_Secs = {};
  c.Input_States = 0;
  c.Output_States = 0;
  Apply_PLC_Rules(c);
}

void Click_PLC_Box(TPLC_Controls& c, int input, int line, int output, bool checked) {
  if (input < 1 || input > PLC_Inputs) return;
  TPLC_Input& in = c.Inputs[static_cast<std::size_t>(input - 1)];
  if (line == 2) {
    in.Presence.Checked = checked;
  } else {
    if (output < 1 || output > PLC_Outputs) return;
    (line == 0 ? in.Push : in.Hold)[static_cast<std::size_t>(output - 1)].Checked = checked;
  }
  Apply_PLC_Rules(c);
}

// Leaves one radio checked, or none when output is not 2 to 8. The rules need not run, as none of
// them depends on the followed output.
void Choose_PLC_Follow(TPLC_Controls& c, int output) {
  for (int k = 2; k <= PLC_Outputs; ++k) c.Follow[static_cast<std::size_t>(k - 2)].Checked = k == output;
}

// Controls_To_Packet puts the command into byte 1, so a zero there marks a packet that was not
// filled.
bool PLC_Packet_Empty(const TPLC_Packeto& packet) { return packet.Get_Byte(1) == 0; }

bool Packet_To_Controls(const TPLC_Packeto& packet, TPLC_Controls& c) {
  if (PLC_Packet_Empty(packet)) return false;
  const uint8_t presence = packet.Get_Byte(6);
  for (int i = 1; i <= PLC_Inputs; ++i) {
    TPLC_Input& in = c.Inputs[static_cast<std::size_t>(i - 1)];
    const int kind = packet.Get_Input_Kind(i);
    // A kind beyond the table is read as none, and its two output maps are then dropped as well.
    in.Kind = kind < PLC_Kind_Count ? kind : PLC_INPUT_NONE;
    // Bit i - 1 stands for input i: 0x81 checks the presence of inputs 1 and 8.
    in.Presence.Checked = (presence & (1u << (i - 1))) != 0;
    const uint8_t push = in.Kind == PLC_INPUT_NONE ? 0 : packet.Get_Input_Map1(i);
    const uint8_t hold = in.Kind == PLC_INPUT_NONE ? 0 : packet.Get_Input_Map2(i);
    for (std::size_t j = 0; j < PLC_Outputs; ++j) {
      in.Push[j].Checked = (push & (1u << j)) != 0;
      in.Hold[j].Checked = (hold & (1u << j)) != 0;
    }
  }
  for (TPLC_Box& radio : c.Follow) radio.Checked = false;
  const uint8_t follow = packet.Get_Byte(23);
  // Bit b stands for output b + 1 and the highest set bit wins: 0x14 has bits 2 and 4 and chooses
  // output 5. Bit 0 would be output 1 itself and is not looked at.
  for (int bit = 7; bit >= 1; --bit) {
    if ((follow & (1u << bit)) != 0) {
      c.Follow[static_cast<std::size_t>(bit - 1)].Checked = true;
      break;
    }
  }
  for (int d = 1; d <= 3; ++d) c.Delay_Secs[static_cast<std::size_t>(d - 1)] = packet.Get_Delay_Secs(d);
  c.Input_States = packet.Get_Byte(27);
  c.Output_States = packet.Get_Byte(28);
  // The rules may uncheck outputs the packet had set, so a packet built from these controls need
  // not equal the one read.
  Apply_PLC_Rules(c);
  return true;
}

// Caps at the maximum first and then drops any remainder below one unit; zero and negative times
// give 0.
int PLC_Delay_Units(int secs) {
  if (secs <= 0) return 0;
  return std::min(secs, PLC_Delay_Max_Secs) / PLC_Delay_Unit_Secs;
}

void Controls_To_Packet(const TPLC_Controls& c, TPLC_Packeto& packet) {
  // Fields that are skipped below, such as those of an input without a kind, rely on this
  // clearing.
  packet.Clear();
  packet.Set_Byte(1, CMD_PLC_WRITE);
  uint8_t presence = 0;
  for (int i = 1; i <= PLC_Inputs; ++i) {
    const TPLC_Input& in = c.Inputs[static_cast<std::size_t>(i - 1)];
    if (in.Kind_Enabled && in.Kind > 0) packet.Set_Input_Kind(i, static_cast<uint8_t>(in.Kind));
    if (in.Presence.Enabled && in.Presence.Checked) presence |= static_cast<uint8_t>(1u << (i - 1));
    if (in.Kind <= 0) continue;
    uint8_t push = 0, hold = 0;
    for (std::size_t j = 0; j < PLC_Outputs; ++j) {
      // A check that is disabled or hidden is not written. Usable push checks on outputs 1 and 4
      // give the map 0x09.
      const auto counts = [](const TPLC_Box& b) { return b.Enabled && b.Visible && b.Checked; };
      if (counts(in.Push[j])) push |= static_cast<uint8_t>(1u << j);
      if (counts(in.Hold[j])) hold |= static_cast<uint8_t>(1u << j);
    }
    packet.Set_Input_Map1(i, push);
    packet.Set_Input_Map2(i, hold);
  }
  packet.Set_Byte(6, presence);
  for (int k = 2; k <= PLC_Outputs; ++k) {
    const TPLC_Box& radio = c.Follow[static_cast<std::size_t>(k - 2)];
    if (radio.Enabled && radio.Visible && radio.Checked) {
      // The counterpart of the reading above: output 5 is written as bit 4, which is 0x10.
      packet.Set_Byte(23, static_cast<uint8_t>(1u << (k - 1)));
      break;
    }
  }
  // The times go to bytes 24 to 26 in units and not in seconds. Bytes 27 and 28, which are read as
  // states, are not set here.
  for (int d = 1; d <= 3; ++d)
    packet.Set_Byte(23 + d, static_cast<uint8_t>(PLC_Delay_Units(c.Delay_Secs[static_cast<std::size_t>(d - 1)])));
}

// ===== the print

bool PLC_Report_Value(const TPLC_Controls& c, const TPLC_Print_Facts& f, const QString& name, int row,
                      QString& value) {
  // An unknown name returns false and leaves value untouched.
  const int language = f.Language;
  const auto mark = [](bool on) { return on ? QStringLiteral("X") : QString(); };
  // A row outside 0 to 7 takes the nearest input, so row -1 gives input 1 instead of reading
  // outside the array.
  const TPLC_Input& in = c.Inputs[static_cast<std::size_t>(std::clamp(row, 0, PLC_Inputs - 1))];
  // A name that ends in the number n of an output (1..8) after `prefix`.
  const auto numbered = [&name](const char* prefix, int& n) {
    // Just one character may follow the prefix: OUT1_CHECK8 gives 8, while OUT1_CHECK9 and
    // OUT1_CHECK12 are refused.
    const QString p = QString::fromLatin1(prefix);
    if (!name.startsWith(p) || name.size() != p.size() + 1) return false;
    n = name.back().digitValue();
    return n >= 1 && n <= PLC_Outputs;
  };
  int n = 0;
  if (name == QLatin1String("ROOM_NUM")) value = f.Room_Title.isEmpty() ? QStringLiteral("???") : f.Room_Title;
  else if (name == QLatin1String("LABEL1")) value = PLC_Title_Text(f.Room_Title, language).replace(QLatin1Char('\r'), QLatin1Char(' '));
  else if (name == QLatin1String("IN_LABEL")) value = f.Input_Names[static_cast<std::size_t>(std::clamp(row, 0, 7))];
  else if (name == QLatin1String("IN_COMBO")) value = PLC_Kind_Texts(language).value(in.Kind);
  else if (name == QLatin1String("PELATIS_IN_LABEL")) value = PLC_Presence_Text(in.Presence_Caption, language);
  else if (name == QLatin1String("SHORT_LABEL")) value = PLC_Push_Label(language);
  else if (name == QLatin1String("HOLD_LABEL")) value = PLC_Hold_Label(language);
  else if (name == QLatin1String("FOLLOWER_HINT")) value = PLC_Follow_Caption(language);
  else if (name == QLatin1String("OUT2_HIDDEN")) value = mark(!in.Hold_Line);
  else if (name == QLatin1String("FOLLOWER_CHECKED")) {
    // Stays 0 when no output is followed.
    value = QStringLiteral("0");
    for (int k = 2; k <= PLC_Outputs; ++k)
      if (c.Follow[static_cast<std::size_t>(k - 2)].Checked) value = QString::number(k);
  } else if (name.size() == 8 && name.startsWith(QLatin1String("D")) && name.endsWith(QLatin1String("_VALUE")) &&
             name[1].digitValue() >= 1 && name[1].digitValue() <= 3) {
    // The tested length leaves room for one digit: D2_VALUE has 8 characters and reads
    // Delay_Secs[1].
    value = QString::number(c.Delay_Secs[static_cast<std::size_t>(name[1].digitValue() - 1)]);
  } else if (name.size() == 7 && name.startsWith(QLatin1String("D")) && name.endsWith(QLatin1String("_HINT")) &&
             name[1].digitValue() >= 1 && name[1].digitValue() <= 3) {
    value = PLC_Delay_Hint(name[1].digitValue(), language);
  } else if (numbered("OUT_LABEL", n)) value = f.Output_Names[static_cast<std::size_t>(n - 1)];
  else if (numbered("OUT1_ENABLED", n)) value = mark(in.Push[static_cast<std::size_t>(n - 1)].Enabled);
  else if (numbered("OUT2_ENABLED", n)) value = mark(in.Hold[static_cast<std::size_t>(n - 1)].Enabled);
  else if (numbered("OUT1_CHECK", n)) value = mark(in.Push[static_cast<std::size_t>(n - 1)].Checked);
  else if (numbered("OUT2_CHECK", n)) value = mark(in.Hold[static_cast<std::size_t>(n - 1)].Checked);
  else return false;
  return true;
}

// ===== texts

namespace {
// Language 1 is Greek and any other number gets the English text. Texts that also exist in German
// go through Text_Of_Language.
QString Two(const char* english, const char* greek, int language) {
  return QString::fromUtf8(language == 1 ? greek : english);
}
}  // namespace

QStringList PLC_Kind_Texts(int language) {
  // The position in this table is the kind's number, the index in the combo box and the index in
  // Kind_Items, so the order has to stay.
  static const std::array<std::array<const char*, 2>, PLC_Kind_Count> kinds{{
      {"-- none --", "-- none --"},
      {"ON/OFF", "απλή ON/OFF"},
      {"push ON/OFF", "push ON/OFF"},
      {"push ON", "push ON"},
      {"push OFF", "push OFF"},
      {"Dimming ON", "Dimming ON"},
      {"Dimming OFF", "Dimming OFF"},
      {"motor ON", "Ρολλά/μοτέρ ON"},
      {"motor OFF", "Ρολλά/μοτέρ OFF"},
      {"Timer", "Timer"},
      {"Automation input", "Είσοδος από Αυτοματισμό"},
      {"push ON/OFF double", "push ON/OFF double"},
      {"Dimming ON/OFF", "Dimming ON/OFF"},
  }};
  QStringList texts;
  for (const auto& kind : kinds) texts << Two(kind[0], kind[1], language);
  return texts;
}

QString PLC_Presence_Text(TPLC_Presence caption, int language) {
  switch (caption) {
    case TPLC_Presence::Always: return Two("always", "πάντα", language);
    case TPLC_Presence::By_Presence:
      return Text_Of_Language({"by customer presency", "με παρουσία πελάτη", "bei Gast-Presaenz"}, language);
    case TPLC_Presence::By_Absence:
      return Text_Of_Language({"by customer absence", "με απουσία πελάτη", "bei Gast-Abwesenheit"}, language);
  }
  return {};
}

// The \r separates the two lines of the window's title; the print replaces it with a space.
QString PLC_Title_Text(const QString& room_title, int language) {
  return Two("PLC settings\rRoom:", "Ρυθμίσεις PLC\rδωματίου:", language) + QStringLiteral(" [") + room_title +
         QStringLiteral("]");
}

QString PLC_Window_Caption() { return QStringLiteral("PLC settings"); }
QString PLC_Push_Label(int language) { return Two("push", "στιγμιαίο", language); }
QString PLC_Hold_Label(int language) { return Two("hold", "παρατεταμ.", language); }
QString PLC_Operating_Label(int language) { return Two("Operating", "Λειτουργεί", language); }
QString PLC_Kind_Label(int language) { return Two("Input kind", "Τύπος εισόδου", language); }
QString PLC_Follow_Caption(int language) {
  return Two("1st output will follow the output:", "η 1η έξοδος θα ακολουθεί την έξοδο:", language);
}
QString PLC_Follow_Hint() { return QStringLiteral("only if output 1 is not used"); }

// A number other than 1 to 3 gives an empty hint.
QString PLC_Delay_Hint(int d, int language) {
  switch (d) {
    case 1: return Two("Timer Outputs Operating time", "Χρόνος λειτουργίας εξόδων timer", language);
    case 2:
      return Two("Max operating time for roller shutters output ON/OFF", "Μέγιστος χρόνος λειτουργίας εξόδων Ρολά ON/OFF",
                 language);
    case 3:
      return Two("Time after which output 1 is closed after closing the selected output",
                 "Χρόνος μετά από τον οποίο θα κλείνει η έξοδος 1 αφού κλείσει η επιλεγμένη έξοδος", language);
    default: return {};
  }
}

QString PLC_Cover_Text(int language) {
  return Two("Press \"Read\" to load settings from PLC",
             "Πατήστε \"Ανάγνωση\" για να φορτωθούν οι ρυθμίσεις από το PLC", language);
}

QString PLC_Button_Caption(TPLC_Button button, int language) {
  switch (button) {
    case TPLC_Button::Read: return Two("Read", "Ανάγνωση", language);
    case TPLC_Button::Clear: return Two("Clear", "Καθαρισμός", language);
    case TPLC_Button::Print: return Two("Print", "Εκτύπωση", language);
    case TPLC_Button::Copy_To: return Two("Copy to", "Αντιγραφή σε", language);
  }
  return {};
}

// Without a configured name the number stands in; a longer name is cut to 20 characters.
QString PLC_Name(const QString& setting, int n) { return setting.isEmpty() ? QString::number(n) : setting.left(20); }

// The path is put in after the language is chosen, so each translation has to contain %1.
QString PLC_Template_Missing_Text(const QString& path, int language) {
  return Text_Of_Language({"File: %1 does not exist. Cannot Print", "Δεν υπάρχει το αρχείο: %1\rΔεν μπορεί να γίνει εκτύπωση.",
                           "Keine Datei vorhanden: %1\rAusdruck nicht moeglich."},
                          language)
      .arg(path);
}

QString PLC_Template_Broken_Text(const QString& path, int language) {
  return Text_Of_Language({"Error opening file: %1\rCannot Print",
                           "Πρόβλημα στο άνοιγμα του αρχείου: %1\rΔεν μπορεί να γίνει εκτύπωση.",
                           "Fehlr beim Oeffnen der Datei: %1\rAusdruck nicht moeglich."},
                          language)
      .arg(path);
}

}  // namespace zento
