/*
 * Maps the event categories of the log's filter to event codes, captions and a ready filter value.
 * One constant table drives it: a category's row position is both its item number and its bit in
 * the 32-bit mask, so reordering rows changes what an existing mask selects. The functions keep no
 * state and can be called in any order.
 */
#include "database/log_categories.h"

#include <initializer_list>

namespace zento {

namespace {

// Codes only refers to its numbers. They live as long as the static table, but a copy of a row
// built locally would be left dangling.
struct TLog_Category {
  const char* Caption[3];  // English, Greek, German; null: an output's name
  // 0 for a category with captions of its own; otherwise the index into io_names.
  int Output;              // 1..3 for the output categories
  std::initializer_list<int> Codes;
};

// Row order need not follow output order: output 3 comes before 1 and 2.
const TLog_Category Log_Categories[Log_Category_Count] = {
    {{"Renting-Vacants", "Ενοικιάσεις-Αποχωρήσεις", "Vermietung-Abgaenge"}, 0, {1, 2, 63}},
    {{"Customer In-Out", "Είσοδος-Εξοδος Πελάτη", "Ein-/Ausgang Gast"}, 0, {3, 4}},
    {{"Cleaner In-Out", "Είσοδος-Εξοδος Καθαρίστριας", "Ein-/Ausgang Zimmermaedchen"}, 0, {5, 6}},
    {{"Maintainer In-Out", "Είσοδος-Εξοδος Συντηρητή", "Ein-/Ausgang Techniker"}, 0, {7, 8}},
    {{"Master In-Out", "Είσοδος-Εξοδος Master", "Ein-/Ausgang Master"}, 0, {23, 24}},
    {{"Dirty-Clean", "Βρώμικο / Καθαρό", "Schmutzig / Sauber"}, 0, {9, 34}},
    {{"Wake up", "Αφύπνιση", "Weckruf"}, 0, {15}},
    {{"Mini Bar", "Mini Bar", "Mini Bar"}, 0, {20, 21}},
    {{"Maintenance", "Συντήρηση", "Wartung"}, 0, {10, 49}},
    {{nullptr, nullptr, nullptr}, 3, {56, 57}},
    {{nullptr, nullptr, nullptr}, 1, {52, 53}},
    {{nullptr, nullptr, nullptr}, 2, {54, 55}},
    {{"Bath bell alarm", "Κουδούνι μπάνιου", "Bad-Klingel"}, 0, {29, 30, 47, 48}},
    {{"WheelChair Alarm", "Συναγερμός ΑΜΕΑ", "Alarm fuer behinderte"}, 0, {45, 46}},
    {{"Door infraction", "Παραβίαση πόρτας", "Einbruch Tuer"}, 0, {25, 26, 68, 69}},
    {{"Balcony infraction", "Παραβίαση Μπαλκονόπορτας", "Einbruch Balkontuer"}, 0, {14, 22, 62}},
    {{"Fire ALARM", "Πυρανίχνευση", "Feuermelder"}, 0, {13, 31}},
    {{"High Temp ALARM", "Συναγερμός Υψηλής θερμοκρασ.", "Alarm fuer hohe Temperatur"}, 0, {58}},
    {{"Power down", "Power down", "Power down"}, 0, {32, 33}},
    {{"New room / device", "Νέο δωμάτιο-συσκευή", "Neues Zimmer/Geraet"}, 0, {16, 42}},
    {{"Room replacement", "Αντικατάσταση δωματίου", "Zimmer Ersetzen"}, 0, {17, 43}},
    {{"Erase of room / device", "Διαγραφή δωματίου-συσκευής", "Zimmer/Geraet loeschen"}, 0, {18, 38}},
    {{"Room rename", "Μετονομασία δωματίου", "Zimmer umbenennen"}, 0, {19}},
    {{"Out of order", "Εκτός λειτουργίας", "Ausser Betrieb"}, 0, {27, 28}},
    {{"Key int/ext", "Κλειδί σε μπρίζα", "Schluessel im Leser"}, 0, {35, 36, 37}},
    {{"Problems", "Προβλήματα", "Probleme"}, 0, {39, 40, 41, 44, 64, 65}},
    {{"Program start-stop", "Είσοδος-Εξοδος στο πρόγραμμα", "Programm Ein-/Ausgang "}, 0, {11, 12}},
    {{"Other", "Λοιπά", "Sonstiges"}, 0, {59, 60, 61}},
};

}  // namespace

QList<int> Log_Category_Codes(int item) {
  // An item outside the table gives an empty list, which adds nothing to a filter.
  if (item < 0 || item >= Log_Category_Count) return {};
  return QList<int>(Log_Categories[item].Codes.begin(), Log_Categories[item].Codes.end());
}

QString Log_Category_Caption(int item, int language, const std::array<QString, 10>& io_names) {
  if (item < 0 || item >= Log_Category_Count) return {};
  const TLog_Category& category = Log_Categories[item];
  if (category.Output > 0) return io_names[static_cast<std::size_t>(category.Output)];
  // A language outside 0..2 falls back to English.
  return QString::fromUtf8(category.Caption[language >= 0 && language <= 2 ? language : 0]);
}

// Sets or clears all categories at once but carries the program bit over from the old mask.
// Unchecking a mask with every category set therefore leaves just that bit. Bits beyond the last
// category are dropped.
uint32_t Log_All_Events_Mask(uint32_t mask, bool checked) {
  // The shift needs fewer than 32 categories.
  const uint32_t all = (1u << Log_Category_Count) - 1u;
  const uint32_t program = 1u << Log_Category_Program;
  return ((checked ? all : 0u) & ~program) | (mask & program);
}

// Codes of checked categories are joined in table order; with none checked the list stays empty.
// The time limits pass through as given, unset ones included, without comparing their order.
TLog_Filter_Value Log_Filter_Value(uint32_t mask, int32_t staff_filter, int32_t room_aa,
                                   std::optional<TDateTime> from, std::optional<TDateTime> until, bool archive,
                                   bool archive_has_staff_id) {
  TLog_Filter_Value value;
  for (int item = 0; item < Log_Category_Count; ++item)
    if (Log_Category_Checked(mask, item)) value.Codes << Log_Category_Codes(item);
  value.Program_Start_Stop = Log_Category_Checked(mask, Log_Category_Program);
  value.Staff_Filter = staff_filter;
  value.Room_AA = room_aa;
  value.From = from;
  value.Until = until;
  value.Archive = archive;
  value.Archive_Has_Staff_Id = archive_has_staff_id;
  return value;
}

QString Log_From_After_Until_Text(int language) {
  switch (language) {
    case 1: return QStringLiteral("Το \"ΑΠΟ\" δεν μπορεί να είναι μεταγενέστερο του \"ΜΕΧΡΙ\"");
    case 2: return QStringLiteral("\"von\" kann nicht spaeter als \"bis\" sein");
    default: return QStringLiteral("\"FROM\" should not be greater than \"UNTIL\"");
  }
}

// Picks text column 0 or 1: first an exact language match, then the fallback, which is 0, or 2
// when 0 was wanted. For language 1 with columns in 2 and 0, neither matches, the fallback is 0
// and column 1 is chosen.
int Log_Data_Column(int data0_lang, int data1_lang, int language) {
  const int fallback = language == 0 ? 2 : 0;
  if (data0_lang == language) return 0;
  if (data1_lang == language) return 1;
  if (data0_lang == fallback) return 0;
  // Also reached when neither column holds the wanted or the fallback language.
  return 1;
}

}  // namespace zento
