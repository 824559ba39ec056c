/*
 * Keeps the user-interface language and switches the texts that follow it. Set_Language reduces
 * the requested number to one of three languages, then from that one value repoints the active
 * table, rewrites captions, regional names, hints and window switches, and refreshes the event
 * names last. The tables of the two stored event texts are chosen separately, so a change of the
 * window language leaves them alone.
 */
#include "core/events/language.h"

#include "core/events/event_names.h"
#include "platform/format_settings.h"

namespace zento {

namespace {

using Words10 = std::array<QString, 10>;

// Takes the language as a parameter instead of reading Lang_Table, because TLang_Words makes the
// sets of all three languages in one go, whichever is active. The position in the list is the
// device kind, so the order must stay.
Words10 Make_Kind_Words(int language) {
  const TLang_Table& t = Lang_Table_Of(language);
  return {t[LANG_ROOM],       QStringLiteral("QUARLEN"), t[LANG_AUTOMATION],
          QStringLiteral("PARKING"), t[LANG_MAIN_DOOR],  QStringLiteral("ACCESS1"),
          QStringLiteral("ACCESS2"), QStringLiteral("ACCESS3"), QStringLiteral("ACCESS4"),
          QStringLiteral("SHOP")};
}

Words10 Make_Facility_Names(int language) {
  const TLang_Table& t = Lang_Table_Of(language);
  return {QStringLiteral("Parking"), t[12], QStringLiteral("SPA"), QStringLiteral("PAY-TV"),
          QStringLiteral("Mini Bar"), t[13], t[14], t[15], QStringLiteral("Air condition"),
          t[99]};
}

struct TRegional_Names {
  const char* short_days[7];
  const char* long_days[7];
  const char* long_months[12];
};

// Sunday first, January first.
constexpr TRegional_Names English_Names = {
    {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
    {"January", "February", "March", "April", "May", "June", "July", "August", "September",
     "October", "November", "December"}};
constexpr TRegional_Names German_Names = {
    {"So.", "Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa."},
    {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
    {"Januar", "Februar", "Maerz", "April", "Mai", "Juni", "Juli", "August", "September",
     "Oktober", "November", "Dezember"}};
constexpr TRegional_Names Greek_Names = {
    {"Κυρ", "Δευ", "Τρι", "Τετ", "Πεμ", "Παρ", "Σαβ"},
    {"Κυριακή", "Δευτέρα", "Τρίτη", "Τετάρτη", "Πέμπτη", "Παρασκευή", "Σάββατο"},
    {"Ιανουάριος", "Φεβρουάριος", "Μάρτιος", "Απρίλιος", "Μάιος", "Ιούνιος", "Ιούλιος",
     "Αύγουστος", "Σεπτέμβριος", "Οκτώβριος", "Νοέμβριος", "Δεκέμβριος"}};

// The regional day and long month names; the short month names stay.
void Set_Regional_Names(const TRegional_Names& names) {
  // Works on a copy of all settings and stores it whole, so the fields not set here keep their
  // values.
  TFormatSettings settings = *Format_Settings();
  for (int d = 0; d < 7; ++d) {
    settings.ShortDayNames[d] = QString::fromUtf8(names.short_days[d]);
    settings.LongDayNames[d] = QString::fromUtf8(names.long_days[d]);
  }
  for (int m = 0; m < 12; ++m) settings.LongMonthNames[m] = QString::fromUtf8(names.long_months[m]);
  Set_Format_Settings(settings);
}

// German replaces only the first two captions; the other five are the same English words in both
// languages.
void Set_Button_Captions(uint8_t language) {
  if (language == LANG_GREEK) {
    for (QString& caption : Message_Button_Captions) caption.clear();
    return;
  }
  const bool german = language == LANG_GERMAN;
  Message_Button_Captions = {german ? QStringLiteral("Ja") : QStringLiteral("Yes"),
                             german ? QStringLiteral("Nein") : QStringLiteral("No"),
                             QStringLiteral("Cancel"), QStringLiteral("Ok"),
                             QStringLiteral("Retry"),  QStringLiteral("Abort"),
                             QStringLiteral("Ignore")};
}

void Set_Calendar_Hints(uint8_t language) {
  if (language == LANG_GREEK) {
    Calendar_Nav_Hints = {QStringLiteral("Προηγούμενο έτος"), QStringLiteral("Προηγούμενος μήνας"),
                          QStringLiteral("Επόμενος μήνας"), QStringLiteral("Επόμενο έτος")};
  } else {
    Calendar_Nav_Hints = {QStringLiteral("Previous Year"), QStringLiteral("Previous Month"),
                          QStringLiteral("Next Month"), QStringLiteral("Next Year")};
  }
}

// An unknown number falls back to English here but to Greek in Lang_Table_Of: 7 gives
// Lang_Table_EN from this function and Lang_Table_EL from that one, so the two are not
// interchangeable.
const TLang_Table& Log_Data_Table(int language) {
  if (language == LANG_GREEK) return Lang_Table_EL;
  if (language == LANG_GERMAN) return Lang_Table_DE;
  return Lang_Table_EN;
}

}  // namespace

uint8_t Language_Index = LANG_ENGLISH;

// constinit makes these references point at a table before any run-time initializer runs; that
// needs only the table's address, not its texts.
constinit TLang_Table_Ref Lang_Table{&Lang_Table_EN};
constinit TLang_Table_Ref Data0_Lang_Table{&Lang_Table_EN};
constinit TLang_Table_Ref Data1_Lang_Table{&Lang_Table_EL};

TLang_Words<Kind_Word_Count> Kind_Words{Make_Kind_Words};
TLang_Words<Facility_Name_Count> Facility_Names{Make_Facility_Names};

std::array<QString, Msg_Button_Count> Message_Button_Captions;
std::array<QString, Calendar_Hint_Count> Calendar_Nav_Hints;
// These three start values match the English start of Language_Index, while the captions and hints
// above stay empty until Set_Language first runs.
bool Report_Designer_Greek = false;
bool Backup_Window_English = true;
bool Grid_Setup_English = true;

const QString& TLang_Table_Ref::operator[](int entry) const {
  // Static because a reference to it is returned and must outlive the call.
  static const QString none;
  if (entry < 0 || entry >= Lang_Table_Size) return none;
  return Table()[entry];
}

uint8_t Effective_Language(int language) {
  // Compared as int before narrowing: 256 gives Greek, whereas casting first would turn it into 0,
  // English.
  if (language == LANG_ENGLISH || language == LANG_GERMAN) return static_cast<uint8_t>(language);
  return LANG_GREEK;
}

const TLang_Table& Lang_Table_Of(int language) {
  switch (Effective_Language(language)) {
    case LANG_ENGLISH: return Lang_Table_EN;
    case LANG_GERMAN: return Lang_Table_DE;
    default: return Lang_Table_EL;
  }
}

void Set_Language(int language) {
  // Set first, since the steps below read this reduced value and not the argument.
  Language_Index = Effective_Language(language);
  Lang_Table.Select(Lang_Table_Of(Language_Index));

  Set_Button_Captions(Language_Index);
  Set_Regional_Names(Language_Index == LANG_ENGLISH  ? English_Names
                     : Language_Index == LANG_GERMAN ? German_Names
                                                     : Greek_Names);
  Set_Calendar_Hints(Language_Index);

  Report_Designer_Greek = Language_Index == LANG_GREEK;
  Backup_Window_English = Language_Index != LANG_GREEK;
  Grid_Setup_English = Language_Index != LANG_GREEK;

  Refresh_Event_Names();
}

void Set_Log_Data_Languages(int data0_language, int data1_language) {
  Data0_Lang_Table.Select(Log_Data_Table(data0_language));
  Data1_Lang_Table.Select(Log_Data_Table(data1_language));
}

}  // namespace zento
