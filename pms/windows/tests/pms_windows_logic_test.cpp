// What the PMS windows decide without widgets: the KO grid's access texts in the
// languages, the new interface number, the debug keys' sequence, the RI report's boxes and
// the technician window's hints.

#include <gtest/gtest.h>

#include "core/events/language.h"
#include "core/settings.h"
#include "pms/windows/form_fc_srv_settings_logic.h"
#include "pms/windows/form_fias_settings_logic.h"
#include "pms/windows/form_ko_data_logic.h"
#include "pms/windows/form_ri_report_logic.h"

namespace zento {
namespace {

// Checks the text for each kind of code: -1 gives a single space, 6 reads the name set in
// S_Names[1], and 9 shows ACCESS4, a name the test leaves at its reset value. A code outside the
// known range, such as 12 or -2, comes back as the number followed by "unknown".
TEST(PmsWindowsLogicTest, AccessTextsOfTheKoGrid) {
  Reset_Settings();
  Settings.S_Names[1] = QStringLiteral("Gym");
  struct Case {
    int language;
    int32_t access;
    const char* text;
  };
  const Case cases[] = {
      {LANG_ENGLISH, -1, " "},          {LANG_ENGLISH, 0, "Air Condition"}, {LANG_ENGLISH, 1, "Parking"},
      {LANG_ENGLISH, 2, "Breakfast"},   {LANG_ENGLISH, 5, "Main Door"},      {LANG_GREEK, 4, "Δείπνο"},
      {LANG_ENGLISH, 6, "Gym"},         {LANG_ENGLISH, 9, "ACCESS4"},        {LANG_ENGLISH, 10, "SHOP"},
      {LANG_ENGLISH, 11, "automation access"}, {LANG_GREEK, 11, "πρόσβαση αυτοματισμού"},
      {LANG_ENGLISH, 12, "12 unknown"}, {LANG_ENGLISH, -2, "-2 unknown"},
  };
  // The language is global state that KO_Access_Text reads, so it is set anew before each call.
  // SCOPED_TRACE puts the access code into a failure report, since the loop fails on the same line
  // for each case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.access);
    Set_Language(c.language);
    EXPECT_EQ(KO_Access_Text(c.access), QString::fromUtf8(c.text));
  }
  // Language and settings outlive the test, so both go back to their starting state for the tests
  // that follow in the same process.
  Set_Language(LANG_ENGLISH);
  Reset_Settings();
}

// The answer is the lowest number from 1 that no row holds, whatever the order or content of the
// other rows. With 1, 2 and 4 taken it is 3.
TEST(PmsWindowsLogicTest, ANewInterfaceTakesTheSmallestFreeNumberUpTo255) {
  auto row = [](int32_t aa) {
    fc_cl_data_rec rec;
    rec.AA = aa;
    return rec;
  };
  auto rows = [&row](std::initializer_list<int32_t> numbers) {
    std::vector<fc_cl_data_rec> out;
    for (int32_t aa : numbers) out.push_back(row(aa));
    return out;
  };
  EXPECT_EQ(FC_New_Interface_Number({}), 1);
  EXPECT_EQ(FC_New_Interface_Number(rows({2, 3})), 1);
  EXPECT_EQ(FC_New_Interface_Number(rows({1, 2, 4})), 3);
  EXPECT_EQ(FC_New_Interface_Number(rows({1, 300, 0, -4})), 2);  // numbers outside 1..255 free nothing
  std::vector<fc_cl_data_rec> all;
  for (int32_t aa = 1; aa <= 255; ++aa) all.push_back(row(aa));
  // With 1 to 255 all taken the answer is 0, which cannot be mistaken for an interface number
  // because those begin at 1.
  EXPECT_EQ(FC_New_Interface_Number(all), 0);
}

// The sequence is 7, 1, 1 with Alt or Ctrl+Shift held. A 1 at the start is Consumed although it
// brings the sequence no further, and a second 7 in a row is Ignored and resets it, so a new 7 has
// to follow before the two 1s count.
TEST(PmsWindowsLogicTest, TheDebugKeysSequence) {
  using R = TFC_Debug_Keys::TResult;
  const Qt::KeyboardModifiers alt = Qt::AltModifier;
  const Qt::KeyboardModifiers cs = Qt::ControlModifier | Qt::ShiftModifier;
  struct Press {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool debug_on;
    R result;
  };
  struct Case {
    const char* what;
    std::vector<Press> presses;
  };
  // On a German layout Shift+7 types a slash and Shift+1 an exclamation mark, so Qt reports those
  // codes under Ctrl+Shift. The plain digit code is accepted there as well, as the third press of
  // that case shows.
  const Case cases[] = {
      {"Alt+7 1 1", {{Qt::Key_7, alt, false, R::Consumed}, {Qt::Key_1, alt, false, R::Consumed},
                     {Qt::Key_1, alt, false, R::Debug_On}}},
      {"the second digit out of turn starts again",
       {{Qt::Key_1, alt, false, R::Consumed}, {Qt::Key_7, alt, false, R::Consumed}, {Qt::Key_1, alt, false, R::Consumed},
        {Qt::Key_1, alt, false, R::Debug_On}}},
      {"the first digit again starts again",
       {{Qt::Key_7, alt, false, R::Consumed}, {Qt::Key_7, alt, false, R::Ignored}, {Qt::Key_1, alt, false, R::Consumed},
        {Qt::Key_7, alt, false, R::Consumed}, {Qt::Key_1, alt, false, R::Consumed}, {Qt::Key_1, alt, false, R::Debug_On}}},
      {"other keys leave it where it is",
       {{Qt::Key_7, alt, false, R::Consumed}, {Qt::Key_5, alt, false, R::Ignored}, {Qt::Key_1, Qt::NoModifier, false, R::Ignored},
        {Qt::Key_1, Qt::ControlModifier, false, R::Ignored}, {Qt::Key_1, alt, false, R::Consumed},
        {Qt::Key_1, alt, false, R::Debug_On}}},
      {"Ctrl+Shift with the codes of a German layout",
       {{Qt::Key_Slash, cs, false, R::Consumed}, {Qt::Key_Exclam, cs, false, R::Consumed},
        {Qt::Key_1, cs, false, R::Debug_On}}},
      {"Alt with a shifted code is no digit", {{Qt::Key_Ampersand, alt, false, R::Ignored}}},
      {"F12 only while on",
       {{Qt::Key_F12, alt, false, R::Ignored}, {Qt::Key_F12, alt, true, R::Debug_Off}, {Qt::Key_F12, cs, true, R::Debug_Off}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own object, because the progress through the sequence is kept between
    // calls of Key.
    TFC_Debug_Keys keys;
    int n = 0;
    for (const Press& p : c.presses) {
      SCOPED_TRACE(n++);
      EXPECT_EQ(keys.Key(p.key, p.modifiers, p.debug_on), p.result);
    }
  }
}

// Only RE is made active, with RN cleared by hand, so one report covers both the active and the
// inactive groups.
TEST(PmsWindowsLogicTest, TheReportShowsEachGroupsFieldsWithTheirShortNames) {
  Fias_RI_Obj ri;
  ri.IFC_FAMILY = "MQ";
  ri.Set_Active(TFC_Group::RE, true);
  ri.Set_Field(TFC_Group::RE, "IO10", true);
  ri.Set_Field(TFC_Group::RE, "RN", false);
  const auto groups = RI_Report_Groups(ri);
  QStringList titles;
  // Title, number of boxes and active flag go into one text, so "RE 24 1" means 24 boxes in an
  // active group.
  for (const TRI_Group& g : groups) titles << QStringLiteral("%1 %2 %3").arg(g.Title).arg(g.Boxes.size()).arg(g.Active);
  EXPECT_EQ(titles, (QStringList{"GI 15 0", "GC 15 0", "GO 10 0", "RE 24 1"}));
  QStringList re;
  QStringList hints;
  QStringList ticked;
  for (const TRI_Box& box : groups[3].Boxes) {
    re << box.Caption;
    if (!box.Hint.isEmpty()) hints << box.Hint;
    if (box.Checked) ticked << box.Caption;
  }
  EXPECT_EQ(re, (QStringList{"RN", "A9", "CT", "D#", "DO", "DN", "RS", "R#", "%1", "%2", "%3", "%4", "%5", "%6",
                             "%7", "%8", "%9", "%A", "%B", "%C", "%T", "%P", "%R", "WS"}));
  EXPECT_EQ(hints, (QStringList{"Temperature", "Phota", "Air Condition"}));
  // The defaults (all but CT), RN cleared.
  EXPECT_FALSE(ticked.contains(QStringLiteral("RN")));
  EXPECT_FALSE(ticked.contains(QStringLiteral("CT")));
  // 24 boxes less CT, which is off by default, and RN, cleared above, leave 22.
  EXPECT_EQ(ticked.size(), 22);
  // An inactive group ticks nothing, whatever its fields.
  for (const TRI_Box& box : groups[0].Boxes) EXPECT_FALSE(box.Checked);
  EXPECT_EQ(RI_Family_Text(ri), QStringLiteral("Family: <b>MQ"));
  // No vendor was set, so the text shows two question marks. The literal is split because two
  // question marks followed by "<" form a trigraph, which a compiler that honours trigraphs would
  // turn into a brace.
  EXPECT_EQ(RI_Vendor_Text(ri), QStringLiteral("Vendor: <b>?" "?</b>"));
}

TEST(PmsWindowsLogicTest, TheTechnicianWindowsHints) {
  QStringList defaults;
  int restart = 0;
  // Walks all settings by index, so the expected default hints stand in index order. The restart
  // flag is added up as 0 or 1, which makes the sum the number of settings that need one.
  for (int i = 0; i < Fias_Setting_Count; ++i) {
    const QString hint = Fias_Setting_Hint(i);
    if (hint.startsWith(QLatin1String("Default"))) defaults << hint;
    restart += Fias_Setting_Needs_Restart(i);
  }
  EXPECT_EQ(defaults, (QStringList{"Default 69000 ms", "Default 4000 ms", "Default 2000 ms"}));
  EXPECT_EQ(restart, 8);
}

}  // namespace
}  // namespace zento
