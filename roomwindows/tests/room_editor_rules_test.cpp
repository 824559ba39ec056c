// The room window's rules over plain values: the sheet a click opens, the number limits,
// the dates shown, the tenant lock and buttons, the rights, the key controls and the
// checks of Save.

#include <gtest/gtest.h>

#include "platform/date_time.h"
#include "roomwindows/room_editor_rules.h"

namespace zento {
namespace {

// The expected sheet is a tab and an output page, where -1 means that no page is chosen. The
// options decide how a column number is read, so the same column can open different sheets.
TEST(RoomEditorRules, TheClickedColumnChoosesTheFirstSheet) {
  TRoom_Editor_Options mon;
  mon.MON_IO = true;
  TRoom_Editor_Options normal;
  normal.NORMAL_IO = true;
  normal.TEMP_SHOW = true;
  // The index is the output less one and the value is its grid column, with 0 for an output not
  // shown. The temperature takes column 14 here, so the outputs begin at 15.
  normal.IO_Columns = {15, 16, 17, 0, 0, 0, 0, 0, 18};  // IO1, IO2, IO3 and IO9 shown
  // The copy keeps the output columns as they were, so column 14 then belongs to neither the
  // temperature nor an output, and the automation tab opens without a page.
  TRoom_Editor_Options normal_no_temp = normal;
  normal_no_temp.TEMP_SHOW = false;
  // With MON_IO the page is the column less two: column 2 gives page 0 and column 10 gives page 8.
  // With NORMAL_IO the column is looked up in IO_Columns and the output found is turned into a
  // page. The wake-up flag wins over the column, as the two rows with column 1 show.
  struct Case {
    const char* what;
    TRoom_Editor_Options options;
    int column;
    bool wake_up;
    TRoom_Initial_Sheet sheet;
  } const cases[] = {
      {"faults column", mon, 7, false, {Tab_Maintenance, -1}},
      {"automation column", normal, 13, false, {Tab_Automations, -1}},
      {"first output column: IO3's page", mon, 2, false, {Tab_Automations, 0}},
      {"column 3: IO1's page", mon, 3, false, {Tab_Automations, 1}},
      {"column 10: page 8", mon, 10, false, {Tab_Automations, 8}},
      {"temperature column", normal, 14, false, {Tab_Other, -1}},
      {"no temperature: column 14 shows no output", normal_no_temp, 14, false, {Tab_Automations, -1}},
      {"IO1's column", normal, 15, false, {Tab_Automations, Room_Page_Of_Output(1)}},
      {"IO3's column", normal, 17, false, {Tab_Automations, 0}},
      {"IO9's column", normal, 18, false, {Tab_Automations, 8}},
      {"output columns from 14 without NORMAL_IO", TRoom_Editor_Options{}, 15, false, {Tab_Facilities, -1}},
      {"the wake-up list", mon, 1, true, {Tab_Wake_Up, -1}},
      {"the name column", mon, 1, false, {Tab_Facilities, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Room_Initial_Sheet(c.options, c.column, c.wake_up), c.sheet);
  }
  // Pages do not follow the output numbers: IO3 has page 0, IO1 has page 1, and IO4 and IO9 have
  // pages 3 and 8. An output past the ninth has no page and gives -1.
  EXPECT_EQ(Room_Page_Of_Output(1), 1);
  EXPECT_EQ(Room_Page_Of_Output(4), 3);
  EXPECT_EQ(Room_Page_Of_Output(10), -1);
}

// Times of day compare to the millisecond: what is shown is "hh:nn".
void Expect_Dates(const TRoom_Shown_Dates& shown, const TRoom_Shown_Dates& expected) {
  // A TDateTime counts days, so one millisecond is 1/86400000. Splitting a time off a large day
  // number loses a few low bits, which would fail an exact comparison; the dates are whole numbers
  // and can be compared tightly.
  constexpr double Millisecond = 1.0 / 86400000;
  EXPECT_DOUBLE_EQ(shown.Arrival_Date, expected.Arrival_Date);
  EXPECT_NEAR(shown.Arrival_Time, expected.Arrival_Time, Millisecond);
  EXPECT_DOUBLE_EQ(shown.Departure_Date, expected.Departure_Date);
  EXPECT_NEAR(shown.Departure_Time, expected.Departure_Time, Millisecond);
}

TEST(RoomEditorRules, NumbersDatesAndUpperOutputs) {
  // The three values are the digits allowed, the lowest and the highest number: four digits go up
  // to 9999, eight up to 99999999.
  EXPECT_EQ(Room_Number_Limits(false), (TRoom_Number_Limits{4, 1, 9999}));
  EXPECT_EQ(Room_Number_Limits(true), (TRoom_Number_Limits{8, 1, 99999999}));

  TRoom_Editor_Options options;
  options.R_TIME = Encode_Time(14, 0, 0);
  options.L_TIME = Encode_Time(12, 0, 0);
  // The time of day is there to prove it is dropped: the arrival must show 1 July at 14:00, from
  // R_TIME, not 9:41.
  const TDateTime today = Encode_Date(2026, 7, 1) + Encode_Time(9, 41, 0);
  TRoom_Sheet_State empty;
  // A free room is offered one night, from today at R_TIME to the next day at L_TIME: 1 July 14:00
  // to 2 July 12:00.
  Expect_Dates(Room_Shown_Dates(empty, options, today),
               {Encode_Date(2026, 7, 1), options.R_TIME, Encode_Date(2026, 7, 2), options.L_TIME});
  TRoom_Sheet_State rented;
  rented.Is_Rented = true;
  rented.HMERA_RENTED = Encode_Date(2026, 6, 28) + Encode_Time(16, 5, 0);
  // Eleven o'clock alone is about 0.458, so its day part is 0. The stored time is then ignored
  // too: the departure shows date 0 and L_TIME, 12:00 instead of 11:00.
  rented.HMERA_TO_FREE = Encode_Time(11, 0, 0);  // a departure without its day
  Expect_Dates(Room_Shown_Dates(rented, options, today),
               {Encode_Date(2026, 6, 28), Encode_Time(16, 5, 0), 0, options.L_TIME});

  // A first argument of 1 passes even with the flag set, 2 passes only without it, and 3 fails
  // even without it.
  EXPECT_TRUE(Room_Upper_Outputs_Enabled(1, true));
  EXPECT_TRUE(Room_Upper_Outputs_Enabled(2, false));
  EXPECT_FALSE(Room_Upper_Outputs_Enabled(2, true));
  EXPECT_FALSE(Room_Upper_Outputs_Enabled(3, false));
}

// The PMS locks the tenant only when PROT_SYNC and PROT_LOCK are both on and the room itself is
// PMS enabled. A rented parent locks it with no option set at all.
TEST(RoomEditorRules, ThePmsOrARentedFamilyLockTheTenant) {
  TRoom_Editor_Options pms;
  pms.PROT_SYNC = true;
  pms.PROT_LOCK = true;
  TRoom_Editor_Options sync_only;
  sync_only.PROT_SYNC = true;
  TRoom_Sheet_State owned;
  owned.Pms_Enabled = true;
  owned.Is_Rented = true;
  TRoom_Sheet_State member;
  member.Parent_Rented = true;
  EXPECT_TRUE(Room_Tenant_Locked(pms, owned));
  EXPECT_FALSE(Room_Tenant_Locked(sync_only, owned));
  EXPECT_TRUE(Room_Tenant_Locked(TRoom_Editor_Options{}, member));
  EXPECT_FALSE(Room_Tenant_Locked(pms, TRoom_Sheet_State{}));
  // Neither button while the PMS owns the room; otherwise the one of its state.
  EXPECT_EQ(Room_Tenant_Buttons(pms, owned), (TRoom_Tenant_Buttons{false, false}));
  // The buttons ask less than the lock does: PROT_SYNC without PROT_LOCK leaves the tenant
  // unlocked, as checked above, but still takes both buttons away.
  EXPECT_EQ(Room_Tenant_Buttons(sync_only, owned), (TRoom_Tenant_Buttons{false, false}));
  EXPECT_EQ(Room_Tenant_Buttons(TRoom_Editor_Options{}, owned), (TRoom_Tenant_Buttons{false, true}));
  // The PMS options alone do not hide the buttons. This room is not PMS enabled, so it gets the
  // check-in button of a free room.
  EXPECT_EQ(Room_Tenant_Buttons(pms, TRoom_Sheet_State{}), (TRoom_Tenant_Buttons{true, false}));
}

// Without operators the fourth right follows DELKEYENAB and the rights 3 and 41 do not matter.
// With operators it needs right 3 or right 41, and DELKEYENAB no longer helps: the operator
// without either right has it on and still gets nothing. LOCK_RN takes away the first and third
// rights and leaves the second.
TEST(RoomEditorRules, RightsLeaveEnabledWhatTheOperatorMayChange) {
  struct Case {
    const char* what;
    bool multi_user, right_3, right_41, lock_rn, delkeyenab;
    TRoom_Editor_Rights rights;
  } const cases[] = {
      {"no operators", false, true, true, false, false, {true, true, true, false}},
      {"no operators, keys erasable", false, true, true, false, true, {true, true, true, true}},
      {"numbers locked", false, true, true, true, true, {false, true, false, true}},
      {"operator without right 3", true, false, false, false, true, {false, false, false, false}},
      {"operator with right 41 alone", true, false, true, false, false, {false, false, false, true}},
      {"operator with right 3", true, true, false, false, false, {true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TRoom_Editor_Options options;
    options.MULTI_USER = c.multi_user;
    options.Right_Edit_Room = c.right_3;
    options.Right_Erase_Keys = c.right_41;
    options.LOCK_RN = c.lock_rn;
    options.DELKEYENAB = c.delkeyenab;
    EXPECT_EQ(Room_Editor_Rights(options), c.rights);
  }
  TRoom_Editor_Options cards;
  cards.CONTR_YES = true;
  // The last flag follows the second argument alone. The first two need CONTR_YES and exclude each
  // other, with the second argument choosing between them.
  EXPECT_EQ(Room_Key_Controls(cards, false), (TRoom_Key_Controls{true, false, false}));
  EXPECT_EQ(Room_Key_Controls(cards, true), (TRoom_Key_Controls{false, true, true}));
  EXPECT_EQ(Room_Key_Controls(TRoom_Editor_Options{}, true), (TRoom_Key_Controls{false, false, true}));
}

TEST(RoomEditorRules, SaveStopsAtTheFirstRuleThatFails) {
  // The 30 seconds matter: a call at 9:41:00 is already past, while one at 9:42:00 is still ahead.
  const TDateTime now = Encode_Date(2026, 7, 1) + Encode_Time(9, 41, 30);
  // The room being edited is left out through except_aa, so saving it with its own number is no
  // duplicate. A number and its letter are compared together, and letter 0 means none.
  const TRoom_Number_Taken hotel = [](int32_t number, char letter, int32_t except_aa) {
    // Room 102 (AA 2) and 105A (AA 5) exist.
    return (number == 102 && letter == 0 && except_aa != 2) || (number == 105 && letter == 'A' && except_aa != 5);
  };
  // Room 101 clashes with neither existing room, so each case fails or passes only through its own
  // change to a copy of this.
  TRoom_Entries base;
  base.AA = 1;
  base.Number = 101;
  struct Case {
    const char* what;
    bool connected;
    std::function<void(TRoom_Entries&)> change;
    TRoom_Check check;
    const char* text;
  } const cases[] = {
      {"database stopped", false, [](TRoom_Entries&) {}, TRoom_Check::Database_Lost,
       "Database connection lost.\rPlease try later."},
      {"another room's number", true, [](TRoom_Entries& e) { e.Number = 102; }, TRoom_Check::Duplicate,
       "This number already exists.\rPlease give unique numbers."},
      {"the room's own number", true, [](TRoom_Entries& e) { e.AA = 2, e.Number = 102; }, TRoom_Check::Passed, ""},
      {"the same number with another letter", true, [](TRoom_Entries& e) { e.Number = 105, e.Letter = 'B'; },
       TRoom_Check::Passed, ""},
      {"a one-off call at the current minute", true,
       [now](TRoom_Entries& e) {
         e.Wake_Up = true;
         // The day is cut from now and the time is kept apart, so the check has to add the two
         // before comparing them with now.
         e.Wake_Date = std::trunc(now);
         e.Wake_Time = Encode_Time(9, 41, 0);
       },
       TRoom_Check::Past_Wake_Up, "Please give current or future date and time."},
      {"a daily call at the current minute", true,
       [now](TRoom_Entries& e) {
         // The same moment that stops a one-off call passes here, because a daily call comes round
         // again.
         e.Wake_Up = e.Daily = true;
         e.Wake_Date = std::trunc(now);
         e.Wake_Time = Encode_Time(9, 41, 0);
       },
       TRoom_Check::Passed, ""},
      {"a call in a minute", true,
       [now](TRoom_Entries& e) {
         e.Wake_Up = true;
         e.Wake_Date = std::trunc(now);
         e.Wake_Time = Encode_Time(9, 42, 0);
       },
       TRoom_Check::Passed, ""},
      {"a rented suite partner", true,
       [](TRoom_Entries& e) {
         // Choosing a partner is not enough to ask; it must also be rented, as the next case
         // shows. The partner's number is put into the question.
         e.New_Twin_AA = 5;
         e.New_Twin_Rented = true;
         e.New_Twin_Number = QStringLiteral("105");
       },
       TRoom_Check::Ask_Suite,
       "The selected \"Suite\" room (105) is rented and is going to become empty.\rContinue ?"},
      {"an empty suite partner", true, [](TRoom_Entries& e) { e.New_Twin_AA = 5; }, TRoom_Check::Passed, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TRoom_Entries entries = base;
    c.change(entries);
    const TRoom_Check_Result result = Check_Room_Entries(entries, c.connected, hotel, now, 0);
    EXPECT_EQ(result.Check, c.check);
    EXPECT_EQ(result.Text, QString::fromUtf8(c.text));
  }
  TRoom_Entries suite = base;
  suite.New_Twin_AA = 5;
  suite.New_Twin_Rented = true;
  EXPECT_EQ(Check_Room_Entries(suite, true, hotel, now, 0).Flags, 36);
  // The last argument is the language: 0 gives the English texts of the table above and 1 the
  // Greek caption here.
  EXPECT_EQ(Check_Room_Entries(base, false, hotel, now, 1).Caption, QStringLiteral("ΠΡΟΒΛΗΜΑ ΒΑΣΗΣ ΔΕΔΟΜΕΝΩΝ"));
}

TEST(RoomEditorRules, TextsInTheThreeLanguages) {
  EXPECT_EQ(Room_Tab_Caption(Tab_Wake_Up, 0), QStringLiteral("Wake up"));
  EXPECT_EQ(Room_Tab_Caption(Tab_Maintenance, 1), QStringLiteral("Συντήρηση"));
  EXPECT_EQ(Room_Tab_Caption(Tab_Room_Data, 2), QStringLiteral("Zimmerdaten"));
  // 6 is not one of the tabs, and an unknown tab gives an empty caption instead of failing.
  EXPECT_EQ(Room_Tab_Caption(6, 0), QString());
  // The widths depend on the language along with the captions: OK is 90 wide in German and 105 in
  // Greek.
  EXPECT_EQ(Room_Window_Buttons(2).Ok_Width, 90);
  EXPECT_EQ(Room_Window_Buttons(2).Close_Width, 125);
  EXPECT_EQ(Room_Window_Buttons(1).Ok_Width, 105);
  EXPECT_EQ(Room_Window_Buttons(0).Close, QStringLiteral("[Esc] Close"));
  EXPECT_EQ(Room_Net_Sync_Text(), QStringLiteral("CLOSING ROOM WINDOW\r\nNETWORK SYNC"));
}

}  // namespace
}  // namespace zento
