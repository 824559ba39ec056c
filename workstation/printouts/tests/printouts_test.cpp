// The workstation's printouts: the lists built from the model (rooms down the columns, a
// family master only in the technical data, the free-and-clean title, the PMS column, no
// staff of kind 0), the wake-up calls kept from the database's rows, the faults filter of
// the window's choices with a room gone from the model, the window's choices offscreen,
// and the wake-up calls read from a copy of the template database by the workstation's own
// data module, once per window, and in server mode with the faults too, as the reader user
// the workstations log in as; a list printed through the grid print module, on the
// printer and to PDF, holds its title, its rows and the date in its right footer.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

#include "admin/grid_print/general_print_module.h"
#include "admin/printout_rules/printout_lists_rules.h"
#include "components/rx_db_grid_hooks.h"
#include "components/string_grid_print.h"
#include "database/db_reader_user.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "platform/date_time.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/fakes/fake_report_printers.h"
#include "testkit/fb_test_server.h"
#include "testkit/temp_database.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "components/my_string_grid.h"
#include "workstation/client_settings.h"
#include "workstation/dm1.h"
#include "workstation/printouts/form_printout.h"
#include "workstation/printouts/form_printout_logic.h"
#include "workstation/printouts/ws_printout_windows.h"
#include "workstation/staff/ws_staff_env.h"
#include "workstation/tests/model_fixture.h"
#include "workstation/ws_options.h"

namespace zento::ws {
namespace {

// Runs the list functions and the window over a model the test fills itself. Language 0 is set for
// the staff environment, so the expected texts are the English ones.
class WsPrintoutsTest : public test::ModelTest {
 protected:
  static void SetUpTestSuite() { testkit::Test_Application(); }
  void SetUp() override {
    ModelTest::SetUp();
    Ws_Staff_Env = {};
    Ws_Staff_Env.Language = [] { return 0; };
  }
  void TearDown() override {
    Ws_Staff_Env = {};
    // Some tests fix the clock with Set_Test_Now; it is released here so that the fixed time does
    // not reach the next test.
    Reset_Test_Clock();
    ModelTest::TearDown();
  }
  // Adds a room and writes its decoded states directly. The returned pointer lets a test set
  // further states; the room itself belongs to the model and is gone after Model_Done.
  TRoom* Room(int32_t aa, int32_t number, bool dirty = false, bool rented = false) {
    TRoom* room = Add(Image(aa, number));
    room->Decoded[DS_NEED_CLEAN] = dirty ? 1 : 0;
    room->Decoded[DS_IS_RENTED] = rented ? 1 : 0;
    return room;
  }
};

// Covers three lists over the same 25 rooms: 23 dirty ones, one free and clean, and a dirty family
// master. The master would qualify as dirty, so its absence there shows that the virtual flag is
// what keeps it out.
TEST_F(WsPrintoutsTest, RoomListsFillDownTheColumnsAndLeaveFamilyMastersOut) {
  for (int i = 0; i < 23; ++i) Room(100 + i, 300 + i, true);
  Room(200, 400, false, false);
  TRoom* master = Room(201, 500, true);
  master->Decoded[DS_IS_VIRTUAL] = 1;
  const TPrintout_Table dirty = Ws_Room_List(Printout_Dirty, 0);
  // 23 rooms in 8 columns need 3 rows, since 8 times 3 is 24. The cells fill downwards: 302 ends
  // the first column and 303 starts the second. Room 322 has index 22, which is 7 full columns of
  // 3 and 1 more, hence row 1 of column 7.
  EXPECT_EQ(dirty.col_count, 8);
  EXPECT_EQ(dirty.row_count, 3);
  EXPECT_EQ(dirty.At(0, 0).text, QStringLiteral("300"));
  EXPECT_EQ(dirty.At(2, 0).text, QStringLiteral("302"));
  EXPECT_EQ(dirty.At(0, 1).text, QStringLiteral("303"));
  EXPECT_EQ(dirty.At(1, 7).text, QStringLiteral("322"));
  for (const auto& row : dirty.cells)
    for (const auto& cell : row) EXPECT_NE(cell.text, QStringLiteral("500"));
  const TPrintout_Table free_clean = Ws_Room_List(Printout_Free_Clean, 0);
  EXPECT_EQ(free_clean.col_count, 1);
  EXPECT_EQ(free_clean.At(0, 0).text, QStringLiteral("400"));
  EXPECT_EQ(free_clean.print_title, QStringLiteral("Free rooms"));
  // The technical data lists the family master too; the PMS column only with PROT_SYNC.
  const TPrintout_Table devices = Ws_Technical_Data(false, 0);
  EXPECT_EQ(devices.col_count, 4);
  // One title row and all 25 rooms. The master has the highest number, so in room order it stands
  // in the last row, 25.
  EXPECT_EQ(devices.row_count, 26);
  EXPECT_EQ(devices.At(25, 0).text, QStringLiteral("500"));
  Server_Options.PROT_SYNC = true;
  master->Decoded[DS_PMS_ENABLED] = 1;
  const TPrintout_Table pms = Ws_Technical_Data(false, 0);
  EXPECT_EQ(pms.col_count, 5);
  EXPECT_EQ(pms.At(25, 4).text, QStringLiteral("YES"));
}

// Three members of kinds 0, 1 and 3. Filter 0 asks for all, yet the one of kind 0 must stay out,
// so the rows after the title start with number 002.
TEST_F(WsPrintoutsTest, StaffOfKindZeroIsNeverListed) {
  for (const auto& [aa, kind] : std::vector<std::pair<int32_t, uint8_t>>{{1, 0}, {2, 1}, {3, 3}}) {
    auto staff = New_Staff_Rec();
    staff->AA = aa;
    staff->SURNAME = QStringLiteral("S%1").arg(aa);
    staff->KIND = kind;
    Staff_List.Items.push_back(std::move(staff));
  }
  const TPrintout_Table all = Ws_Staff_List(0, 0);
  EXPECT_EQ(all.row_count, 3);  // the title row and two members
  EXPECT_EQ(all.At(1, 0).text, QStringLiteral("002"));
  EXPECT_EQ(all.At(2, 0).text, QStringLiteral("003"));
  // The title row and the single member of kind 3.
  EXPECT_EQ(Ws_Staff_List(3, 0).row_count, 2);
}

// Checks the rule twice with the same rows: first each row alone through Wake_Up_Kept, then all of
// them through Fill_Wake_Up_List, whose result must hold just the rows kept.
TEST_F(WsPrintoutsTest, WakeUpCallsKeptAreTheDailyAndTheFutureOnes) {
  const TDateTime now = Encode_Date_Time(2026, 3, 10, 12, 0, 0, 0);
  struct Case {
    std::optional<TDateTime> when;
    bool daily;
    bool kept;
  };
  // In order: a daily call with a past moment, a future one, one exactly at now (the limit is
  // included), one five hours too late, an unset moment given as 0, and a missing moment, which
  // drops the call although it is daily.
  const Case cases[] = {{Encode_Date_Time(2026, 3, 1, 7, 0, 0, 0), true, true},
                        {Encode_Date_Time(2026, 3, 11, 7, 0, 0, 0), false, true},
                        {now, false, true},
                        {Encode_Date_Time(2026, 3, 10, 7, 0, 0, 0), false, false},
                        {0.0, false, false},
                        {std::nullopt, true, false}};
  std::vector<TWake_Up_Row> rows;
  for (const Case& c : cases) {
    TWake_Up_Row row;
    row.WAKE_HMERA_ORA = c.when;
    row.WAKE_DAILY = c.daily;
    row.ROOM_NAME = 101;
    row.RLETTER = QStringLiteral("B");
    // The name and the message are longer than the list takes, 40 and 30 characters, so that the
    // cuts to 30 and 25 show below.
    row.CUSTOMER_NAME = QString(40, QLatin1Char('C'));
    row.WAKE_MSG = QString(30, QLatin1Char('M'));
    EXPECT_EQ(Wake_Up_Kept(row, now), c.kept) << (c.when ? *c.when : -1) << " " << c.daily;
    rows.push_back(row);
  }
  Fill_Wake_Up_List(rows, now);
  ASSERT_EQ(Wake_Up_List.size(), 3u);
  EXPECT_EQ(Wake_Up_List[0]->Room_Number, QStringLiteral("101B"));
  EXPECT_EQ(Wake_Up_List[0]->CUSTOMER_NAME.size(), 30);
  EXPECT_EQ(Wake_Up_List[0]->WAKE_MSG.size(), 25);
  // The three kept calls and the title row.
  EXPECT_EQ(Ws_Wake_Up_List(0).row_count, 4);
}

TEST_F(WsPrintoutsTest, TheFaultsFilterOfTheChoicesAndARoomGoneFromTheModel) {
  Room(101, 101);
  // The start is given at 15:00 on purpose: the filter must hold the bare day, or faults entered
  // that morning would be missed.
  const std::optional<TRepairs_Filter> filter =
      Ws_Repairs_Filter(101, Repairs_Fixed_No, Encode_Date_Time(2026, 3, 1, 15, 0, 0, 0), Encode_Date(2026, 3, 5), false);
  ASSERT_TRUE(filter);
  EXPECT_EQ(filter->Room_AA, 101);
  EXPECT_EQ(filter->Fixed, TRepairs_Fixed::No);
  EXPECT_EQ(filter->From, std::optional<TDateTime>(Encode_Date(2026, 3, 1)));
  EXPECT_EQ(filter->Until, std::optional<TDateTime>(Encode_Date(2026, 3, 5)));
  EXPECT_EQ(filter->Order, TRepairs_Order::Print_By_Room);
  // With no room, no dates and either state nothing is restricted, so the condition built from the
  // filter is empty. The order does not count as a condition.
  const std::optional<TRepairs_Filter> none = Ws_Repairs_Filter(0, Repairs_Fixed_Either, 0, 0, true);
  ASSERT_TRUE(none);
  EXPECT_EQ(Repairs_Where(*none).Where, QString());
  // 999 was never added to the model, so there is no filter at all, which differs from an
  // unrestricted one.
  EXPECT_FALSE(Ws_Repairs_Filter(999, Repairs_Fixed_No, 0, 0, false));
}

// Follows one window through its choices with counted, faked reads: a room list, the wake-up
// calls, the faults, and at last a filter change after the chosen room has left the model.
TEST_F(WsPrintoutsTest, TheWindowBuildsTheChosenListAndKeepsTheFilterWhenItsRoomIsGone) {
  Room(101, 101, true);
  Room(102, 102, false);
  int wake_reads = 0;
  // Every filter the window reads with is recorded, so its last entry shows the choices in force
  // and its size shows whether a read took place.
  std::vector<TRepairs_Filter> asked;
  TPrintout_Reads reads;
  reads.Wake_Ups = [&](std::vector<TWake_Up_Row>& rows) {
    ++wake_reads;
    rows.clear();
    return true;
  };
  reads.Repairs = [&](const TRepairs_Filter& filter, std::vector<TRepair_Row>& rows, int64_t& count) {
    asked.push_back(filter);
    rows = {TRepair_Row{1, 101, Encode_Date(2026, 3, 2), std::nullopt, QStringLiteral("tap"), false}};
    count = 1;
    return true;
  };
  testkit::ScopedFakeDialogs dialogs;
  TForm_printout form(nullptr, reads);
  form.show();
  EXPECT_EQ(form.Current_Tag(), Printout_Dirty);
  EXPECT_EQ(form.Grid1->Cells(0, 0), QStringLiteral("101"));
  EXPECT_EQ(form.Grid1->User_T_Str, QStringLiteral("Not clean rooms"));
  // Radios are indexed by position, not by tag: in the tag order 1, 2, 3, 5, 6, 7, 8, 9, 10, 11,
  // index 8 is tag 10, index 5 is tag 7 and index 1 is tag 2.
  form.Radios[8]->setChecked(true);  // Clean rooms
  EXPECT_EQ(form.Grid1->Cells(0, 0), QStringLiteral("102"));
  // The wake-up list is chosen twice with another list between, because checking a radio that is
  // already checked signals no change. The second visit must not read the database again.
  form.Radios[5]->setChecked(true);
  form.Radios[0]->setChecked(true);
  form.Radios[5]->setChecked(true);
  EXPECT_EQ(wake_reads, 1);  // once per window
  form.Radios[1]->setChecked(true);
  ASSERT_FALSE(asked.empty());
  // Unfixed faults are the window's first choice; the test has touched no fixed radio yet.
  EXPECT_EQ(asked.back().Fixed, TRepairs_Fixed::No);
  EXPECT_EQ(form.DBGrid1->Cells(3, 1), QStringLiteral("tap"));
  form.SelectBox->setCurrentIndex(0);
  EXPECT_EQ(asked.back().Room_AA, 101);
  // The room leaves the model: the filter stays as it was.
  Model_Done(true);
  // The model is empty now, while the box of the window still has room 101 chosen.
  Model_Init();
  const std::size_t before = asked.size();
  // This choice makes the window build a filter again, which fails on the missing room. No read
  // may follow, and the message must appear exactly once.
  form.Fixed_All_Radio->setChecked(true);
  EXPECT_EQ(asked.size(), before);
  EXPECT_EQ(dialogs.fake.messages(), QStringList{"ATTENTION|Room 101 does not exist|48"});
  EXPECT_EQ(form.Repairs_Filter()->Room_AA, 101);
  // The radio now stands on all, but the filter in force is still the last valid one, with unfixed
  // faults only.
  EXPECT_EQ(form.Repairs_Filter()->Fixed, TRepairs_Fixed::No);
}

// The staff list and the not-clean rooms printed as the print module does it in the
// program: "Print" previews the list's title, rows and the right footer's date; the same
// grid exported to PDF reads back with them.
TEST_F(WsPrintoutsTest, APrintoutPrintsAndExportsItsTitleRowsAndDate) {
  Room(101, 101, true);
  Room(102, 102, true);
  for (const auto& [aa, surname] : std::vector<std::pair<int32_t, QString>>{{4, "KARRAS"}, {5, "ZORBAS"}}) {
    auto staff = New_Staff_Rec();
    staff->AA = aa;
    staff->SURNAME = surname;
    staff->KIND = 1;
    Staff_List.Items.push_back(std::move(staff));
  }
  // The clock is fixed before anything is printed, so the date and time in the footer can be
  // compared as text.
  Set_Test_Now(Encode_Date_Time(2026, 3, 5, 9, 30, 0, 0));
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // Started before the window prints, since Print and the PDF export go through this module.
  Start_General_Print_Module(folder.path());
  testkit::ScopedFakeDialogs dialogs;
  testkit::ScopedFakeReportPrinters printers;
  printers.fake.names = {QStringLiteral("P1")};
  TPrintout_Reads reads;
  reads.Wake_Ups = [](std::vector<TWake_Up_Row>& rows) {
    rows.clear();
    return true;
  };
  reads.Repairs = [](const TRepairs_Filter&, std::vector<TRepair_Row>& rows, int64_t& count) {
    rows = {TRepair_Row{1, 101, Encode_Date(2026, 3, 2), std::nullopt, QStringLiteral("dripping tap"), false}};
    count = 1;
    return true;
  };
  TForm_printout form(nullptr, reads);
  form.show();
  const QString footer = QStringLiteral("05/03/2026 09:30:00");
  struct Case {
    int radio;  // -1: the one shown first
    QString title;
    QStringList rows;
  };
  const Case cases[] = {{-1, QStringLiteral("Not clean rooms"), {QStringLiteral("101"), QStringLiteral("102")}},
                        {2, QStringLiteral("Cleaners"), {QStringLiteral("KARRAS"), QStringLiteral("ZORBAS")}},
                        {1, QStringLiteral("Maintenances"), {QStringLiteral("dripping tap"), QStringLiteral("101")}}};
  for (const Case& c : cases) {
    // The first case takes the list the window opens with; the others pick theirs by radio.
    if (c.radio >= 0) form.Radios[static_cast<std::size_t>(c.radio)]->setChecked(true);
    // The members above are of kind 1, so the cleaners' radio lists both and gives the title
    // "Cleaners".
    if (c.radio == 2) form.Staff_Radios[0]->setChecked(true);
    // The faults are shown in a grid of their own; the other lists share Grid1.
    TMyStringGrid* printed_grid = c.radio == 1 ? form.DBGrid1 : form.Grid1;
    ASSERT_EQ(printed_grid->User_T_Str, c.title);
    // The count is taken anew for each list. The check after Print stops the test if no preview
    // came, since last_report would then still hold the previous list.
    const int shown_before = printers.fake.count(QStringLiteral("Preview_Pages"));
    form.Print();
    ASSERT_EQ(printers.fake.count(QStringLiteral("Preview_Pages")), shown_before + 1) << c.title.toStdString();
    QStringList printed;
    for (const TPreparedPage& page : printers.fake.last_report.Pages)
      for (const TPreparedItem& item : page.Items) printed << item.Lines.join(QLatin1Char(' '));
    // The separator keeps neighbouring items apart, so an expected text cannot be found by
    // accident across two of them.
    const QString all = printed.join(QLatin1Char('|'));
    for (const QString& expected : QStringList{c.title, footer} + c.rows)
      EXPECT_TRUE(all.contains(expected)) << c.title.toStdString() << ": " << expected.toStdString() << " in "
                                          << all.toStdString();

    // The radio number keeps the names apart: the cases write list0, list3 and list2, so the check
    // that the file exists cannot be met by an earlier export.
    const QString pdf = folder.filePath(QStringLiteral("list%1.pdf").arg(c.radio + 1));
    // The answer is queued before the export, which asks for the file name in a dialog.
    dialogs.fake.answer(pdf);
    printed_grid->ExportToPdf(true, nullptr, nullptr);
    ASSERT_TRUE(QFile::exists(pdf)) << c.title.toStdString();
    QProcess text;
    // The external tool pdftotext reads the file back; the last "-" sends the text to standard
    // output. If the tool cannot start, the wait returns false and the test fails.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString read = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& expected : QStringList{c.title, footer} + c.rows)
      EXPECT_TRUE(read.contains(expected)) << c.title.toStdString() << ": " << expected.toStdString() << " in "
                                           << read.toStdString();
  }
  // The window is closed before the print module it prints through is ended; the grid hooks are
  // reset last.
  form.reject();
  End_General_Print_Module();
  Reset_DBGrid_Hooks();
}

// Each test gets its own copy of the template database. The admin attachment puts the rows in, and
// the data module under test reads them over its own connection.
class WsPrintoutsDatabaseTest : public test::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    Reset_Dm1_Globals();
    QString why;
    ASSERT_TRUE(db.copyTemplate(&why)) << why.toStdString();
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("firebird")));
    Reset_Client_Settings(program.path() + QLatin1Char('/'));
    // Connect_Database takes no arguments, so the address and the path are set in these globals
    // before the test connects.
    Server_Addr = QStringLiteral("127.0.0.1");
    DB_Path = db.path();
    ASSERT_TRUE(admin.attach(db.params())) << admin.lastError().message().toStdString();
  }
  void TearDown() override {
    // The data module goes first, before the globals it was set up with are reset.
    dm.reset();
    admin.detach();
    Reset_Dm1_Globals();
    Reset_Test_Clock();
    ModelTest::TearDown();
  }
  // Commits its own transaction, because the data module's connection sees only committed rows. A
  // failed ASSERT here leaves just this function: the failure is recorded, but the calling test
  // runs on.
  void Exec(const char* sql, const FbParams& params) {
    FbTransaction transaction(admin);
    ASSERT_TRUE(transaction.start());
    FbStatement statement(admin);
    ASSERT_TRUE(statement.prepare(transaction, QString::fromLatin1(sql))) << statement.lastError().message().toStdString();
    ASSERT_TRUE(statement.execute(transaction, params)) << statement.lastError().message().toStdString();
    ASSERT_TRUE(transaction.commit());
  }

  testkit::ScopedFakeMessageBox boxes;
  testkit::TempDatabase db;
  QTemporaryDir program;
  FbAttachment admin;
  std::unique_ptr<Tdm1> dm;
};

// Of five rooms only two calls may remain: the daily one, although its moment is five days past,
// and the one due tomorrow.
TEST_F(WsPrintoutsDatabaseTest, TheWakeUpCallsOfTheRoomsAreReadByTheWorkstationsDataModule) {
  const TDateTime now = Encode_Date_Time(2026, 3, 10, 12, 0, 0, 0);
  Set_Test_Now(now);
  const char* insert =
      "insert into ROOMS (ROOM_NAME, RLETTER, XPORT_TYPE, CUSTOMER_NAME, WAKE_HMERA_ORA, WAKE_DAILY, WAKE_MSG) "
      "values (?, ?, ?, ?, ?, ?, ?)";
  Exec(insert, {101, QStringLiteral("A"), 0, QStringLiteral("DAILY GUEST"), FbValue::timestamp(now - 5), 1,
                QStringLiteral("every day")});
  Exec(insert, {102, QString(), 0, QStringLiteral("FUTURE"), FbValue::timestamp(now + 1), 0, QStringLiteral("once")});
  Exec(insert, {103, QString(), 0, QStringLiteral("PAST"), FbValue::timestamp(now - 1), 0, QString()});
  Exec(insert, {104, QString(), 0, QStringLiteral("ZERO"), FbValue::timestamp(0), 0, QString()});
  // Daily and in the future, this row would pass Wake_Up_Kept, which knows nothing of XPORT_TYPE.
  // It is therefore the read that has to leave out what is not a room.
  Exec(insert, {105, QString(), 3, QStringLiteral("DEVICE"), FbValue::timestamp(now + 1), 1, QString()});
  dm = std::make_unique<Tdm1>(program.path() + QLatin1Char('/'));
  ASSERT_TRUE(dm->Connect_Database()) << boxes.fake.messages().join('\n').toStdString();
  TWs_Printout_Windows windows(*dm);
  std::vector<TWake_Up_Row> rows;
  ASSERT_TRUE(windows.Reads().Wake_Ups(rows));
  Fill_Wake_Up_List(rows, now);
  QStringList kept;
  for (const auto& call : Wake_Up_List) kept << call->Room_Number + QLatin1Char(' ') + call->CUSTOMER_NAME;
  // Sorted so that the comparison does not depend on the order in which the rows are read.
  kept.sort();
  EXPECT_EQ(kept, (QStringList{"101A DAILY GUEST", "102 FUTURE"}));
  // Without the connection nothing is read.
  dm->Disconnect();
  EXPECT_FALSE(windows.Reads().Wake_Ups(rows));
}

// In server mode the workstation reads as the reader user: the faults printout of one room,
// unfixed, over whole days, with its count under the same filter, and the wake-up calls.
class WsPrintoutsServerTest : public test::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    Reset_Dm1_Globals();
    // After a skip the test body does not run, but TearDown does, so the admin attachment is then
    // detached without ever having been attached.
    if (testkit::FbTestServer::serverBinary().isEmpty())
      GTEST_SKIP() << "the Firebird server (package firebird3.0-server) is not installed";
    QString why;
    ASSERT_TRUE(server.start(&why)) << why.toStdString();
    file = server.dataFolder() + QStringLiteral("/data.fdb");
    ASSERT_TRUE(QFile::copy(testkit::TempDatabase::templatePath(), file));
    // QFile::copy takes over the permissions of the template, which may be read-only, so writing
    // is allowed to the owner explicitly.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // False here: the user was just added to the server's own security database.
    Ensure_Db_User(server.serviceParams(), QStringLiteral("reader-pw-1"));
    Reset_Client_Settings(folder());
    // The password must be the one given to Ensure_Db_User above, and the file must exist before
    // the test creates its Tdm1 on this folder.
    QFile ini(folder() + QStringLiteral("database.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Database]\nDbUserPassword=reader-pw-1\n");
    ini.close();
    ASSERT_TRUE(admin.attach(server.connectParams(QStringLiteral("data.fdb")))) << admin.lastError().message().toStdString();
  }
  void TearDown() override {
    admin.detach();
    Reset_Dm1_Globals();
    Reset_Test_Clock();
    ModelTest::TearDown();
  }
  QString folder() const { return program.path() + QLatin1Char('/'); }
  // Writes through the admin attachment, not as the reader user, and commits so that the data
  // module's connection sees the rows.
  void Exec(const char* sql, const FbParams& params) {
    FbTransaction transaction(admin);
    ASSERT_TRUE(transaction.start());
    FbStatement statement(admin);
    ASSERT_TRUE(statement.prepare(transaction, QString::fromLatin1(sql))) << statement.lastError().message().toStdString();
    ASSERT_TRUE(statement.execute(transaction, params)) << statement.lastError().message().toStdString();
    ASSERT_TRUE(transaction.commit());
  }

  testkit::ScopedFakeMessageBox boxes;
  testkit::FbTestServer server;
  QString file;
  QTemporaryDir program;
  FbAttachment admin;
};

// Puts faults on both sides of each condition of the filter, then checks the rows, their count and
// the wake-up calls as read over the server.
TEST_F(WsPrintoutsServerTest, TheFaultsAndTheWakeUpCallsAreReadAsTheReaderUser) {
  const TDateTime now = Encode_Date_Time(2026, 3, 10, 12, 0, 0, 0);
  Set_Test_Now(now);
  // The keys 40 and 41 are given explicitly because the faults below refer to their rooms by them.
  Exec("insert into ROOMS (AA, ROOM_NAME, XPORT_TYPE, CUSTOMER_NAME, WAKE_HMERA_ORA, WAKE_DAILY) values (?, ?, 0, ?, ?, 0)",
       {40, 101, QStringLiteral("EARLY"), FbValue::timestamp(now + 1)});
  Exec("insert into ROOMS (AA, ROOM_NAME, XPORT_TYPE) values (?, ?, 0)", {41, 102});
  struct Fault {
    int32_t room;
    TDateTime created;
    bool fixed;
    const char* text;
  };
  // The first two lie at the very edges of the range, midnight of 1 March and 23:59 of 5 March,
  // and must be found. Each of the others fails just one condition: already fixed, one minute past
  // the last day, or another room.
  const Fault faults[] = {
      {40, Encode_Date_Time(2026, 3, 1, 0, 0, 0, 0), false, "first day"},
      {40, Encode_Date_Time(2026, 3, 5, 23, 59, 0, 0), false, "last day"},
      {40, Encode_Date_Time(2026, 3, 3, 10, 0, 0, 0), true, "fixed"},
      {40, Encode_Date_Time(2026, 3, 6, 0, 0, 0, 0), false, "day after"},
      {41, Encode_Date_Time(2026, 3, 3, 10, 0, 0, 0), false, "other room"},
  };
  for (const Fault& f : faults)
    Exec("insert into REPAIRS (ROOM_DB_AA, DATE_CREATED, IS_FIXED, PERIGRAFI) values (?, ?, ?, ?)",
         {f.room, FbValue::timestamp(f.created), f.fixed ? 1 : 0, QString::fromLatin1(f.text)});

  Tdm1 dm(folder());
  Server_Addr = server.host();
  DB_Path = file;
  ASSERT_TRUE(dm.Connect_Database()) << boxes.fake.messages().join('\n').toStdString();
  TWs_Printout_Windows windows(dm);
  TRepairs_Filter filter;
  filter.Room_AA = 40;
  filter.Fixed = TRepairs_Fixed::No;
  filter.From = Encode_Date(2026, 3, 1);
  filter.Until = Encode_Date(2026, 3, 5);
  filter.Order = TRepairs_Order::Print_By_Room;
  std::vector<TRepair_Row> rows;
  // No real count is -1, so a read that left the value alone would be noticed.
  int64_t count = -1;
  ASSERT_TRUE(windows.Reads().Repairs(filter, rows, count)) << boxes.fake.messages().join('\n').toStdString();
  QStringList texts;
  for (const TRepair_Row& row : rows) texts << row.PERIGRAFI;
  texts.sort();
  EXPECT_EQ(texts, (QStringList{"first day", "last day"}));
  EXPECT_EQ(count, 2);
  std::vector<TWake_Up_Row> calls;
  ASSERT_TRUE(windows.Reads().Wake_Ups(calls));
  // Both rooms are read, also 102, for which no wake-up moment was inserted. Only
  // Fill_Wake_Up_List drops that one and leaves the call of 101.
  ASSERT_EQ(calls.size(), 2u);
  Fill_Wake_Up_List(calls, now);
  ASSERT_EQ(Wake_Up_List.size(), 1u);
  EXPECT_EQ(Wake_Up_List.front()->CUSTOMER_NAME, QStringLiteral("EARLY"));
}

}  // namespace
}  // namespace zento::ws
