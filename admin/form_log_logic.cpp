/*
 * Decides what the event log window does, apart from its widgets: which filter to run, when
 * deleting and printing may go ahead, and which texts and report values to give out. The shared
 * state is the filter fields of TForm_Log_Logic (mask, employee, room, dates, archive flags);
 * Build_Filter turns them into one TLog_Filter, which Show passes to the query and Delete_Click to
 * the delete. Effects go out through callbacks, each tested before its call, so an unset one skips
 * its step or refuses the action. Prepare comes before a showing, and Archive_Opened and
 * Live_Restored switch between archive and live events.
 */
#include "admin/form_log_logic.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

#include "core/events/language.h"

namespace zento {

namespace {

// Message box flags and answers as the message box seam counts them.
constexpr int Mb_Yes_No = 4;
// Makes the second button the default; in a Yes/No box that is No, so a stray Enter does not
// confirm.
constexpr int Mb_Default_Button2 = 256;
constexpr int Mb_Icon_Error = 16;
constexpr int Mb_Icon_Question = 32;
constexpr int Mb_Icon_Warning = 48;
constexpr int Mb_Icon_Information = 64;
constexpr int Id_Yes = 6;
// Entries of the message table.
constexpr int Lang_Attention = 89;
constexpr int Lang_Access_Denied = 116;

// One text in three languages, found by Name; the position in Texts is the number that
// Log_Language returns.
struct TLog_Form_Text {
  const char* Name;
  std::array<const char*, 3> Texts;  // English, Greek, German
};

// The names are matched exactly by Log_Form_Text, so a renamed entry must be renamed at its
// callers too. A "%s" is filled by With_Argument and has to stay in all three translations.
constexpr TLog_Form_Text Log_Form_Texts[] = {
    {"Caption", {"EVENTS  LOG", "Ημερολόγιο", "Kalender"}},
    {"Delete", {"Delete", "Διαγραφή", "Loeschen"}},
    {"Show", {"Show", "Προβολή", "Anzeige"}},
    {"Print", {"Print", "Εκτύπωση", "Ausdruck"}},
    {"Export", {"Export", "Αποθήκευση", "Export"}},
    {"Export_Hint",
     {"Export events and clear the database", "Εξαγωγή των συμβάντων\rμε ταυτόχρονο καθαρισμό\rαπό το ιστορικό της βάσης",
      "Exportereignisse und klar die Datenbank"}},
    {"Open_File", {"Open file", "Αρχείο", "Oeffnen"}},
    {"Open_File_Hint", {"Load Events from file", "Προβολή συμβάντων από αρχείο", "Load Events from file"}},
    {"Room", {"Room:", "Δωμάτιο:", "Zimmer:"}},
    {"From", {"From:", "Από:", "Von:"}},
    {"Until", {"Until:", "Μέχρι:", "Bis:"}},
    {"Clear_Hint", {"Click to clear this field", "Κάντε κλικ για καθαρισμό πεδίου", "Κάντε κλικ για καθαρισμό πεδίου"}},
    {"All_Events", {"All events", "Ολα τα συμβάντα", "Alle Ereignise"}},
    {"Employee", {"Employee", "Εργαζόμενος", "Arbeiter"}},
    {"Title_Date", {"Date", "Ημέρα", "Tag"}},
    {"Title_Time", {"Time", "Ωρα", "Uhrzeit"}},
    {"Title_Remarks", {"Comments", "Παρατηρήσεις", "Bemerkungen"}},
    {"Title_Event", {"Event", "Συμβάν", "Ereignis"}},
    {"Title_Room", {"Room Device", "Δωμάτιο Συσκευή", "Zimmer Geraet"}},
    {"No_Room", {"Room %s does not exist", "Δεν υπάρχει το δωμάτιο %s", "Zimmer %s nicht vorhanden"}},
    {"Nothing_To_Delete",
     {"There is nothing to delete.\rSelect some event categories,\rclick on \"Show\" button and then click \"Delete\"",
      "Δεν υπάρχει τίποτα για διαγραφή.\rΕπιλέξτε κατηγορίες γεγονότων,\rπατήστε \"Προβολή\" και μετά διαγραφή!",
      "Nichts zum Loeschen ausgewaehlt.\rWaehle Ereigniss-Kategorien aus,\rdruecke \"Anzeigen\" und dann loeschen!"}},
    {"Delete_Question",
     {"Do you realy want to delete the selected events?", "Να διαγραφούν τα επιλεγμένα γεγονότα;",
      "Ausgewaehlte Ereignise loeschen?"}},
    {"Report_Broken",
     {"Error opening file: %s\rI will produce a draft printout",
      "Πρόβλημα στο άνοιγμα του αρχείου: %s.\rΘα εμφανιστεί πρόχειρη εκτύπωση.",
      "Problem beim Offnen %s\rEs wird ein voruebergehender Ausdruck angezeigt."}},
    {"Report_Missing",
     {"File: %s does not exist.\rI will produce a draft printout", "Δεν υπάρχει το αρχείο: %s\rΘα εμφανιστεί πρόχειρη εκτύπωση.",
      "Die Datei: %s existiert nicht.\rEs wird ein voruebergehender Ausdruck angezeigt."}},
    {"Export_Caption",
     {"Export and clear events", "Εξαγωγή και καθαρισμός συμβάντων", "Export und klar Veranstaltungen"}},
    {"Export_File",
     {"Filename (it should not exist)", "Όνομα αρχείου (δε θα πρέπει να προϋπάρχει)",
      "Dateiname (es sollte nicht vorhanden sein)"}},
    {"Export_Description", {"Description", "Περιγραφή", "Beschreibung"}},
    {"Export_Exists", {"Cannot override an existing file.", "Cannot override an existing file.",
                       "Cannot override an existing file."}},
    {"Export_Question",
     {"This procedure will eventually\rerase all of the events in the\rselected date period. Proceed?",
      "Αυτή η διαδικασία θα αποθηκεύσει τα συμβάντα\rτης επιλεγμένης περιόδου και θα τα διαγράψει\rαπό τη Βάση "
      "Δεδομένων.\rΝα συνεχίσω;",
      "Dieses Verfahren loescht schliesslich\ralle Ereignisse im vorgewaehlten Datumzeitraum.\rFahren Sie fort?"}},
    {"Please_Wait", {"Please wait", "Please wait", "Please wait"}},
    {"Erasing", {"erasing", "erasing", "erasing"}},
    {"Start", {"Start:", "Start:", "Start:"}},
    {"Current", {"Current:", "Current:", "Current:"}},
};

// Keeps 0 and 2 and turns every other number into 1, Greek: 7 and -1 both give 1. The result is
// therefore a valid index into the three texts.
int Log_Language(int language) { return language == 0 || language == 2 ? language : 1; }

// Takes the text by value because replace works in place; every "%s" in it gets the same argument.
QString With_Argument(QString text, const QString& argument) { return text.replace(QStringLiteral("%s"), argument); }

// The entry becomes an index directly, so pass only constants known to be in the message table.
QString Message(int entry, int language) { return Lang_Table_Of(language)[static_cast<size_t>(entry)]; }

// The room box's key of a number text: padded on the right with "0" to four characters,
// a longer text by its first half.
QString Room_Key(const QString& number) {
  // An empty number keeps an empty key, which sorts before all padded ones.
  if (number.isEmpty()) return {};
  // "7" gives "7000" and "101" gives "1010". The six characters "101102" are cut to "101" and also
  // give "1010", so such an entry lands beside room 101.
  QString key = number.size() > 4 ? number.left(number.size() / 2) : number;
  while (key.size() < 4) key += QLatin1Char('0');
  return key;
}

}  // namespace

// Linear search by exact name; an unknown name gives an empty string, not an error, so a
// misspelling shows up only as a blank text.
QString Log_Form_Text(const char* name, int language) {
  for (const TLog_Form_Text& text : Log_Form_Texts)
    if (std::strcmp(text.Name, name) == 0) return QString::fromUtf8(text.Texts[static_cast<size_t>(Log_Language(language))]);
  return {};
}

QString Log_Form_Category(int item, int language, const std::array<QString, 10>& io_names) {
  return Log_Category_Caption(item, Log_Language(language), io_names);
}

// A type of 0 or less shows the plain title. For other types the customer's name wins if there is
// one, otherwise the kind name is put directly before the title with no separator. A type of 10 or
// more is outside kind_names and adds nothing.
QString Log_Room_Display_Name(int xport_type, const QString& title, const QString& customer_name,
                              const std::array<QString, 10>& kind_names) {
  if (xport_type <= 0) return title;
  if (!customer_name.isEmpty()) return customer_name;
  const QString kind = xport_type < static_cast<int>(kind_names.size()) ? kind_names[static_cast<size_t>(xport_type)] : QString();
  return kind + title;
}

// Orders by Room_Key first, then puts the longer text first: "101102" and "101" share the key
// "1010", so "101102" comes before "101". The sort is stable, so entries equal in both keep the
// order they came in.
void Sort_Log_Room_Entries(std::vector<TLog_Room_Entry>& entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const TLog_Room_Entry& a, const TLog_Room_Entry& b) {
    const int keys = QString::compare(Room_Key(a.Number_Text), Room_Key(b.Number_Text), Qt::CaseInsensitive);
    if (keys != 0) return keys < 0;
    // Entries without a number share the empty key and are compared by the length of their Text
    // instead.
    const QString& a_text = a.Number_Text.isEmpty() ? a.Text : a.Number_Text;
    const QString& b_text = b.Number_Text.isEmpty() ? b.Text : b.Number_Text;
    return a_text.size() > b_text.size();
  });
}

// Looks up a report field by name, ignoring case and outer blanks, so " hmera " yields the date.
// An unknown name returns nullopt, which the caller can tell apart from a known field whose value
// is empty.
std::optional<QString> Log_Report_Value(const QString& name, const TLog_Report_Row& row, int language) {
  const QString key = name.trimmed().toUpper();
  if (key == QStringLiteral("DEF_LANGUAGE")) return QString::number(Log_Language(language));
  if (key == QStringLiteral("ROOM_NAME")) return row.Room;
  if (key == QStringLiteral("D") || key == QStringLiteral("HMERA")) return row.Date;
  if (key == QStringLiteral("T") || key == QStringLiteral("ORA")) return row.Time;
  if (key == QStringLiteral("GEG_STR")) return row.Event;
  if (key == QStringLiteral("DATA")) return row.Data;
  if (key == QStringLiteral("GEGONOS")) return QString::number(row.Code);
  if (key == QStringLiteral("AA")) return QString::number(row.AA);
  return std::nullopt;
}

// The position in the array is the item number; anything outside 0 to 3 gives an empty string.
QString Log_Employee_Item(int item) {
  static constexpr const char* items[] = {"< none >", "Master", "Cleaners", "Engineers"};
  return item >= 0 && item < 4 ? QString::fromLatin1(items[item]) : QString();
}

// Drops the employee choice and the archive state but leaves the mask, room and dates as they are.
// Language must be set beforehand, because the data column is chosen from it.
void TForm_Log_Logic::Prepare(int data0_lang, int data1_lang) {
  Staff_Filter = Log_Staff_None;
  Employee_Item = Log_Employee_None;
  Employee_Label.clear();
  Archive = false;
  Archive_Has_Staff_Id = false;
  Data_Column = Log_Data_Column(data0_lang, data1_lang, Log_Language(Language));
}

// The flag only decides whether a From date after Until is reported to the user; the filter is
// returned either way, so callers must test Ok before using it.
TLog_Filter TForm_Log_Logic::Build_Filter(bool report) {
  const TLog_Filter filter = Build_Log_Filter(
      Log_Filter_Value(Mask, Staff_Filter, Room_AA, From, Until, Archive, Archive_Has_Staff_Id));
  if (filter.From_After_Until && report) {
    if (Msg_Box) Msg_Box(Log_From_After_Until_Text(Log_Language(Language)), Message(LANG_ERROR, Language), Mb_Icon_Error);
    if (Focus_From) Focus_From();
  }
  return filter;
}

// Starts a query for the current fields. True means that the filter was accepted, not that rows
// have been found.
bool TForm_Log_Logic::Show() {
  // Closed before the checks, so a refused request does not leave the previous query open under
  // the new choices.
  if (Close_Query) Close_Query();
  // A Room_AA of 0 means no room is chosen and needs no check.
  if (Room_AA > 0 && Room_Exists && !Room_Exists(Room_AA)) {
    if (Msg_Box)
      Msg_Box(With_Argument(Log_Form_Text("No_Room", Language), Room_Text), Message(Lang_Attention, Language),
              Mb_Icon_Warning);
    return false;
  }
  const TLog_Filter filter = Build_Filter(true);
  if (!filter.Ok) return false;  // no category and no employee: the grid stays empty
  if (Start_Query) Start_Query(filter, Data_Column);
  return true;
}

// Passes several gates in order: a live query is open, the right is held, there are rows, and the
// user says Yes. Only then is the delete started.
void TForm_Log_Logic::Delete_Click() {
  if (Archive || !Query_Open || !Query_Open()) return;
  // An unset Is_Allowed counts as a refusal, so nothing can be deleted without a positive answer
  // on the right.
  if (!Is_Allowed || !Is_Allowed(Right_Log_Delete)) {
    if (Msg_Box) Msg_Box(Message(Lang_Access_Denied, Language), Message(LANG_ERROR, Language), Mb_Icon_Information);
    return;
  }
  if (Query_Empty && Query_Empty()) {
    if (Msg_Box) Msg_Box(Log_Form_Text("Nothing_To_Delete", Language), QString(), Mb_Icon_Error);
    return;
  }
  // Without a message box there is no confirmation, so the delete is dropped; any answer other
  // than Yes ends it as well.
  if (!Msg_Box || Msg_Box(Log_Form_Text("Delete_Question", Language), Message(Lang_Attention, Language),
                          Mb_Yes_No | Mb_Icon_Question | Mb_Default_Button2) != Id_Yes)
    return;
  // What the query showed: the filter it ran, bounded by the newest AA it read, so that
  // an event logged since survives.
  const TLog_Filter filter = Build_Filter(false);
  // Built without reporting, so an unusable filter ends the delete without a message.
  if (!filter.Ok) return;
  if (Start_Delete) Start_Delete(filter, Max_AA_Seen ? Max_AA_Seen() : 0);
}

void TForm_Log_Logic::Print_Click() {
  if (!Query_Open || !Query_Open()) return;
  // Only an empty archive stops here; an empty live query still goes on to the report.
  if (Archive && Query_Empty && Query_Empty()) return;
  const QString file = QDir(Program_Folder).filePath(QString::fromLatin1(Archive ? Archive_Report_File : Log_Report_File));
  // Kept for the message below: a file that is present but could not be printed is reported as
  // broken, an absent one as missing. Both then fall back to printing the grid.
  const bool exists = QFileInfo::exists(file);
  if (exists && Print_Report && Print_Report(file)) return;
  if (Msg_Box)
    Msg_Box(With_Argument(Log_Form_Text(exists ? "Report_Broken" : "Report_Missing", Language), file),
            Message(Lang_Attention, Language), Mb_Icon_Warning);
  if (Print_Grid) Print_Grid();
}

// Applies a choice from the employee box and queries again only if the filter may have changed. An
// item outside the four known ones changes nothing.
void TForm_Log_Logic::Employee_Chosen(int item) {
  switch (item) {
    case Log_Employee_None:
      Employee_Item = Log_Employee_None;
      // The item is stored before this return so that box and logic agree even when the filter was
      // already off and no new query is needed.
      if (Staff_Filter == Log_Staff_None) return;
      Staff_Filter = Log_Staff_None;
      Employee_Label.clear();
      break;
    case Log_Employee_Master:
      Employee_Item = Log_Employee_Master;
      if (Staff_Filter == Log_Staff_Master) return;
      Staff_Filter = Log_Staff_Master;
      Employee_Label.clear();
      break;
    case Log_Employee_Cleaners:
    case Log_Employee_Engineers: {
      // The staff picker gets 1 for cleaners or 2 for engineers, plus the current filter. An unset
      // picker is handled like a cancelled one.
      const std::optional<TLog_Staff_Pick> pick =
          Pick_Staff ? Pick_Staff(item == Log_Employee_Cleaners ? 1 : 2, Staff_Filter) : std::nullopt;
      if (!pick || pick->Id <= 0) {
        // Cancelled: back to "< none >".
        const bool had_filter = Staff_Filter != Log_Staff_None;
        // The old filter has to be noted before it is reset: cancelling with a filter active must
        // query again without it, while cancelling with none leaves the grid alone.
        Employee_Item = Log_Employee_None;
        Staff_Filter = Log_Staff_None;
        Employee_Label.clear();
        if (!had_filter) return;
        break;
      }
      Employee_Item = item;
      Staff_Filter = pick->Id;
      // Picking a person clears the room, so the query covers that employee's events in all rooms;
      // "< none >" and Master keep the room.
      Room_AA = 0;
      Room_Text.clear();
      Employee_Label = pick->Surname + QLatin1Char(' ') + pick->Name;
      break;
    }
    default:
      return;
  }
  Show();
}

// Clicking the label acts like choosing "< none >"; with no employee chosen it does nothing, which
// avoids a needless query.
void TForm_Log_Logic::Employee_Label_Click() {
  if (Staff_Filter == Log_Staff_None && Employee_Item == Log_Employee_None) return;
  Employee_Chosen(Log_Employee_None);
}

// Switches the state to an archive and drops the employee, but starts no query itself;
// has_staff_id is handed on to each filter built later.
void TForm_Log_Logic::Archive_Opened(bool has_staff_id) {
  Archive = true;
  Archive_Has_Staff_Id = has_staff_id;
  Staff_Filter = Log_Staff_None;
  Employee_Item = Log_Employee_None;
  Employee_Label.clear();
  // An archive does not record the languages of its two texts.
  Data_Column = Log_Language(Language) == 1 ? 1 : 0;
}

// With Archive off, Delete_Click can work again and Print_Click returns to the live report file.
// No query is started here.
void TForm_Log_Logic::Live_Restored() {
  Archive = false;
  Archive_Has_Staff_Id = false;
}

}  // namespace zento
