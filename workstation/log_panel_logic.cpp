/*
 * Runs the event history panel without touching its widgets: the window fills the public fields
 * and supplies callbacks for the query, message boxes, printing and deleting. Show turns the
 * fields into a filter and opens the query with it; the filter is kept in shown_, so a language
 * change or a deletion works on what was shown and not on fields altered since. Whatever closes
 * the query for good also clears shown_. Callbacks are tested before use, and one left unset skips
 * its step or refuses the action. The free functions supply the texts, room names and row colours.
 */
#include "workstation/log_panel_logic.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "workstation/ws_language.h"
#include "workstation/ws_model.h"
#include "workstation/ws_room.h"

namespace zento::ws {

namespace {

// Message box flags: icons and buttons as the message box seam counts them.
constexpr int Mb_Yes_No = 4;
// The icons are values of one field, not separate bits: 48 is 16 and 32 together, so a test for a
// single bit would mistake a warning for an error or a question.
constexpr int Mb_Icon_Error = 16;
constexpr int Mb_Icon_Question = 32;
constexpr int Mb_Icon_Warning = 48;
constexpr int Id_Yes = 6;

// The order of Texts is the language index, so a new entry needs its three texts in this order.
struct TLog_Text {
  const char* Name;
  std::array<const char*, 3> Texts;  // English, Greek, German
};

const std::vector<TLog_Text>& Log_Texts() {
  static const std::vector<TLog_Text> texts = {
      {"From", {"From:", "Από:", "Von:"}},
      {"Until", {"Until:", "Μέχρι:", "Bis:"}},
      {"Room", {"Room:", "Δωμάτιο:", "Zimmer:"}},
      {"Clear_Room", {"Clear selection", "Clear selection", "Clear selection"}},
      {"Refresh_Rooms", {"Refresh room list", "Refresh room list", "Refresh room list"}},
      {"Clear_Hint", {"Click to clear the field", "Κάντε κλικ για καθαρισμό πεδίου", "Klicken, um das Feld zu leeren"}},
      {"All_Events", {"All events", "Ολα τα συμβάντα", "Alle Ereignisse"}},
      {"Show", {"Show", "Προβολή", "Anzeigen"}},
      {"Print", {"Print", "Εκτύπωση", "Drucken"}},
      {"Delete", {"Delete", "Διαγραφή", "Loeschen"}},
      {"Close", {"Close", "Κλείσιμο", "Schliessen"}},
      {"Day", {"Day", "Ημέρα", "Tag"}},
      {"Time", {"Time", "Ωρα", "Zeit"}},
      {"Event", {"Event", "Συμβάν", "Ereignis"}},
      {"Room_Or_Device", {"Room or device", "Δωμάτιο ή Συσκευή", "Zimmer oder Geraet"}},
      {"Remarks", {"Remarks", "Παρατηρήσεις", "Bemerkungen"}},
      {"No_Room", {"Room %s does not exist", "Δεν υπάρχει το δωμάτιο %s", "Zimmer %s nicht vorhanden"}},
      {"Attention", {"ATTENTION", "ΠΡΟΣΟΧΗ", "VORSICHT"}},
      {"Nothing_To_Delete",
       {"There is nothing to delete.\rSelect some event categories,\rclick on \"Show\" button and then click \"Delete\"",
        "Δεν υπάρχει τίποτα για διαγραφή.\rΕπιλέξτε κατηγορίες γεγονότων,\rπατήστε \"Προβολή\" και μετά διαγραφή!",
        "Nichts zum Loeschen ausgewaehlt.\rWaehle Ereigniss-Kategorien aus,\rdruecke \"Anzeigen\" und dann loeschen!"}},
      {"Delete_Question",
       {"Do you realy want to delete the selected events?", "Να διαγραφούν τα επιλεγμένα γεγονότα;",
        "Ausgewaehlte Ereignise loeschen?"}},
      {"Nothing_To_Print",
       {"There is nothing to print.", "Δεν υπάρχει τίποτα για εκτύπωση.", "Nichts zum Drucken."}},
      {"No_Report",
       {"The report \"%s\" is missing or cannot be loaded.\rThe grid is printed instead.",
        "Η αναφορά \"%s\" λείπει ή δεν φορτώνεται.\rΤυπώνεται ο πίνακας.",
        "Der Bericht \"%s\" fehlt oder kann nicht geladen werden.\rDie Tabelle wird gedruckt."}},
      {"Access_Denied", {"Access denied.", "Δεν έχετε πρόσβαση.", "Kein Zugriff."}},
      {"Error", {"ERROR", "ΛΑΘΟΣ", "Fehler"}},
      {"Staff_None", {"< none >", "< none >", "< none >"}},
      {"Staff_Master", {"Master", "Master", "Master"}},
      {"Staff_Cleaners", {"Cleaners", "Cleaners", "Cleaners"}},
      {"Staff_Engineers", {"Engineers", "Engineers", "Engineers"}},
  };
  return texts;
}

// Any language other than 0 and 2 falls to index 1, Greek, which also keeps the index inside the
// three texts.
int Log_Language_Index(int language) { return language == 0 || language == 2 ? language : 1; }

QString Log_With_Argument(const QString& text, const QString& argument) {
  QString result = text;
  return result.replace(QStringLiteral("%s"), argument);
}

}  // namespace

// The names are compared exactly, case included. An unknown name gives an empty string and no
// error, so a misspelt one shows up only as a blank label.
QString Log_Panel_Text(const char* name, int language) {
  for (const TLog_Text& text : Log_Texts())
    if (std::strcmp(text.Name, name) == 0) return QString::fromUtf8(text.Texts[static_cast<size_t>(Log_Language_Index(language))]);
  return {};
}

QString Log_Panel_Category_Caption(int item, int language) {
  // The categories name outputs 1..3 by io_names[1..3].
  std::array<QString, 10> io_names;
  // Shifts the names by one: Output_Names[0] becomes io_names[1], and io_names[0] stays empty. The
  // loop stops at the shorter of the two arrays.
  for (size_t output = 1; output < io_names.size() && output <= Output_Names.size(); ++output)
    io_names[output] = Output_Names[output - 1];
  return Log_Category_Caption(item, Log_Language_Index(language), io_names);
}

// Copies text and AA out under the lock and sorts after releasing it, so the result holds no
// pointers into the shared room list.
std::vector<TLog_Room_Item> Log_Room_Items() {
  std::vector<TLog_Room_Item> items;
  {
    const std::lock_guard lock(Rooms_List.Lock);
    for (const auto& room : Rooms_List.Items) {
      if (!room) continue;
      QString text = Room_Number_Text(room.get());
      // Type 0 and types beyond the name table get the bare number; the others get the name of
      // their kind in front.
      if (room->XPORT_TYPE > 0 && room->XPORT_TYPE < static_cast<int>(Kind_Names.size()))
        text = Kind_Names[static_cast<size_t>(room->XPORT_TYPE)] + QLatin1Char(' ') + text;
      items.push_back({text, room->AA});
    }
  }
  // Compares as text, not as numbers: "1001" comes before "101", and "9" after both. Rooms with
  // equal text keep the order of the room list.
  std::stable_sort(items.begin(), items.end(),
                   [](const TLog_Room_Item& a, const TLog_Room_Item& b) { return a.Text < b.Text; });
  return items;
}

QString Log_Staff_Item_Text(int item, int language) {
  static constexpr const char* names[] = {"Staff_None", "Staff_Master", "Staff_Cleaners", "Staff_Engineers"};
  if (item < 0 || item > 3) return {};
  return Log_Panel_Text(names[item], language);
}

// Codes 52 to 57 come in pairs, two for each of the outputs 1 to 3, and show the output's
// configured name. The others are looked up by their low seven bits, so 129 reads as event 1.
QString Log_Event_Text(int code) {
  switch (code) {
    case 52:
    case 53: return Output_Names[0];
    case 54:
    case 55: return Output_Names[1];
    case 56:
    case 57: return Output_Names[2];
    default: return Event_Name(code & 0x7F);
  }
}

// An AA below 1 means the event has no room, and the text is empty. A type below 1 gives the
// number with its letter; for higher types a customer name replaces number and kind altogether,
// and without one the kind goes before the number.
QString Log_Room_Text(int32_t room_aa, int xport_type, const QString& customer_name, int32_t db_room_name,
                      const QString& rletter) {
  if (room_aa < 1) return {};
  const QString number = Number_Letter_Text(db_room_name, rletter.trimmed());
  if (xport_type < 1) return number;
  if (!customer_name.trimmed().isEmpty()) return customer_name;
  const QString kind = xport_type < static_cast<int>(Kind_Names.size()) ? Kind_Names[static_cast<size_t>(xport_type)]
                                                                         : QString();
  return kind + QLatin1Char(' ') + number;
}

// Looks at the low seven bits only, so code 131 is coloured like 3. Event 12 stands apart with
// white text on black; the listed events have black text, and an event not listed gets the default
// look.
TLog_Row_Look Log_Row_Look(int code) {
  static const std::map<int, uint32_t> backgrounds = {
      {1, 15591106}, {3, 14086080},  {5, 12579041},  {7, 12968427},  {9, 14536162},  {10, 13884635},
      {13, 12042233}, {14, 16691648}, {15, 16776960}, {27, 6678993},  {29, 8125343},  {47, 8125343},
      {35, 13162673}, {36, 11655368}, {39, 3225848},  {40, 3274808},  {41, 16265528}, {45, 8454143},
      {46, 8454143}, {49, 10726571},
  };
  const int event = code & 0x7F;
  if (event == 12) return {true, 0x000000, 0xFFFFFF};
  const auto found = backgrounds.find(event);
  if (found == backgrounds.end()) return {};
  return {true, found->second, 0x000000};
}

int TLog_Panel_Logic::Data_Column() const { return Log_Data_Column(Data0_Lang, Data1_Lang, Log_Language_Index(Language)); }

// Sets mode, item, label and remembered kind back together, since Item_Of_Mode derives the combo's
// item from them. The checks, the dates and the room text are left as they were.
void TLog_Panel_Logic::Open_History(std::vector<TLog_Room_Item> rooms) {
  Rooms = std::move(rooms);
  Staff_Mode = Log_Staff_None;
  Staff_Item = Log_Staff_Item_None;
  Staff_Label.clear();
  staff_kind_item_ = Log_Staff_Item_None;
}

void TLog_Panel_Logic::Check_All(bool checked) { Checks = Log_All_Events_Mask(Checks, checked); }

// Three results to keep apart: 0 when the field is empty, the AA of the matching room, and nothing
// when the text matches no room. The whole item text must match, including a kind name in front,
// but in any case.
std::optional<int32_t> TLog_Panel_Logic::Room_Of_Text() const {
  const QString text = Room_Text.trimmed();
  if (text.isEmpty()) return 0;
  for (const TLog_Room_Item& item : Rooms)
    if (item.Text.compare(text, Qt::CaseInsensitive) == 0) return item.AA;
  return std::nullopt;
}

TLog_Filter TLog_Panel_Logic::Build_Filter() const {
  const std::optional<int32_t> room = Room_Of_Text();
  // An unknown room becomes 0 here, the same as an empty field, so Show has to refuse it before it
  // builds the filter.
  return Build_Log_Filter(Log_Filter_Value(Checks, Staff_Mode, room.value_or(0), From, Until, false, false));
}

// Remembers the filter and data column before opening, and keeps them even if opening fails;
// callers that use them later therefore also ask Q1_Active.
bool TLog_Panel_Logic::Open_With(const TLog_Filter& filter) {
  shown_ = filter;
  shown_column_ = Data_Column();
  return Open_Q1 && Open_Q1(filter, shown_column_);
}

// Closes the old query and forgets its filter before any check, so a refused request leaves
// neither old rows nor a filter that a deletion could use. Returns true only when the query was
// opened.
bool TLog_Panel_Logic::Show() {
  if (Close_Q1) Close_Q1();
  shown_ = TLog_Filter();
  if (!Room_Of_Text()) {
    if (Msg_Box)
      Msg_Box(Log_With_Argument(Log_Panel_Text("No_Room", Language), Room_Text.trimmed()),
              Log_Panel_Text("Attention", Language), Mb_Icon_Warning);
    return false;
  }
  const TLog_Filter filter = Build_Filter();
  // Tested ahead of Ok so that reversed dates get their own message and the focus, where a filter
  // that merely isn't Ok ends silently.
  if (filter.From_After_Until) {
    if (Msg_Box) Msg_Box(Log_From_After_Until_Text(Log_Language_Index(Language)), Log_Panel_Text("Error", Language), Mb_Icon_Error);
    if (Focus_From) Focus_From();
    return false;
  }
  if (!filter.Ok) return false;  // no category checked: nothing is shown
  return Open_With(filter);
}

// Staff_Mode holds either a fixed mode or the id of one person. An id doesn't tell whether the
// person was picked as a cleaner or an engineer, so that item is remembered separately.
int TLog_Panel_Logic::Item_Of_Mode() const {
  if (Staff_Mode == Log_Staff_None) return Log_Staff_Item_None;
  if (Staff_Mode == Log_Staff_Master) return Log_Staff_Item_Master;
  return staff_kind_item_;
}

void TLog_Panel_Logic::Mode_Changed() {
  if (Close_Q1) Close_Q1();
  shown_ = TLog_Filter();
  // The query is run again only if the grid is on screen; otherwise it stays closed until the next
  // Show.
  if (Grid_Visible && Grid_Visible()) Show();
}

void TLog_Panel_Logic::Staff_Item_Chosen(int item) {
  switch (item) {
    case Log_Staff_Item_None:
      Staff_Mode = Log_Staff_None;
      Staff_Label.clear();
      break;
    case Log_Staff_Item_Master:
      Staff_Mode = Log_Staff_Master;
      Staff_Label.clear();
      break;
    case Log_Staff_Item_Cleaners:
    case Log_Staff_Item_Engineers: {
      // Asks for kind 1 for cleaners and 2 for engineers. A missing callback, no choice and an id
      // of 0 or less all count as cancelled, and then the mode, the label and the open query stay
      // as they are.
      const std::optional<TLog_Staff_Pick> pick =
          Pick_Staff ? Pick_Staff(item == Log_Staff_Item_Cleaners ? 1 : 2) : std::nullopt;
      if (!pick || pick->Id <= 0) {
        Staff_Item = Item_Of_Mode();  // cancelled: the combo shows the mode again
        return;
      }
      Staff_Mode = pick->Id;
      // Must be set before Item_Of_Mode is called below, which returns it for a picked person.
      staff_kind_item_ = item;
      Staff_Label = (pick->Surname + QLatin1Char(' ') + pick->Name).trimmed();
      break;
    }
    default:
      // An unknown item changes nothing and leaves the query open.
      return;
  }
  Staff_Item = Item_Of_Mode();
  Mode_Changed();
}

void TLog_Panel_Logic::Language_Changed(int language) {
  Language = language;
  // Reopening is needed only when the new language reads its data from another column; otherwise
  // the open rows still fit.
  if (Q1_Active && Q1_Active() && shown_.Ok && Data_Column() != shown_column_) {
    // Reopens with the filter of the last Show and not a new one from the fields, so the same
    // events stay in view. The copy keeps that filter whatever happens to shown_ while the query
    // closes.
    const TLog_Filter filter = shown_;
    if (Close_Q1) Close_Q1();
    Open_With(filter);
  }
}

void TLog_Panel_Logic::Print_Click() {
  // A query that isn't open and one without rows get the same message.
  if (!Q1_Active || !Q1_Active() || (Q1_Empty && Q1_Empty())) {
    if (Msg_Box) Msg_Box(Log_Panel_Text("Nothing_To_Print", Language), Log_Panel_Text("Attention", Language), Mb_Icon_Error);
    return;
  }
  const QString file = QDir(Program_Folder).filePath(QString::fromLatin1(History_Report_File));
  // A missing file, an unset Print_Report and a report that fails all lead to the message and the
  // plain grid below.
  if (QFileInfo::exists(file) && Print_Report && Print_Report(file)) return;
  if (Msg_Box)
    Msg_Box(Log_With_Argument(Log_Panel_Text("No_Report", Language), file), Log_Panel_Text("Attention", Language),
            Mb_Icon_Warning);
  if (Print_Grid) Print_Grid();
}

void TLog_Panel_Logic::Delete_Click() {
  if (!Q1_Active || !Q1_Active()) return;
  // An unset permission callback counts as a refusal. The right is checked before the rows, so an
  // operator without it learns nothing more than that access is denied.
  if (!Is_Action_Allowed || !Is_Action_Allowed(Right_Delete_Events)) {
    if (Msg_Box) Msg_Box(Log_Panel_Text("Access_Denied", Language), Log_Panel_Text("Error", Language), Mb_Icon_Error);
    return;
  }
  if ((Q1_Empty && Q1_Empty()) || !shown_.Ok) {
    if (Msg_Box) Msg_Box(Log_Panel_Text("Nothing_To_Delete", Language), Log_Panel_Text("Error", Language), Mb_Icon_Error);
    return;
  }
  // Without a message box nobody can confirm, so nothing is deleted; any answer but Yes also stops
  // here.
  if (!Msg_Box ||
      Msg_Box(Log_Panel_Text("Delete_Question", Language), Log_Panel_Text("Attention", Language),
              Mb_Yes_No | Mb_Icon_Question) != Id_Yes)
    return;
  // What was shown, and nothing logged since: the newest AA of the rows bounds it.
  const int32_t max_aa = Q1_First_AA ? Q1_First_AA() : 0;
  // Uses the filter of the rows on screen, so a category checked after Show isn't deleted. If the
  // newest row has AA 500, an event logged as 501 while the question was open lies beyond the
  // bound. The bound is read while the query is still open, hence the close comes last.
  if (Delete_Events) Delete_Events(shown_, max_aa);
  if (Close_Q1) Close_Q1();
  shown_ = TLog_Filter();
}

}  // namespace zento::ws
