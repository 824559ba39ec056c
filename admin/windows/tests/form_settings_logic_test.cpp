// The settings window's checks before "Save" and its copies of lists and numbers.

#include <gtest/gtest.h>

#include "admin/windows/form_settings_logic.h"

namespace zento {
namespace {

// Runs the settings window's decision functions on plain values, with no widget or database. One
// test feeds a table of Save situations to Check_Settings_Save and compares verdict, page, focus
// and text, where an accepted save reports the General page, no focus and an empty text. The other
// test checks the conversions between stored values and list items, bit masks and milliseconds,
// mainly at the values a control cannot show.
TEST(SettingsSaveCheckTest, ChecksInOrderWithTheirPageAndFocus) {
  const struct {
    const char* what;
    bool db, sync, date_empty, de1, de2;
    bool ok;
    TSettings_Page page;
    TSettings_Focus focus;
    const char* text;
  } cases[] = {
      {"no database first", false, true, true, true, true, false, TSettings_Page::General, TSettings_Focus::None,
       "Database connection lost.\nPlease try later."},
      {"sync on, no PMS date", true, true, true, true, true, false, TSettings_Page::Pms_Lists,
       TSettings_Focus::Pms_Date, "You can't leave the \"PMS Date\" empty"},
      {"sync off, no PMS date", true, false, true, false, false, true, TSettings_Page::General, TSettings_Focus::None,
       ""},
      {"DE and DE", true, false, false, true, true, false, TSettings_Page::Appearance,
       TSettings_Focus::First_Language, "1st and 2nd events storing language should be different"},
      {"EN and DE", true, false, false, false, true, true, TSettings_Page::General, TSettings_Focus::None, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TSettings_Save_Check check = Check_Settings_Save(c.db, c.sync, c.date_empty, c.de1, c.de2, 0);
    EXPECT_EQ(check.Ok, c.ok);
    EXPECT_EQ(check.Page, c.page);
    EXPECT_EQ(check.Focus, c.focus);
    EXPECT_EQ(check.Text, QString::fromUtf8(c.text));
  }
  EXPECT_EQ(Check_Settings_Save(false, false, false, false, false, 0).Caption, QStringLiteral("DATABASE ERROR"));
  EXPECT_EQ(Settings_Save_Caption(2), QStringLiteral("Speichern"));
  EXPECT_EQ(Settings_Close_Caption(1), QStringLiteral("Κλείσιμο"));
}

TEST(SettingsCopyTest, ListsWithoutASelectionKeepTheStoredValue) {
  EXPECT_EQ(Div_Val_Item(0), -1);
  EXPECT_EQ(Div_Val_Item(5), -1);
  EXPECT_EQ(Div_Val_Item(3), 2);
  // Index -1 means no selection, so the stored 5 comes back unchanged. Index 2 gives 3 because an
  // item's value is its index plus one.
  EXPECT_EQ(Div_Val_Of(-1, 5), 5);
  EXPECT_EQ(Div_Val_Of(2, 5), 3);
  EXPECT_EQ(Eks_Del_Item(4, 4), -1);
  EXPECT_EQ(Eks_Del_Of(-1, 9), 9);
  EXPECT_EQ(Auto_Row_Item(2), -1);
  const bool silenced[5] = {true, false, true, false, false};
  // Only the low five bits are rebuilt: entries 0 and 2 give 0x05, the old bit 1 is dropped, and
  // 0xE0 stays, which makes 0xE5.
  EXPECT_EQ(Mutesnd_Of(0xE2, silenced), 0xE5);
  // With 24 items the low 24 bits come from the list, and the stored 0xFF000000 above them must
  // survive.
  EXPECT_EQ(Gs_Show_Of(0xFF000000u, 0x5u, 24), 0xFF000005u);
  EXPECT_EQ(Millis_Of_Seconds(7200), 7200000);  // BAL_DEL of two hours survives
  EXPECT_EQ(Lowered_Countdown(300, 120), 120);
  EXPECT_EQ(Lowered_Countdown(60, 120), 60);
}

}  // namespace
}  // namespace zento
