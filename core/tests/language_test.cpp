/*
 * Checks how one call to Set_Language switches the process-wide texts: the language table, kind
 * words, event and facility names, message captions, calendar hints and the day and month names in
 * the format settings. Language numbers are 0 English, 1 Greek and 2 German, and another number
 * acts as Greek. The two log-data tables are chosen separately through Set_Log_Data_Languages. The
 * last test reads the texts from a second thread while the main thread keeps switching.
 */
#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <memory>
#include <set>

#include "core/events/event_names.h"
#include "core/events/language.h"
#include "platform/format_settings.h"

namespace zento {
namespace {

using namespace Qt::StringLiterals;

class LanguageTest : public ::testing::Test {
 protected:
  // The language, the log-data pair and the format settings outlive a test, so they are put back
  // here; otherwise a result would depend on which test ran before.
  void TearDown() override {
    Set_Language(LANG_ENGLISH);
    Set_Log_Data_Languages(LANG_ENGLISH, LANG_GREEK);
    Reset_Format_Settings();
  }
};

TEST_F(LanguageTest, SelectsTheTableOfTheLanguage) {
  struct Case {
    int language;
    uint8_t index;
    const char* room;
    const char* main_door;
  };
  // The numbers 7 and -1 lie outside 0 to 2 and must select Greek. Text_Of_Language differs: there
  // 7 gives English.
  const Case cases[] = {
      {0, LANG_ENGLISH, "ROOM", "MAIN DOOR"}, {1, LANG_GREEK, "ΔΩΜΑΤΙΟ", "ΕΙΣΟΔΟΣ"},
      {2, LANG_GERMAN, "ZIMMER", "EINGANG"},  {7, LANG_GREEK, "ΔΩΜΑΤΙΟ", "ΕΙΣΟΔΟΣ"},
      {-1, LANG_GREEK, "ΔΩΜΑΤΙΟ", "ΕΙΣΟΔΟΣ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Set_Language(c.language);
    EXPECT_EQ(Language_Index, c.index);
    EXPECT_EQ(Lang_Table[LANG_ROOM], QString::fromUtf8(c.room));
    // Kind word 0 has to change together with the table's room entry, since both name the same
    // thing.
    EXPECT_EQ(Kind_Words[0], QString::fromUtf8(c.room));
    EXPECT_EQ(Kind_Words[4], QString::fromUtf8(c.main_door));
  }
}

TEST_F(LanguageTest, FixedKindWordsStayInEveryLanguage) {
  // A nullptr marks a kind whose word follows the language (0, 2 and 4); the other words must be
  // identical in the three languages.
  const char* fixed[] = {nullptr,   "QUARLEN", nullptr,   "PARKING", nullptr,
                         "ACCESS1", "ACCESS2", "ACCESS3", "ACCESS4", "SHOP"};
  for (int language : {0, 1, 2}) {
    Set_Language(language);
    for (int kind = 0; kind < Kind_Word_Count; ++kind) {
      if (fixed[kind]) {
        EXPECT_EQ(Kind_Words[kind], QString::fromLatin1(fixed[kind])) << kind;
      }
    }
    // Kind 2 has no text of its own to compare with; it must equal the automation entry of
    // whichever table is active.
    EXPECT_EQ(Kind_Words[2], Lang_Table[LANG_AUTOMATION]);
  }
}

TEST_F(LanguageTest, GermanSwitchesEveryText) {
  Set_Language(2);
  EXPECT_EQ(Language_Index, LANG_GERMAN);
  EXPECT_EQ(Lang_Table[9], u"ZIMMER");
  EXPECT_EQ(Kind_Words[0], u"ZIMMER");
  EXPECT_EQ(Lang_Table[4], u"Fehler");
  EXPECT_EQ(Facility_Names[9], u"Haupteingang");
  EXPECT_EQ(Facility_Names[1], u"Pool");
  EXPECT_EQ(Long_Event_Names[3], u"Eintritt Gast");
  // German translates just the first two captions; the other five stay in English.
  EXPECT_EQ(Message_Button_Captions,
            (std::array<QString, Msg_Button_Count>{u"Ja"_s, u"Nein"_s, u"Cancel"_s, u"Ok"_s,
                                                   u"Retry"_s, u"Abort"_s, u"Ignore"_s}));
  // The calendar hints have no German version and show English.
  EXPECT_EQ(Calendar_Nav_Hints[0], u"Previous Year");
  EXPECT_EQ(Calendar_Nav_Hints[3], u"Next Year");
  // These flags have two states only, so German falls on the English side of each.
  EXPECT_FALSE(Report_Designer_Greek);
  EXPECT_TRUE(Backup_Window_English);
  EXPECT_TRUE(Grid_Setup_English);

  const auto names = Format_Settings();
  // Day names count from Sunday at 0, so Wednesday is 3. Month names count from January at 0, so
  // March is 2.
  EXPECT_EQ(names->ShortDayNames[0], u"So.");
  EXPECT_EQ(names->ShortDayNames[6], u"Sa.");
  EXPECT_EQ(names->LongDayNames[3], u"Mittwoch");
  EXPECT_EQ(names->LongMonthNames[2], u"Maerz");
  EXPECT_EQ(names->LongMonthNames[11], u"Dezember");
  // 5 March 2024 is a Tuesday, so this shows that date formatting picks up the switched day and
  // month names.
  EXPECT_EQ(Format_Date_Time(u"dddd d mmmm"_s, Encode_Date(2024, 3, 5)), u"Dienstag 5 Maerz");
}

TEST_F(LanguageTest, EnglishTexts) {
  // Going through Greek first makes the step to English a real change; without it the texts could
  // be left over from the start state.
  Set_Language(1);
  Set_Language(0);
  EXPECT_EQ(Message_Button_Captions[MSG_YES], u"Yes");
  EXPECT_EQ(Message_Button_Captions[MSG_NO], u"No");
  EXPECT_EQ(Message_Button_Captions[MSG_OK], u"Ok");
  EXPECT_EQ(Facility_Names[0], u"Parking");
  EXPECT_EQ(Facility_Names[8], u"Air condition");
  const auto names = Format_Settings();
  EXPECT_EQ(names->ShortDayNames[1], u"Mon");
  EXPECT_EQ(names->LongDayNames[0], u"Sunday");
  EXPECT_EQ(names->LongMonthNames[0], u"January");
  EXPECT_TRUE(Backup_Window_English);
  EXPECT_FALSE(Report_Designer_Greek);
}

TEST_F(LanguageTest, OtherValuesBehaveAsGreek) {
  // A copy, not the shared settings, so that the later comparison sees the values from before the
  // switches.
  const TFormatSettings before = *Format_Settings();
  for (int language : {1, 7, 255}) {
    SCOPED_TRACE(language);
    // Starting each pass from English proves that the number itself leads to Greek, since the
    // previous pass left Greek active.
    Set_Language(0);
    Set_Language(language);
    EXPECT_EQ(Language_Index, LANG_GREEK);
    // Compares addresses: the active table must be the Greek table itself.
    EXPECT_EQ(&Lang_Table.Table(), &Lang_Table_EL);
    // Under Greek the captions are empty, not Greek words.
    for (const QString& caption : Message_Button_Captions) EXPECT_TRUE(caption.isEmpty());
    const auto names = Format_Settings();
    EXPECT_EQ(names->ShortDayNames[0], u"Κυρ");
    EXPECT_EQ(names->LongDayNames[5], u"Παρασκευή");
    EXPECT_EQ(names->LongMonthNames[4], u"Μάιος");
    EXPECT_EQ(names->LongMonthNames[8], u"Σεπτέμβριος");
    EXPECT_EQ(names->ShortMonthNames, before.ShortMonthNames);  // left alone
    EXPECT_EQ(Calendar_Nav_Hints[1], u"Προηγούμενος μήνας");
    EXPECT_TRUE(Report_Designer_Greek);
    EXPECT_FALSE(Backup_Window_English);
    EXPECT_FALSE(Grid_Setup_English);
    EXPECT_EQ(Long_Event_Names[1], u"Ενοικίαση");
  }
}

TEST_F(LanguageTest, TextsKeepEveryCharacter) {
  struct Case {
    const TLang_Table* table;
    int entry;
    const char* text;
  };
  // The texts are compared character by character, so accents, spelling and the \r line separators
  // are all part of what is expected.
  const Case cases[] = {
      {&Lang_Table_EN, 0, "Failed to connect to database.\rFile "},
      {&Lang_Table_EL, 0, "Δεν είναι δυνατό να ανοιχτεί η βάση δεδομένων.\rΕίτε δεν υπάρχει το αρχείο"},
      {&Lang_Table_DE, 0, "Das Oeffnen der Basis ist nicht moeglich.\r"},
      {&Lang_Table_EL, 13, "Πρωϊνό"},
      {&Lang_Table_EL, 36, "Εξοδος πελάτη"},
      {&Lang_Table_EL, 119, "Έξοδος υπαλλήλου"},
      {&Lang_Table_EL, 80, "Απεν. ALARM μπαλκον."},
      {&Lang_Table_DE, 104, "Es wurden kein Zimmer gespeichert\rda keine Zimmernamen gesetzt wurden."},
      {&Lang_Table_DE, 112, "Oeffen Aircodition."},
      {&Lang_Table_EN, 115, "Database connection lost.\rPlease try later."},
      {&Lang_Table_DE, 123, "Anzahl Personen"},
  };
  for (const Case& c : cases) EXPECT_EQ((*c.table)[c.entry], QString::fromUtf8(c.text)) << c.entry;

  // The Greek entry 1 starts with a Latin capital E, then a Greek iota with tonos.
  const QString& greek1 = Lang_Table_EL[1];
  ASSERT_GE(greek1.size(), 2);
  // A Greek capital epsilon would be 0x0395 and look the same on screen, so only the code value
  // can tell the two apart.
  EXPECT_EQ(greek1[0].unicode(), 0x0045);
  EXPECT_EQ(greek1[1].unicode(), 0x03AF);
  EXPECT_TRUE(greek1.endsWith(u"firebird server."));
}

TEST_F(LanguageTest, EveryEntryHasItsThreeTextsOrNone) {
  // These entries are empty in the three tables. For other entries count gives 0, so an empty text
  // there fails the check, as does a text in one of these six.
  const std::set<int> unused = {90, 92, 93, 94, 95, 98};
  for (int entry = 0; entry < Lang_Table_Size; ++entry) {
    SCOPED_TRACE(entry);
    for (const TLang_Table* table : {&Lang_Table_EN, &Lang_Table_EL, &Lang_Table_DE})
      EXPECT_EQ((*table)[entry].isEmpty(), unused.count(entry) == 1);
  }
  // An index just below or just past the table gives an empty text, so a lookup with a bad index
  // does not fail.
  EXPECT_EQ(Lang_Table[-1], QString());
  EXPECT_EQ(Lang_Table[Lang_Table_Size], QString());
  EXPECT_EQ(Kind_Words[Kind_Word_Count], QString());
}

TEST_F(LanguageTest, LogDataLanguages) {
  struct Case {
    int data0, data1;
    const TLang_Table* table0;
    const TLang_Table* table1;
  };
  // Here a number outside 0 to 2 means English, unlike Set_Language, where it means Greek: 5 and
  // -1 both select the English table.
  const Case cases[] = {{2, 0, &Lang_Table_DE, &Lang_Table_EN},
                        {0, 1, &Lang_Table_EN, &Lang_Table_EL},
                        {1, 2, &Lang_Table_EL, &Lang_Table_DE},
                        {5, -1, &Lang_Table_EN, &Lang_Table_EN}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.data0 << "," << c.data1);
    Set_Log_Data_Languages(c.data0, c.data1);
    EXPECT_EQ(&Data0_Lang_Table.Table(), c.table0);
    EXPECT_EQ(&Data1_Lang_Table.Table(), c.table1);
  }
  Set_Log_Data_Languages(2, 0);
  EXPECT_EQ(Data0_Lang_Table[LANG_FROM_COMPUTER], u"vom PC");
  EXPECT_EQ(Data1_Lang_Table[LANG_FROM_COMPUTER], u"command from computer");
  Set_Language(1);  // the user-interface language leaves them alone
  EXPECT_EQ(Data0_Lang_Table[LANG_FROM_COMPUTER], u"vom PC");
}

// A connection thread reads kind words and event names while the operator switches
// the language: it always sees a whole text of one of the languages.
TEST_F(LanguageTest, ReadersOnOtherThreadsSeeWholeTexts) {
  const QStringList room_words = {u"ROOM"_s, u"ΔΩΜΑΤΙΟ"_s, u"ZIMMER"_s};
  const QStringList fire_names = {u"fire ALARM"_s, u"ALARM πυρανίχνευσης"_s, u"Feuermeldealarm"_s};
  std::atomic<bool> stop{false};
  // The reader only counts mismatches; the main thread checks the total once the reader has ended.
  std::atomic<int> bad{0};
  std::unique_ptr<QThread> reader(QThread::create([&] {
    while (!stop) {
      if (!room_words.contains(Kind_Words[0] + QString())) ++bad;
      if (!fire_names.contains(Short_Event_Names[13] + QString())) ++bad;
      if (!room_words.contains(Lang_Table[LANG_ROOM] + QString())) ++bad;
    }
  }));
  reader->start();
  // i % 3 runs through English, Greek and German, giving 1000 rounds of switches while the reader
  // loops.
  for (int i = 0; i < 3000; ++i) Set_Language(i % 3);
  // The flag must be set before the wait, or the reader would loop forever. The wait must come
  // before the function returns, because the reader uses these locals by reference.
  stop = true;
  reader->wait();
  EXPECT_EQ(bad, 0);
}

}  // namespace
}  // namespace zento
