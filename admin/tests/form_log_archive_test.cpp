// The export of a period into an event archive and the archive's view, on copies of the
// template database: the archive's page size, domains, rows, cut texts and indexes read
// back through database/fb; the rows gone from NEW_LOG but for an event logged during the
// copy and those outside the period; an empty period; an existing file; the archive in
// the window with Delete and Export off; an old archive without STAFF_ID; a file that is
// no archive.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "admin/form_log.h"
#include "components/my_string_grid.h"
#include "components/date_edit.h"
#include "components/rx_check_list_box.h"
#include "components/rx_speed_button.h"
#include "components/services/dialogs.h"
#include "core/events/language.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/services/data_module.h"
#include "core/services/service_slot.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/event_export.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// One value of a statement on a database file.
FbValue Archive_Value(const QString& path, const QString& sql) {
  // Opens its own attachment, so it sees only what the export or the window has committed to the
  // file. A file that can't be attached gives null. A later failure, or a query without a row,
  // gives a text starting with "error: ", so the failed comparison prints the cause.
  FbConnectParams params;
  params.database = path;
  FbAttachment db;
  if (!db.attach(params)) return FbValue::null();
  FbTransaction read(db, FbTransactionOptions::readOnlyCommitted());
  FbStatement statement(db);
  if (!read.start() || !statement.prepare(read, sql) || !statement.execute(read) || !statement.hasRow())
    return FbValue::text(QStringLiteral("error: ") + statement.lastError().message());
  // Taken into a local while the statement still stands on its row, before the transaction and the
  // attachment end.
  const FbValue value = statement.row().value(0);
  read.commit();
  db.detach();
  return value;
}

// Gives each test its own copy of the template database, a temporary folder for the archives and
// fake dialogs that answer in place of a user. The window is created only when a test calls
// open().
class FormLogArchiveTest : public testkit::QtAppTest {
 protected:
  // Settings, the room lists, the language and the check mask are shared by the whole test
  // program, so they are set here and not assumed. The archive view test ends with the language on
  // Greek, for example, and the next test needs English texts again.
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    Set_Language(LANG_ENGLISH);
    Log_Checks_Mask = 0;
    QString why;
    // A fatal failure in SetUp keeps the test body from running, so no test works on a module that
    // did not start.
    ASSERT_TRUE(module.start(&why)) << why.toStdString();
    Install<TDataModuleService>(&module.module());
    Install<TDialogService>(&dialogs);
    TRoom* room = New_Room_Rec();
    room->AA = 7;
    room->ROOM_NAME = 107;
    room->TITLE = QStringLiteral("107");
    Rooms_List.Add(room);
    // The event log shows a device by its customer name when it has one. This name is longer than
    // the archive's room column, so the export has to shorten it.
    TRoom* device = New_Room_Rec();
    device->AA = 9;
    device->XPORT_TYPE = 3;
    device->TITLE = QStringLiteral("9");
    device->CUSTOMER_NAME = QStringLiteral("THE LONG NAMED GARAGE GATE NO 9");  // 31: cut to 20
    Rooms_List.Add(device);
  }
  void TearDown() override {
    // The window is destroyed while the services and the rooms it works with are still there.
    form.reset();
    Remove<TDialogService>(&dialogs);
    Remove<TDataModuleService>(&module.module());
    Reset_Global_Lists();
    Reset_Settings();
    Log_Checks_Mask = 0;
  }
  // count events of a day in room 7 (customer in, 3), the last one in the device.
  bool insert(int count, int day, const QString& data1 = QStringLiteral("el")) {
    // The loop runs i from 0 to n - 1 and puts only the last row in room 9. With a count of 700,
    // 699 rows go to room 7 with DATA0 "en 0" to "en 698", and "en 699" goes to the device. All
    // carry noon of the given day of March 2026, event 3 and employee 5.
    return module.module().Exec_In_Trans(
        QStringLiteral("execute block (n integer = ?, t timestamp = ?, d1 varchar(100) = ?) as "
                       "declare i integer = 0; begin while (i < n) do begin "
                       "insert into NEW_LOG (ROOM_AA, HMERA_ORA, GEGONOS, DATA0, DATA1, STAFF_ID) "
                       "values (iif(:i = :n - 1, 9, 7), :t, 3, 'en ' || :i, nullif(:d1, ''), 5); "
                       "i = i + 1; end end"),
        {FbValue::int32(count), FbValue::timestamp(Encode_Date_Time(2026, 3, day, 12, 0, 0, 0)),
         FbValue::text(data1)});
  }
  // Counts the whole live table, whatever the period. The tests compare it with absolute numbers,
  // which holds because the template's NEW_LOG starts empty.
  int64_t live_count() {
    return module.module().QFind(QStringLiteral("select count(*) from NEW_LOG")).toLongLong();
  }
  // Replaces an earlier window, so references to that one end here. The layout file lies in the
  // test's own folder, which keeps the stored check mask from passing between tests.
  TForm_Log& open() {
    form = std::make_unique<TForm_Log>(nullptr, module.module().Connect_Params(), folder.filePath(QStringLiteral("Layouts.ini")));
    form->Prepare();
    return *form;
  }
  // Runs the event loop until no job is out, which lets the worker's answers be delivered. It
  // returns false after 60 seconds, and at once with true when nothing is pending.
  bool settle() {
    return QTest::qWaitFor([this] { return form->Jobs_Out() == 0; }, 60000);
  }
  // The export of 1 March through the window into file.
  void export_day_one(const QString& file) {
    // Both limits are the same date and still cover the whole day: the events at noon are
    // exported.
    TForm_Log& log = open();
    log.ApoEdit->SetDate(QDate(2026, 3, 1));
    log.MexriEdit->SetDate(QDate(2026, 3, 1));
    // Stands in for the file dialog. The name is captured by value because the hook stays in the
    // window after this helper returns, and a second click on Export gets the same file again.
    log.Ask_Export_File = [file](QString& name, QString&) {
      name = file;
      return true;
    };
    // Given before the click, since the question comes up while the click is handled.
    dialogs.answer(mrYes);
    log.LogExport_BtnClick();
    // A fatal failure here leaves only this helper and not the calling test, so the callers check
    // Last_Export().Ok themselves.
    ASSERT_TRUE(settle());
  }

  // Members are destroyed from the last to the first: the window, the dialogs, the database module
  // and then the folder holding their files.
  QTemporaryDir folder;
  testkit::TemplateDataModule module;
  testkit::FakeDialogs dialogs;
  std::unique_ptr<TForm_Log> form;
};

// Two days of events with an export of the first: the archive's structure and contents are read
// back from the file, and the live table must keep the second day.
TEST_F(FormLogArchiveTest, TheExportCopiesThePeriodIntoANewArchiveAndDeletesItThere) {
  ASSERT_TRUE(insert(700, 1, QString()));  // empty DATA1: stored as null
  ASSERT_TRUE(insert(5, 2));
  const QString file = folder.filePath(QStringLiteral("march.fdb"));
  export_day_one(file);
  ASSERT_TRUE(form->Last_Export().Ok) << form->Last_Export().Error.toStdString();
  // Copied and deleted counts must agree, as a row deleted without having been copied would be
  // lost.
  EXPECT_EQ(form->Last_Export().Copied, 700);
  EXPECT_EQ(form->Last_Export().Deleted, 700);
  EXPECT_EQ(live_count(), 5);  // the other day stays
  EXPECT_EQ(Archive_Value(file, QStringLiteral("select MON$PAGE_SIZE from MON$DATABASE")).toInt(), 16384);
  // Firebird pads names in its system tables with blanks, hence the trim before the comparison.
  EXPECT_EQ(Archive_Value(file, QStringLiteral("select RDB$CHARACTER_SET_NAME from RDB$DATABASE")).toString().trimmed(),
            QStringLiteral("WIN1253"));
  // Counting the names that are found, against the length of the list, shows that all six domains
  // exist in one query.
  EXPECT_EQ(Archive_Value(file, QStringLiteral("select count(*) from RDB$FIELDS where RDB$FIELD_NAME in "
                                               "('D_VCHAR100','D_INT','D_DATE','D_TIME','D_VCHAR50','D_VCHAR20')"))
                .toInt(),
            6);
  EXPECT_EQ(Archive_Value(file, QStringLiteral("select count(*) from NEW_LOG")).toInt(), 700);
  EXPECT_EQ(Archive_Value(file, QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME in "
                                               "('IDX_NEW_LOG_AA_DESC','IDX_NEW_LOG_HMERAS_ASC','IDX_NEW_LOG_ROOM',"
                                               "'IDX_NEW_LOG_GEGONOS','IDX_NEW_STAFF')"))
                .toInt(),
            5);
  // A null in the live table must arrive as null in each of the 700 rows, not as an empty text.
  EXPECT_EQ(Archive_Value(file, QStringLiteral("select count(*) from NEW_LOG where DATA1 is null")).toInt(), 700);
  // Only one row belongs to room 9, so the query needs no order. The 31 characters of the name are
  // cut after the 20th, inside the word GARAGE.
  EXPECT_EQ(Archive_Value(file, QStringLiteral("select ROOM_NAME from NEW_LOG where ROOM_AA = 9")).toString(),
            QStringLiteral("THE LONG NAMED GARAG"));
  // The archive stores the event's text itself and not only its code. All rows have the same event
  // and time, so whichever row comes first will do.
  EXPECT_EQ(Archive_Value(file, QStringLiteral("select first 1 GEG_STR from NEW_LOG")).toString(),
            QStringLiteral("Customer In"));
  // The live table has one timestamp, while the archive keeps date and time in two columns. ORA
  // must hold the time alone.
  EXPECT_EQ(Archive_Value(file, QStringLiteral("select first 1 ORA from NEW_LOG")).toDateTime(), Encode_Time(12, 0, 0));
  EXPECT_EQ(Archive_Value(file, QStringLiteral("select count(*) from NEW_LOG where STAFF_ID = 5")).toInt(), 700);
  // An existing file is refused before anything happens.
  dialogs.answer(mrYes);
  form->LogExport_BtnClick();
  ASSERT_TRUE(settle());
  EXPECT_EQ(live_count(), 5);
}

// Runs the exporter directly, without window or worker, so that an event can be logged at a known
// moment of the copy and each result can be read as soon as Run returns.
TEST_F(FormLogArchiveTest, AnEventLoggedDuringTheCopySurvivesAndAnErrorDeletesNothing) {
  ASSERT_TRUE(insert(700, 1));
  const TLog_Filter period = Build_Log_Period(Encode_Date(2026, 3, 1), Encode_Date(2026, 3, 1));
  TEvent_Export exporter;
  bool logged = false;
  // The flag lets only the first progress call insert. It stays set for the later runs of the same
  // exporter, which therefore log nothing more.
  exporter.Progress = [&](int64_t) {
    // Another attachment logs an event of the period while the rows are copied.
    if (std::exchange(logged, true)) return;
    // One o'clock on 1 March lies inside the exported period, so deleting by the period alone
    // would take this row too, although it was never copied.
    EXPECT_TRUE(module.module().Exec_In_Trans(
        QStringLiteral("insert into NEW_LOG (ROOM_AA, HMERA_ORA, GEGONOS, DATA0, DATA1, STAFF_ID) "
                       "values (7, '2026-03-01 13:00:00', 3, 'late', 'late', 0)")));
  };
  const FbConnectParams main = module.module().Connect_Params();
  const QString file = folder.filePath(QStringLiteral("one.fdb"));
  const TEvent_Export_Result result = exporter.Run(main, Event_Archive_Params(main, file), period);
  ASSERT_TRUE(result.Ok) << result.Error.toStdString();
  EXPECT_EQ(result.Copied, 700);
  // Of the 701 rows now in the period, the 700 copied ones are gone and the late one is left.
  EXPECT_EQ(live_count(), 1);
  EXPECT_EQ(module.module().QFind(QStringLiteral("select DATA0 from NEW_LOG")).toString(), QStringLiteral("late"));
  // The same file again: its creation fails and nothing is deleted.
  const TEvent_Export_Result again = exporter.Run(main, Event_Archive_Params(main, file), period);
  // The late event still matches the period, so a deletion after the failed creation would bring
  // the live count to 0.
  EXPECT_FALSE(again.Ok);
  EXPECT_FALSE(again.Error.isEmpty());
  EXPECT_EQ(live_count(), 1);
  // An empty period: the archive with its table, no index, nothing deleted.
  const QString empty = folder.filePath(QStringLiteral("empty.fdb"));
  // From 1 April with no end: the remaining event of 1 March lies before it, so no row matches.
  // That is a success and not an error.
  const TEvent_Export_Result none =
      exporter.Run(main, Event_Archive_Params(main, empty), Build_Log_Period(Encode_Date(2026, 4, 1), std::nullopt));
  ASSERT_TRUE(none.Ok) << none.Error.toStdString();
  EXPECT_FALSE(none.Indexed);
  EXPECT_EQ(Archive_Value(empty, QStringLiteral("select count(*) from NEW_LOG")).toInt(), 0);
  // Searches by prefix instead of by the five names, so that an index with another ending would be
  // noticed too.
  EXPECT_EQ(Archive_Value(empty, QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME starting 'IDX_'"))
                .toInt(),
            0);
  EXPECT_EQ(live_count(), 1);
}

// Follows the window from the live log into an archive and back, checking which controls change
// and where the shown texts come from.
TEST_F(FormLogArchiveTest, AnArchiveShowsInTheWindowWithDeleteAndExportOff) {
  ASSERT_TRUE(insert(3, 1));
  const QString file = folder.filePath(QStringLiteral("view.fdb"));
  export_day_one(file);
  ASSERT_TRUE(form->Last_Export().Ok) << form->Last_Export().Error.toStdString();
  TForm_Log& log = *form;
  // Switched only after the export. The archive's event text then stays English while the data
  // column follows the interface, which tells stored texts from those chosen on display.
  Set_Language(LANG_GREEK);  // DATA1 for a Greek interface
  log.Prepare();
  // With no category checked and both dates empty, opening the archive has nothing to query. This
  // separates opening the file from showing its rows.
  for (int item = 0; item < Log_Category_Count; ++item) log.Types_List->SetChecked(item, false);
  log.ApoEdit->SetDate(QDate());
  log.MexriEdit->SetDate(QDate());
  // The answer to the open dialog is the archive's file name.
  dialogs.answer(file);
  log.OldLogBtnClick();
  ASSERT_TRUE(settle());
  EXPECT_TRUE(log.Logic().Archive);
  EXPECT_FALSE(log.EraseBtn->isEnabled());
  EXPECT_FALSE(log.LogExport_Btn->isEnabled());
  EXPECT_FALSE(log.Empl_Combo->isHidden());  // the archive has STAFF_ID
  EXPECT_FALSE(log.Query_Open());            // no category: empty until Show
  // Category 1 holds the codes 3 and 4, so it covers the three exported events.
  log.Types_List->SetChecked(1, true);
  log.ProboliBtnClick();
  ASSERT_TRUE(settle());
  ASSERT_EQ(log.Shown_Rows().size(), 3);
  // Row 0 of the grid is the heading. Row 1 is the newest event, the last of the three inserted
  // and thus the device's, so its name appears as cut by the export.
  EXPECT_EQ(log.Grid1->Cells(Log_Col_Room, 1), QStringLiteral("THE LONG NAMED GARAG"));
  EXPECT_EQ(log.Grid1->Cells(Log_Col_Event, 1), QStringLiteral("Customer In"));  // as exported, in English
  EXPECT_EQ(log.Grid1->Cells(Log_Col_Data, 1), QStringLiteral("el"));
  EXPECT_EQ(log.Grid1->Cells(Log_Col_Date, 1), QStringLiteral("01/03/2026"));
  EXPECT_EQ(log.Grid1->Cells(Log_Col_Time, 1), QStringLiteral("12:00:00"));
  log.EraseBtnClick();  // nothing in an archive
  // Read from the file itself, since the grid alone would not show whether rows were deleted.
  EXPECT_EQ(Archive_Value(file, QStringLiteral("select count(*) from NEW_LOG")).toInt(), 3);
  log.reject();  // closing restores the live view
  EXPECT_FALSE(log.Logic().Archive);
  EXPECT_TRUE(log.EraseBtn->isEnabled());
}

// Builds an archive by hand without the STAFF_ID column, views it, then offers the same window a
// plain text file.
TEST_F(FormLogArchiveTest, AnOldArchiveHidesTheEmployeeAndAFileThatIsNoneReturnsToTheLiveView) {
  const QString old_file = folder.filePath(QStringLiteral("old.fdb"));
  {
    // The inner block ends the attachment and its transactions before the window opens the same
    // file.
    FbConnectParams params;
    params.database = old_file;
    params.forcedWrites = false;
    FbAttachment db;
    ASSERT_TRUE(db.create(params));
    // Firebird lets statements use a new table only after the creating transaction has committed,
    // hence one transaction for the table and another for the rows.
    FbTransaction ddl(db);
    ASSERT_TRUE(ddl.start());
    ASSERT_TRUE(db.executeImmediate(
        ddl, QStringLiteral("create table NEW_LOG (AA integer not null primary key, ROOM_AA integer, HMERA date, "
                            "ORA time, GEGONOS smallint, DATA0 varchar(100), DATA1 varchar(100), GEG_STR varchar(50), "
                            "ROOM_NAME varchar(20))")));
    ASSERT_TRUE(ddl.commit());
    FbTransaction rows(db);
    ASSERT_TRUE(rows.start());
    FbStatement insert(db);
    // Without a column list the nine values must follow the order of the table's columns, from AA
    // to ROOM_NAME. The local name hides the fixture's insert() within this block.
    ASSERT_TRUE(insert.prepare(rows, QStringLiteral("insert into NEW_LOG values (?, 7, '2025-01-05', '10:00:00', 3, "
                                                    "'old', 'old', 'Customer In', '107')")));
    // Prepared once and executed four times, with AA from 1 to 4 as the primary key asks for
    // distinct values.
    for (int aa = 1; aa <= 4; ++aa) ASSERT_TRUE(insert.execute(rows, {FbValue::int32(aa)}));
    ASSERT_TRUE(rows.commit());
    db.detach();
  }
  TForm_Log& log = open();
  // Checked before the archive is opened, so the query runs along with the opening and the rows
  // appear without a click on Show.
  log.Types_List->SetChecked(1, true);
  dialogs.answer(old_file);
  log.OldLogBtnClick();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(log.Logic().Archive);
  EXPECT_TRUE(log.Empl_Combo->isHidden());
  EXPECT_TRUE(log.Query_Open());
  EXPECT_EQ(log.Shown_Rows().size(), 4);
  // Set directly, as the hidden employee box offers no way to choose it. A condition on STAFF_ID
  // would make the query fail on this table.
  log.Logic().Staff_Filter = Log_Staff_Master;  // whatever it holds, never STAFF_ID
  EXPECT_FALSE(log.Logic().Build_Filter(false).Where.contains(QStringLiteral("STAFF_ID")));
  log.Logic().Staff_Filter = Log_Staff_None;
  log.reject();

  // A file that is no archive: its error, and the live view again.
  const QString not_archive = folder.filePath(QStringLiteral("notes.fdb"));
  QFile text(not_archive);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("just some text");
  text.close();
  log.Prepare();
  // Earlier steps may have left messages, so the test asks for more than before and not for a
  // certain number.
  const qsizetype before = dialogs.messages().size();
  dialogs.answer(not_archive);
  log.OldLogBtnClick();
  ASSERT_TRUE(settle());
  // The failed opening must leave nothing of the archive state behind, or Delete and Export would
  // stay off for the live log.
  EXPECT_FALSE(log.Logic().Archive);
  EXPECT_GT(dialogs.messages().size(), before);
  EXPECT_TRUE(log.EraseBtn->isEnabled());
  EXPECT_TRUE(log.LogExport_Btn->isEnabled());
}

}  // namespace
}  // namespace zento
