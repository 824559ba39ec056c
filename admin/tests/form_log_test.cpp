// The event log window on the template database: Show runs on the worker's own
// attachment and fills at most the window of rows newest first; paging by keys reads
// further pages; Delete removes exactly the shown filter's rows up to the newest it saw,
// the unfetched ones too, and an event logged meanwhile survives; the refusals and the
// print fallback; the category mask kept in "Layouts.ini". And the window's rules over
// plain values: the room box's order and texts, the employee box.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "admin/form_log.h"
#include "admin/form_log_logic.h"
#include "components/date_edit.h"
#include "components/my_check_box.h"
#include "components/my_label.h"
#include "components/my_string_grid.h"
#include "components/rx_check_list_box.h"
#include "components/rx_speed_button.h"
#include "components/services/dialogs.h"
#include "core/events/language.h"
#include "core/guests/logged_user.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/services/data_module.h"
#include "core/services/service_slot.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "components/report/report_render_logic.h"
#include "components/tests/pdf_text.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_report_printers.h"
#include "testkit/fakes/fake_string_grid_print.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// A room of type 0 keeps its title even when a guest's name is given. A device shows its customer
// name, or without one the name of its kind followed by its title.
TEST(FormLogLogicTest, RoomTextsAndTheRoomBoxOrder) {
  const std::array<QString, 10> kinds = Settings.Device_Kind_Names;
  EXPECT_EQ(Log_Room_Display_Name(0, QStringLiteral("101"), QStringLiteral("SMITH"), kinds), QStringLiteral("101"));
  EXPECT_EQ(Log_Room_Display_Name(3, QStringLiteral("7"), QString(), kinds), kinds[3] + QStringLiteral("7"));
  EXPECT_EQ(Log_Room_Display_Name(3, QStringLiteral("7"), QStringLiteral("GATE"), kinds), QStringLiteral("GATE"));

  // Each entry holds the shown text, the room number as the sort key, and the AA by which the
  // result is checked. Short numbers are filled up with zeros on the right to four places, so "12"
  // sorts as "1200" and "3" as "3000".
  std::vector<TLog_Room_Entry> entries = {
      {QStringLiteral("1201"), QStringLiteral("1201"), 1}, {QStringLiteral("GATE"), QString(), 2},
      {QStringLiteral("12"), QStringLiteral("12"), 3},     {QStringLiteral("12A"), QStringLiteral("12A"), 4},
      {QStringLiteral("101102"), QStringLiteral("101102"), 5}, {QStringLiteral("PARKING1"), QString(), 6},
      {QStringLiteral("3"), QStringLiteral("3"), 7},
  };
  // Traced by AA: 6 and 2 are the devices, PARKING1 being longer than GATE, then 5 at "1010", 3 at
  // "1200", 1 at "1201", 4 at "12A0", where the digit 1 sorts before the letter A, and 7 at
  // "3000".
  Sort_Log_Room_Entries(entries);
  QList<int32_t> order;
  for (const TLog_Room_Entry& entry : entries) order << entry.AA;
  // Devices (empty key) first, the longer name first; then "1010" (101102 by its first
  // half), "1200", "1201", "12A0", "3000".
  EXPECT_EQ(order, (QList<int32_t>{6, 2, 5, 3, 1, 4, 7}));
  // "12" filled up to "1200" equals the other entry's key, so only the length of the number
  // decides. They are given in the wrong order to make the sort move them.
  std::vector<TLog_Room_Entry> equal = {{QStringLiteral("12"), QStringLiteral("12"), 1},
                                        {QStringLiteral("1200"), QStringLiteral("1200"), 2}};
  Sort_Log_Room_Entries(equal);
  EXPECT_EQ(equal[0].AA, 2);  // equal keys: the longer number first
}

// Drives the logic without a window: its callbacks are replaced by functions that count queries
// and answer the staff choice.
TEST(FormLogLogicTest, EmployeeChoicesSetTheFilterAndShowAgain) {
  TForm_Log_Logic logic;
  int shows = 0;
  QList<int32_t> staff_filters;
  logic.Start_Query = [&](const TLog_Filter& filter, int) {
    ++shows;
    EXPECT_TRUE(filter.Ok);
  };
  // A category stays checked throughout. Without one, the return to no employee would have nothing
  // to show and the third query would not start.
  logic.Mask = 1u << 1;
  // The callback captures this by reference, so emptying it later turns the same callback into a
  // cancelled choice.
  std::optional<TLog_Staff_Pick> pick = TLog_Staff_Pick{12, QStringLiteral("DOE"), QStringLiteral("JANE")};
  int picked_kind = 0;
  logic.Pick_Staff = [&](int kind, int32_t) {
    picked_kind = kind;
    return pick;
  };
  // A room is set beforehand to show that choosing a staff member empties it.
  logic.Room_AA = 101;
  logic.Employee_Chosen(Log_Employee_Engineers);
  // The box's item is passed on as a kind for the choice: engineers ask for 2, and cleaners
  // further down for 1.
  EXPECT_EQ(picked_kind, 2);
  EXPECT_EQ(logic.Staff_Filter, 12);
  EXPECT_EQ(logic.Employee_Label, QStringLiteral("DOE JANE"));
  EXPECT_EQ(logic.Room_AA, 0);  // a member empties the room choice
  // The categories give way to the employee while one is chosen, and come back with the return to
  // none.
  EXPECT_FALSE(logic.Categories_Shown());
  EXPECT_EQ(shows, 1);
  // The master entry filters by a fixed value and not by a chosen member. As the filter changes, a
  // query starts again.
  logic.Employee_Chosen(Log_Employee_Master);
  EXPECT_EQ(logic.Staff_Filter, Log_Staff_Master);
  EXPECT_EQ(shows, 2);
  logic.Employee_Chosen(Log_Employee_Master);  // already: nothing again
  EXPECT_EQ(shows, 2);
  pick.reset();
  logic.Employee_Chosen(Log_Employee_Cleaners);  // cancelled: back to none
  EXPECT_EQ(picked_kind, 1);
  EXPECT_EQ(logic.Staff_Filter, Log_Staff_None);
  EXPECT_EQ(logic.Employee_Item, Log_Employee_None);
  EXPECT_TRUE(logic.Categories_Shown());
  // Cancelling falls back to no employee and not to the master filter that was active before. That
  // is a change of the filter, so it shows again.
  EXPECT_EQ(shows, 3);
  logic.Employee_Label_Click();  // none already
  // Clicking the label clears the employee, but there is none to clear, so the count stays at 3.
  EXPECT_EQ(shows, 3);
}

// Walks through the refusals of Show one after another, correcting one input at a time so that the
// next check is reached.
TEST(FormLogLogicTest, ShowRefusesAVanishedRoomAndFromAfterUntil) {
  TForm_Log_Logic logic;
  QStringList messages;
  logic.Msg_Box = [&](const QString& text, const QString&, int) {
    messages << text;
    return 0;
  };
  int shows = 0;
  bool focused = false;
  logic.Start_Query = [&](const TLog_Filter&, int) { ++shows; };
  logic.Focus_From = [&] { focused = true; };
  // Only room 101 exists. Room 102 stands for one chosen in the box and gone by the time Show is
  // clicked.
  logic.Room_Exists = [](int32_t aa) { return aa == 101; };
  logic.Mask = 1;
  logic.Room_AA = 102;
  logic.Room_Text = QStringLiteral("102");
  EXPECT_FALSE(logic.Show());
  // Fatal, because the next line reads the first message and must not do so on an empty list.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], QStringLiteral("Room 102 does not exist"));
  // The room is valid now, so the refusal can only come from the dates, 2 March being after 1
  // March.
  logic.Room_AA = 101;
  logic.From = Encode_Date(2026, 3, 2);
  logic.Until = Encode_Date(2026, 3, 1);
  EXPECT_FALSE(logic.Show());
  // Besides the message, the input moves to the "from" date so the user can correct it.
  EXPECT_TRUE(focused);
  EXPECT_EQ(messages.last(), QStringLiteral("\"FROM\" should not be greater than \"UNTIL\""));
  // An open end can't lie before the start, so the dates pass and only the missing category is
  // left to refuse.
  logic.Until.reset();
  logic.Mask = 0;  // nothing checked, no employee: nothing, no message
  EXPECT_FALSE(logic.Show());
  EXPECT_EQ(messages.size(), 2);
  // None of the three refused calls reached the query.
  EXPECT_EQ(shows, 0);
  // Only the mask changes from the last refusal, so Show passes with room 101 and an open end.
  logic.Mask = 1;
  EXPECT_TRUE(logic.Show());
  EXPECT_EQ(shows, 1);
}

// The message box, the report and the grid printout share one counter, so a count of 0 excludes
// all three at once.
TEST(FormLogLogicTest, PrintingAnEmptyArchiveQueryDoesNothing) {
  TForm_Log_Logic logic;
  int calls = 0;
  // The comma counts the call first and then gives 0 as the answer.
  logic.Msg_Box = [&](const QString&, const QString&, int) { return ++calls, 0; };
  logic.Print_Report = [&](const QString&) { return ++calls, true; };
  logic.Print_Grid = [&] { ++calls; };
  logic.Query_Open = [] { return true; };
  logic.Query_Empty = [] { return true; };
  logic.Archive = true;
  logic.Print_Click();
  EXPECT_EQ(calls, 0);
  logic.Archive = false;  // the live view prints what it shows, even nothing
  // A folder that does not exist makes the template missing, which leads to the fallback on the
  // grid.
  logic.Program_Folder = QStringLiteral("/nonexistent");
  logic.Print_Click();
  EXPECT_EQ(calls, 2);  // the missing template's message, then the grid
}

// Every test has 1200 events in a fresh copy of the template, more than twice the 500 rows the
// window holds at most, so paging and deleting go beyond what is shown.
class FormLogTest : public testkit::QtAppTest {
 protected:
  // Sets the shared state explicitly, since one test changes the multi-user setting and another
  // the check mask, and neither may reach the next test.
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    Set_Language(LANG_ENGLISH);
    Log_Checks_Mask = 0;
    QString why;
    ASSERT_TRUE(module.start(&why)) << why.toStdString();
    Install<TDataModuleService>(&module.module());
    Install<TDialogService>(&dialogs);
    for (int32_t aa : {7, 8}) {
      TRoom* room = New_Room_Rec();
      room->AA = aa;
      // The AA in the database and the shown number differ, 7 for room 107 and 8 for room 108, so
      // mixing them up would be noticed.
      room->ROOM_NAME = 100 + aa;
      room->TITLE = QString::number(100 + aa);
      Rooms_List.Add(room);
      rooms << room;
    }
    // 1200 events of 1 March 2026, customer in (3) and out (4) by turns, rooms 7 and 8.
    ASSERT_TRUE(insert_events(1200, QStringLiteral("2026-03-01 10:00:00")));
  }
  void TearDown() override {
    // The window goes first, while its services and rooms still exist.
    form.reset();
    Remove<TDialogService>(&dialogs);
    Remove<TDataModuleService>(&module.module());
    Logged_User_AA = 0;
    Reset_Global_Lists();  // frees the rooms
    Reset_Settings();
    Log_Checks_Mask = 0;
  }
  // Even i goes to room 7 and odd i to room 8, while the event changes every two rows: i = 0 and 1
  // give code 3, i = 2 and 3 give code 4. Each room thus gets 600 rows with both events. The last,
  // i = 1199, is room 8 with code 4.
  bool insert_events(int count, const QString& when) {
    return module.module().Exec_In_Trans(
        QStringLiteral("execute block (n integer = ?, t timestamp = ?) as declare i integer = 0; begin "
                       "while (i < n) do begin "
                       "insert into NEW_LOG (ROOM_AA, HMERA_ORA, GEGONOS, DATA0, DATA1, STAFF_ID) "
                       "values (7 + mod(:i, 2), :t, 3 + mod(:i / 2, 2), 'en ' || :i, 'el ' || :i, 0); "
                       "i = i + 1; end end"),
        {FbValue::int32(count), FbValue::timestamp(From_QDateTime(QDateTime::fromString(when, Qt::ISODate)))});
  }
  int64_t count_all() {
    return module.module().QFind(QStringLiteral("select count(*) from NEW_LOG")).toLongLong();
  }
  // A second call replaces the window, and references from the first call are no longer valid. The
  // layout file stays the same within a test.
  TForm_Log& open() {
    form = std::make_unique<TForm_Log>(nullptr, module.module().Connect_Params(), folder.filePath(QStringLiteral("Layouts.ini")));
    form->Prepare();
    return *form;
  }
  // Lets the worker's jobs come back.
  bool settle() {
    // Returns at once when no job is out, so it can follow any action, even one that needed no
    // read.
    return QTest::qWaitFor([this] { return form->Jobs_Out() == 0; }, 20000);
  }
  void check_only(std::initializer_list<int> items) {
    // Clears every item first, so the result does not depend on what was checked before.
    for (int item = 0; item < Log_Category_Count; ++item) form->Types_List->SetChecked(item, false);
    for (int item : items) form->Types_List->SetChecked(item, true);
  }

  QTemporaryDir folder;
  testkit::TemplateDataModule module;
  testkit::FakeDialogs dialogs;
  QList<TRoom*> rooms;
  std::unique_ptr<TForm_Log> form;
};

// All 1200 events match the checked category and share one timestamp, so the time alone can't
// order them. The numbers in DATA0 show the insertion order that the window must follow.
TEST_F(FormLogTest, ShowFillsTheNewestRowsAndKeysPageThroughAtMostTheWindow) {
  TForm_Log& log = open();
  check_only({1});  // customer in and out
  log.ProboliBtnClick();
  // No events are processed between the click and these checks, so the worker's answer can't have
  // been taken in yet.
  EXPECT_TRUE(log.Busy());  // locked while the worker reads
  EXPECT_FALSE(log.ProboliBtn->isEnabled());
  ASSERT_TRUE(settle());
  EXPECT_FALSE(log.Busy());
  ASSERT_TRUE(log.Query_Open());
  // The first page is 250 rows, although 1200 match.
  ASSERT_EQ(log.Shown_Rows().size(), 250);
  EXPECT_EQ(log.Grid1->Cells(Log_Col_Data, 1), QStringLiteral("en 1199"));  // newest first, DATA0 in English
  EXPECT_EQ(log.Grid1->Cells(Log_Col_Date, 1), QStringLiteral("01/03/2026"));
  EXPECT_EQ(log.Grid1->Cells(Log_Col_Time, 1), QStringLiteral("10:00:00"));
  // Event 1199 has an odd number and so belongs to room 8, shown by its title 108.
  EXPECT_EQ(log.Grid1->Cells(Log_Col_Room, 1), QStringLiteral("108"));
  // The label below follows the current row, which is the first one after Show.
  EXPECT_EQ(log.Data_Label->Caption(), QStringLiteral("en 1199"));
  // Down past the last row reads the next page; Ctrl+End the oldest; never over 500.
  log.Grid1->setFocus();
  // Row 250 is the last one held, so selecting it fetches another 250. The selection must stay
  // where it is: row 250 is event 1199 - 249 = 950.
  log.Grid1->SetRow(250);  // the grid scrolled to the end of what it holds reads on
  ASSERT_TRUE(settle());
  EXPECT_EQ(log.Shown_Rows().size(), 500);
  EXPECT_EQ(log.Grid1->Row(), 250);
  EXPECT_EQ(log.Grid1->Cells(Log_Col_Data, 250), QStringLiteral("en 950"));
  // The window already holds 500 rows, so reading on has to drop rows at the newer end. Four
  // rounds of 250 would make 1500 rows without the limit.
  for (int i = 0; i < 4; ++i) {
    log.Grid1->SetRow(log.Grid1->RowCount() - 1);
    QTest::keyClick(log.Grid1, Qt::Key_PageDown);
    ASSERT_TRUE(settle());
    ASSERT_LE(log.Shown_Rows().size(), 500);
  }
  // Jumps to the oldest event, and the current row must stand on it.
  QTest::keyClick(log.Grid1, Qt::Key_End, Qt::ControlModifier);
  ASSERT_TRUE(settle());
  EXPECT_EQ(log.Grid1->Cells(Log_Col_Data, log.Grid1->Row()), QStringLiteral("en 0"));
  // The newest rows were dropped on the way down, so this has to read them again.
  QTest::keyClick(log.Grid1, Qt::Key_Home, Qt::ControlModifier);
  ASSERT_TRUE(settle());
  EXPECT_EQ(log.Grid1->Cells(Log_Col_Data, 1), QStringLiteral("en 1199"));
}

// Delete works on the filter and not on the rows in the grid, with a limit at the newest row the
// query saw.
TEST_F(FormLogTest, DeleteRemovesTheShownFilterUpToWhatItSawAndANewEventSurvives) {
  TForm_Log& log = open();
  check_only({1});
  // The box's items carry the room's AA as their data, so the search is for 7 and not for the
  // shown 107.
  log.SelectBox->setCurrentIndex(log.SelectBox->findData(7));  // room 107: 600 events
  log.ProboliBtnClick();
  ASSERT_TRUE(settle());
  ASSERT_EQ(log.Shown_Rows().size(), 250);  // 350 of them not fetched
  // Another attachment logs a matching event after the query.
  ASSERT_TRUE(module.module().Exec_In_Trans(
      QStringLiteral("insert into NEW_LOG (ROOM_AA, HMERA_ORA, GEGONOS, DATA0, DATA1, STAFF_ID) "
                     "values (7, current_timestamp, 3, 'late', 'late', 0)")));
  // The answer to the confirmation, given before the click that asks for it.
  dialogs.answer(mrYes);
  log.EraseBtnClick();
  ASSERT_TRUE(settle());
  EXPECT_FALSE(log.Query_Open());  // the grid stays empty until Show
  // 1200 events less the 600 of room 7, plus the late one, make 601.
  EXPECT_EQ(count_all(), 601);     // room 108's 600 and the late one
  EXPECT_EQ(module.module()
                .QFind(QStringLiteral("select count(*) from NEW_LOG where ROOM_AA = 7 and DATA0 = 'late'"))
                .toInt(),
            1);
  // With no rows: the "nothing to delete" text; without right 17: "Access denied.".
  log.SelectBox->setCurrentIndex(log.SelectBox->findData(7));
  // The remaining events have the codes 3 and 4, which belong to category 1, so category 5 finds
  // none.
  check_only({5});
  log.ProboliBtnClick();
  ASSERT_TRUE(settle());
  // A query without rows still counts as open. This tells the empty result from the state after a
  // deletion, where no query is open.
  ASSERT_TRUE(log.Query_Open());
  log.EraseBtnClick();
  EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("There is nothing to delete.")));
  // With several users and nobody logged in, the right is missing. The query is still the empty
  // one from before, so the changed message shows that the right is checked before the rows.
  Settings.MULTI_USER = true;
  Logged_User_AA = 0;
  log.EraseBtnClick();
  EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("|Access denied.|")));
  EXPECT_EQ(count_all(), 601);
}

// Goes through three states of the template: not asked for, missing and unreadable. In the last
// two, the grid is printed in place of the report.
TEST_F(FormLogTest, PrintWithoutItsTemplateOrWithABrokenOneSaysSoAndPrintsTheGrid) {
  testkit::FakeStringGridPrint print;
  testkit::ScopedFakeReportPrinters printers;
  TForm_Log& log = open();
  // The temporary folder has no template yet, so the first printout finds it missing.
  log.Logic().Program_Folder = folder.path();
  log.PrintBtnClick();  // no query open: nothing
  EXPECT_TRUE(print.calls.isEmpty());
  check_only({1});
  log.ProboliBtnClick();
  ASSERT_TRUE(settle());
  log.PrintBtnClick();
  const QString file = folder.filePath(QStringLiteral("hmerolo.frf"));
  // Fatal, because last() must not be called on an empty list.
  ASSERT_FALSE(dialogs.messages().isEmpty());
  EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("File: %1 does not exist.").arg(file)));
  EXPECT_EQ(print.calls.size(), 1);
  // The file now exists but can't be read as a template, which must give a different message and
  // again one printout of the grid.
  QFile broken(file);
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a template");
  broken.close();
  log.PrintBtnClick();
  EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("Error opening file: %1\rI will").arg(file)));
  EXPECT_EQ(print.calls.size(), 2);
  // The report never got as far as a printer in either case.
  EXPECT_TRUE(printers.fake.calls().isEmpty());
}

// Prints through the real template and reads the text back from a PDF of the same report, so the
// whole way from the database row to the page is covered.
TEST_F(FormLogTest, ThePrintoutOfTheShownRowsHoldsTheirTexts) {
  testkit::ScopedFakeReportPrinters printers;
  // Three fire alarms of 2 March in room 107, with their remarks.
  for (const char* text : {"Smoke A", "Smoke B", "Smoke C"})
    ASSERT_TRUE(module.module().Exec_In_Trans(
        QStringLiteral("insert into NEW_LOG (ROOM_AA, HMERA_ORA, GEGONOS, DATA0, DATA1, STAFF_ID) "
                       "values (7, '2026-03-02 08:30:15', 13, ?, ?, 0)"),
        {FbValue::text(QString::fromLatin1(text)), FbValue::text(QString::fromLatin1(text))}));
  TForm_Log& log = open();
  // The report is loaded from beside the test program, since the temporary folder of the fixture
  // has no template.
  log.Logic().Program_Folder = QCoreApplication::applicationDirPath();  // the shipped templates
  check_only({16});  // fire alarm
  log.ProboliBtnClick();
  ASSERT_TRUE(settle());
  // The fixture's 1200 customer events are outside this category, so only the three alarms are
  // left.
  ASSERT_EQ(log.Shown_Rows().size(), 3);
  log.PrintBtnClick();
  // On failure the collected messages are printed, which show whether the fallback to the grid was
  // taken.
  ASSERT_EQ(printers.fake.calls().size(), 1) << dialogs.messages().join('\n').toStdString();
  QTemporaryDir out;
  const QString pdf = out.filePath(QStringLiteral("log.pdf"));
  QString why;
  // The fake printer keeps the last report, so it can be rendered again into a file without a real
  // printer.
  ASSERT_TRUE(Export_Report_Pdf(printers.fake.last_report, pdf, &why)) << why.toStdString();
  const QString text = test::Pdf_Page_Texts(pdf, &why).join(QLatin1Char('\f'));
  ASSERT_FALSE(text.isEmpty()) << why.toStdString();
  // The room's title, the date, the time, the event's text and all three remarks must be on the
  // page, whatever their position.
  for (const char* part : {"107", "02/03/2026", "08:30:15", "fire ALARM", "Smoke A", "Smoke B", "Smoke C"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << part << "\n" << text.toStdString();
}

TEST(FormLogLogicTest, TheReportFieldsOfARow) {
  // The values are given in the order room, date, time, event text and data, followed by the
  // event's code.
  const TLog_Report_Row row{QStringLiteral("101"), QStringLiteral("02/03/2026"), QStringLiteral("08:30:15"),
                            QStringLiteral("fire ALARM"), QStringLiteral("Smoke"), 13, 77};
  EXPECT_EQ(Log_Report_Value(QStringLiteral("ROOM_NAME"), row, 0), QStringLiteral("101"));
  EXPECT_EQ(Log_Report_Value(QStringLiteral("HMERA"), row, 0), QStringLiteral("02/03/2026"));
  // Field names are found regardless of case, as "ora" in small letters shows.
  EXPECT_EQ(Log_Report_Value(QStringLiteral("ora"), row, 0), QStringLiteral("08:30:15"));
  EXPECT_EQ(Log_Report_Value(QStringLiteral("GEG_STR"), row, 0), QStringLiteral("fire ALARM"));
  EXPECT_EQ(Log_Report_Value(QStringLiteral("DATA"), row, 0), QStringLiteral("Smoke"));
  // The language comes from the third argument and not from the row. A value outside the known
  // languages, here 7, gives "1".
  EXPECT_EQ(Log_Report_Value(QStringLiteral("DEF_LANGUAGE"), row, 2), QStringLiteral("2"));
  EXPECT_EQ(Log_Report_Value(QStringLiteral("DEF_LANGUAGE"), row, 7), QStringLiteral("1"));
  EXPECT_FALSE(Log_Report_Value(QStringLiteral("DATE"), row, 0));  // the report layer's own
}

// Covers the way of the mask from the checks to the global variable and the file, and back into a
// new window.
TEST_F(FormLogTest, TheMaskIsKeptInLayoutsIniWhenTheWindowCloses) {
  TForm_Log& log = open();
  EXPECT_FALSE(log.Types_List->Checked(0));  // a fresh installation checks nothing
  check_only({0, 26});
  // The state is set first and the handler called after it, as the handler acts on the state it
  // finds.
  log.CheckBox1->setChecked(true);
  log.CheckBox1Click();  // every category, 26 keeps its own
  for (int item = 0; item < Log_Category_Count; ++item) EXPECT_TRUE(log.Types_List->Checked(item)) << item;
  log.CheckBox1->setChecked(false);
  log.CheckBox1Click();
  EXPECT_FALSE(log.Types_List->Checked(0));
  // Item 26 was checked before "all events" was turned on, so it must still be checked after it is
  // turned off.
  EXPECT_TRUE(log.Types_List->Checked(26));
  log.reject();
  EXPECT_EQ(Log_Checks_Mask, 1u << 26);
  QSettings ini(folder.filePath(QStringLiteral("Layouts.ini")), QSettings::IniFormat);
  // Stored as one number with a bit for each item: only bit 26 is left, which is 67108864.
  EXPECT_EQ(ini.value(QStringLiteral("LOG_CHECKS/GEGONOTA_CHECK")).toInt(), 1 << 26);
  // Emptied so that the next window can get the check only from the file and not from the variable
  // left in memory.
  Log_Checks_Mask = 0;
  open();
  // Read through the fixture's pointer, because the reference above belongs to the window that
  // open() has just replaced.
  EXPECT_TRUE(form->Types_List->Checked(26));
}

}  // namespace
}  // namespace zento
