// The workstation's data module: when it connects and what it says when it cannot, its
// error log, the rights table of record 18 and the rights check; and, on a database server
// of the test's own, what the reader user it logs in as may and may not do.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "database/db_install_settings.h"
#include "database/db_reader_user.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "database/log_filter.h"
#include "database/repairs_rows.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "testkit/core_application.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/fb_test_server.h"
#include "testkit/temp_database.h"
#include "workstation/client_settings.h"
#include "workstation/dm1.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/srv_people.h"

namespace zento::ws {
namespace {

// Sets only the event codes; the other fields of the filter value keep their defaults, so the
// codes alone decide which rows match.
TLog_Filter Codes_Filter(QList<int> codes) {
  TLog_Filter_Value value;
  value.Codes = std::move(codes);
  return Build_Log_Filter(value);
}

// A file that cannot be opened reads as an empty text, the same as an empty file.
QString Read_File(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class Dm1Test : public ::testing::Test {
 protected:
  // The options, the data module's state and the client settings are global, so each test starts
  // from their defaults, with the settings pointed at its own temporary folder.
  void SetUp() override {
    Reset_Server_Options();
    Reset_Dm1_Globals();
    Reset_Client_Settings(folder());
  }
  void TearDown() override {
    Reset_Server_Options();
    Reset_Dm1_Globals();
  }
  // Ends in a slash because file names are appended to it directly.
  QString folder() const { return program.path() + QLatin1Char('/'); }
  // Opening with WriteOnly truncates the file, so a second call replaces the password instead of
  // adding a line. The file is closed on return and can be read at once.
  void Write_Password(const QString& password) {
    QFile ini(folder() + QStringLiteral("database.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[Database]\nDbUserPassword=" + password + "\n").toUtf8());
  }

  // Each test gets its own folder, removed with the fixture, so no error log or database.ini
  // passes from one test to the next.
  QTemporaryDir program;
  // Collects message boxes instead of showing them; each is kept as title, text and a number,
  // joined by bars.
  testkit::ScopedFakeMessageBox boxes;
};

TEST_F(Dm1Test, NoDatabaseKnownConnectsNothingAndSaysNothing) {
  Tdm1 dm(folder());
  // First the path is missing while the address is known, then the other way round. Either gap
  // alone must stop the connection, and quietly, since nothing has failed yet.
  DB_Path.clear();
  Server_Addr = QStringLiteral("127.0.0.1");
  EXPECT_FALSE(dm.Connect_Database());
  DB_Path = QStringLiteral("/srv/hotel/DATA.FDB");
  Server_Addr = QString::fromLatin1(Unset_Server_Addr);
  EXPECT_FALSE(dm.Connect_Database());
  EXPECT_TRUE(boxes.fake.messages().isEmpty());
  EXPECT_FALSE(DB_Connected);
  // -1 means that the count could not be made, which a caller can tell from 0, no matching rows.
  EXPECT_EQ(dm.Log_History_Count(Codes_Filter({13})), -1);  // nothing runs unconnected
}

TEST_F(Dm1Test, AnUnreachableServerSaysWhichFileAndNeverThePassword) {
  Write_Password(QStringLiteral("s3cret-reader"));
  Tdm1 dm(folder());
  // Appears in the head of the log entry, checked below as the second line.
  dm.App_Version = QStringLiteral("1.2.3.4");
  Server_Addr = QStringLiteral("127.0.0.1/1");  // nothing listens on port 1
  DB_Path = QStringLiteral("/srv/hotel/DATA.FDB");
  EXPECT_FALSE(dm.Embedded_Mode());
  EXPECT_FALSE(dm.Connect_Database());
  EXPECT_FALSE(DB_Connected);
  // The file is named as address, colon and path. The lines of the box are parted by a bare
  // carriage return, while the log uses carriage return and line feed.
  EXPECT_EQ(boxes.fake.messages(),
            QStringList({QStringLiteral("DATABASE ERROR|Failed to connect to database.\rFile 127.0.0.1/1:/srv/hotel/"
                                        "DATA.FDB\rdoes not exist OR firebird server is not installed properly.|16")}));
  const QString log = Read_File(folder() + QStringLiteral("db_errors.log"));
  const QStringList lines = log.split(QStringLiteral("\r\n"));
  // Guards the indexing below: a missing or short log stops the test here instead of reading past
  // the end of the list.
  ASSERT_GE(lines.size(), 6);
  EXPECT_EQ(lines[1], QStringLiteral("RerezaDE_zentonet 1.2.3.4"));
  EXPECT_EQ(lines[2], QString(53, u'-'));
  EXPECT_TRUE(log.contains(QString(53, u'*') + QStringLiteral("\r\n\r\n")));
  // Searches for the start of the password, so a shortened form would be caught too.
  EXPECT_FALSE(log.contains(QStringLiteral("s3cret")));
  EXPECT_FALSE(boxes.fake.messages().join(' ').contains(QStringLiteral("s3cret")));
}

TEST_F(Dm1Test, TheErrorLogMovesAsideAboveAMegabyte) {
  Tdm1 dm(folder());
  // An older file is already in place, so the test shows both that it is left alone below the
  // limit and that it gives way above it.
  QFile old_one(folder() + QStringLiteral("db_errors.old"));
  ASSERT_TRUE(old_one.open(QIODevice::WriteOnly));
  old_one.write("older");
  old_one.close();
  // Writes a log of exactly the given size. The file is closed when the lambda returns, before the
  // error handler opens it.
  const auto write_log = [this](qint64 size) {
    QFile log(folder() + QStringLiteral("db_errors.log"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write(QByteArray(size, 'x'));
  };
  // 1048576 is 1024 * 1024, exactly one megabyte.
  write_log(1048576);  // not above the limit: appended to
  dm.pFibErrorHandler1FIBErrorEvent(FbError::local(QStringLiteral("first")));
  EXPECT_GT(QFileInfo(folder() + QStringLiteral("db_errors.log")).size(), 1048576);
  EXPECT_EQ(Read_File(folder() + QStringLiteral("db_errors.old")), QStringLiteral("older"));

  // One byte more is above the limit. The full log becomes db_errors.old, replacing the five bytes
  // there, and a new log starts with this error.
  write_log(1048577);
  dm.pFibErrorHandler1FIBErrorEvent(FbError::local(QStringLiteral("second")));
  EXPECT_EQ(QFileInfo(folder() + QStringLiteral("db_errors.old")).size(), 1048577);
  const QString fresh = Read_File(folder() + QStringLiteral("db_errors.log"));
  EXPECT_TRUE(fresh.contains(QStringLiteral("############\r\nsecond.\r\n*****")));
  // Far below a megabyte, so the fresh log holds the new entry and none of the moved text.
  EXPECT_LT(fresh.size(), 400);
}

TEST_F(Dm1Test, ALostConnectionClosesTheHistoryAndSaysSoOnce) {
  testkit::Ensure_Core_Application();
  testkit::MessageRecorder main_window;
  Window_Handles[WIN_MAIN] = main_window.handle();
  Tdm1 dm(folder());
  FbError lost;
  // The error is built by hand, with the code both as the main one and in the list, so no server
  // is needed to lose a connection.
  lost.iscCode = fb_code::Att_Shutdown;
  lost.codes = {fb_code::Att_Shutdown};
  lost.messages = {QStringLiteral("connection shutdown")};
  // Pretends to be connected. The first error turns this off; the second finds it off already and
  // raises no further box or message.
  DB_Connected = true;
  dm.pFibErrorHandler1FIBErrorEvent(lost);
  dm.pFibErrorHandler1FIBErrorEvent(lost);  // the next error of the same loss
  EXPECT_FALSE(DB_Connected);
  EXPECT_EQ(boxes.fake.messages(), QStringList({QStringLiteral("ERROR|Database connection lost.|64")}));
  EXPECT_EQ(main_window.of(WM_EVENT_DB_LOST).size(), 1);
  // Both errors are logged, although only the first is announced.
  EXPECT_EQ(Read_File(folder() + QStringLiteral("db_errors.log")).count(QStringLiteral("connection shutdown.")), 2);
  // The recorder is local to this test, so its handle must not stay in the global table.
  Window_Handles[WIN_MAIN] = No_Window;
}

TEST_F(Dm1Test, TheRightsCheckInItsFourSteps) {
  Tdm1 dm(folder());
  TCur_User user;
  dm.Cur_User = [&user] { return user; };
  TSrv_Allowed_Commands rights;
  rights.User_AA = 5;
  rights.First = true;
  // Action 3 is in the table and action 41 is not; the cases below use these two.
  rights.Command_Ids = {3, 34};
  struct Case {
    const char* name;
    bool multi_user;
    TCur_User user;
    bool loaded;
    int action;
    bool allowed;
  };
  // The cases follow the order of the checks. Without operators everything is allowed. With them,
  // a missing login refuses even action 3, which the loaded table contains. An administrator
  // passes without a table, and only then does the table decide, with no table counting as a
  // refusal.
  const Case cases[] = {
      {"no operators: allowed, nobody logged in", false, {0, false}, false, 41, true},
      {"nobody logged in", true, {0, false}, true, 3, false},
      {"an administrator with no rights table", true, {5, true}, false, 41, true},
      {"an operator without a rights table", true, {5, false}, false, 3, false},
      {"an operator with the right", true, {5, false}, true, 3, true},
      {"an operator without it", true, {5, false}, true, 41, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh module for each case, because a table loaded for one case would otherwise still be
    // there in the next.
    Tdm1 fresh(folder());
    fresh.Cur_User = [&c] { return c.user; };
    Server_Options.MULTI_USER = c.multi_user;
    if (c.loaded) fresh.Load_Rights(Encode_Srv_Allowed_Commands(rights));
    EXPECT_EQ(fresh.Is_Action_Allowed(c.action), c.allowed);
  }
  (void)dm;
}

TEST_F(Dm1Test, RightsRecordsFillTheTableAndTheGridSwitchesFollow) {
  Tdm1 dm(folder());
  // The operator's number matches User_AA in the records below.
  dm.Cur_User = [] { return TCur_User{5, false}; };
  Server_Options.MULTI_USER = true;
  TSrv_Allowed_Commands rights;
  rights.User_AA = 5;
  rights.First = true;
  rights.Command_Ids = {34, 3};
  dm.Load_Rights(Encode_Srv_Allowed_Commands(rights));
  // Right 34 switches this on. Right 35, which the next record brings, switches on the
  // out-of-order one.
  EXPECT_TRUE(Can_Set_Clean);
  EXPECT_FALSE(Can_Set_Out_Of_Order);
  // A further record adds; ids stop at the first that is 0 or less.
  TSrv_Bytes more = Encode_Srv_Allowed_Commands({5, false, {35, 0, 41}}).Bytes();  // 41 after a 0 is not read
  dm.Load_Rights(TSrv_Rec(more));
  EXPECT_TRUE(Can_Set_Out_Of_Order);
  // The new right is put behind the old ones in order of arrival: 34 and 3, then 35.
  EXPECT_EQ(dm.User_Access(), std::optional<std::vector<int32_t>>({34, 3, 35}));
  // The clear flag with a first id of 0 leaves no rights.
  dm.Load_Rights(Encode_Srv_Allowed_Commands({5, true, {}}));
  // A table that is present but empty, which is different from no table; the inner vector is
  // spelled out so that the optional holds a value.
  EXPECT_EQ(dm.User_Access(), std::optional<std::vector<int32_t>>(std::vector<int32_t>{}));
  EXPECT_FALSE(Can_Set_Clean);
  EXPECT_FALSE(Can_Set_Out_Of_Order);
  EXPECT_FALSE(dm.Is_Action_Allowed(3));
}

// Server mode: the reader user the workstation logs in as, on a server of the test's own.
class Dm1ServerTest : public Dm1Test {
 protected:
  void SetUp() override {
    Dm1Test::SetUp();
    // A skip leaves SetUp early, but TearDown still runs, so the base class is set up before this
    // check.
    if (testkit::FbTestServer::serverBinary().isEmpty())
      GTEST_SKIP() << "the Firebird server (package firebird3.0-server) is not installed";
    QString why;
    ASSERT_TRUE(server.start(&why)) << why.toStdString();
    file = server.dataFolder() + QStringLiteral("/data.fdb");
    ASSERT_TRUE(QFile::copy(testkit::TempDatabase::templatePath(), file));
    // A copied file can take over the permissions of the template, so write access for the owner
    // is set explicitly; the tests change this database.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The user is created with the same password that goes into database.ini, as the workstation
    // reads it from there when it logs in.
    Ensure_Db_User(server.serviceParams(), QStringLiteral("reader-pw-1"));
    Write_Password(QStringLiteral("reader-pw-1"));
    ASSERT_TRUE(admin.attach(server.connectParams(QStringLiteral("data.fdb")))) << admin.lastError().message().toStdString();
    // Room 40 is stored before the log rows that refer to it.
    Run(admin, QStringLiteral("insert into ROOMS (AA, ROOM_NAME, XPORT_TYPE) values (40, 204, 0)"));
    // One row for each code, so the counts in the tests equal the number of codes asked for.
    for (int code : {13, 31, 3}) Run(admin, QStringLiteral("insert into NEW_LOG (ROOM_AA, GEGONOS) values (40, %1)").arg(code));
  }
  // Detaches while the server is still running; the server member stops only when the fixture is
  // destroyed.
  void TearDown() override {
    admin.detach();
    Dm1Test::TearDown();
  }
  // Runs one statement in a transaction of its own and commits it, so other connections can see
  // the result. The chain stops at the first step that fails, and the error text is filled in only
  // then. Rows of a select are not fetched; the statement merely has to be accepted.
  static bool Run(FbAttachment& on, const QString& sql, QString* error = nullptr) {
    FbTransaction transaction(on);
    FbStatement statement(on);
    const bool ok = transaction.start() && statement.prepare(transaction, sql) && statement.execute(transaction) &&
                    transaction.commit();
    if (!ok && error) *error = statement.lastError().message();
    return ok;
  }

  // Declared before the attachment: members are destroyed in reverse order, so the attachment goes
  // before its server.
  testkit::FbTestServer server;
  QString file;
  FbAttachment admin;
};

TEST_F(Dm1ServerTest, TheReaderReadsAndDeletesTheHistoryAndNothingElse) {
  Tdm1 dm(folder());
  Server_Addr = server.host();
  DB_Path = file;
  ASSERT_TRUE(dm.Connect_Database()) << boxes.fake.messages().join('\n').toStdString();
  EXPECT_EQ(dm.Database_Name(), server.host() + QLatin1Char(':') + file);
  const TLog_Filter fire = Codes_Filter({13, 31});
  // The row with code 3 is stored too but does not match, so the count is 2 of 3.
  EXPECT_EQ(dm.Log_History_Count(fire), 2);
  std::unique_ptr<FbTransaction> transaction;
  std::unique_ptr<TQueryDataSet> rows;
  ASSERT_TRUE(dm.Make_DataSet(rows, transaction));
  // Reads the room through WS_ROOMS; a column of ROOMS itself is among the reads refused further
  // down.
  rows->SelectSQL = QStringLiteral("select ROOM_NAME from WS_ROOMS where AA = 40");
  ASSERT_TRUE(dm.Open_DataSet(*rows));
  EXPECT_EQ(rows->FieldValue(QStringLiteral("ROOM_NAME")).toInt(), 204);
  // The data set works within the transaction, so it is released first.
  rows.reset();
  transaction.reset();
  EXPECT_EQ(dm.Delete_Log_History(fire, 1000000), 2);
  // Asks for all three codes: only the row with code 3 is left, so the deletion kept to its
  // filter.
  EXPECT_EQ(dm.Log_History_Count(Codes_Filter({3, 13, 31})), 1);

  // The same user on its own connection: refused everything else.
  FbConnectParams reader = server.connectParams(QStringLiteral("data.fdb"));
  // Replaces the administrator's login with the reader's. Statements now go straight to the
  // server, so the refusals come from the database's own permissions and not from the data module.
  reader.user = QString::fromLatin1(Db_Reader_User);
  reader.password = QStringLiteral("reader-pw-1");
  FbAttachment outside;
  ASSERT_TRUE(outside.attach(reader)) << outside.lastError().message().toStdString();
  // These two succeed, which shows that the connection works and that the refusals below concern
  // the single statements.
  EXPECT_TRUE(Run(outside, QStringLiteral("select count(*) from LOG_VIEW")));
  EXPECT_TRUE(Run(outside, QStringLiteral("delete from NEW_LOG where GEGONOS = 3")));
  for (const char* sql : {"select VAR_VALUE from INT_VARS", "select PSWD from USERS", "select PSWD from AUTH_NET",
                          "select KEY1 from ROOMS", "insert into NEW_LOG (ROOM_AA, GEGONOS) values (40, 13)",
                          "update NEW_LOG set GEGONOS = 1", "update ROOMS set ROOM_NAME = 1",
                          "delete from ROOMS", "update INT_VARS set VAR_VALUE = 0"}) {
    SCOPED_TRACE(sql);
    QString error;
    EXPECT_FALSE(Run(outside, QString::fromLatin1(sql), &error));
    // Checks the reason as well, so a misspelled name or a syntax error in the statement would not
    // pass as a refusal.
    EXPECT_TRUE(error.contains(QStringLiteral("no permission"))) << error.toStdString();
  }
  // A wrong password in database.ini: the connection is refused, the password named nowhere.
  Write_Password(QStringLiteral("wrong-pw-2"));
  // The same module is used again and must now fail, so the password is taken from the file at
  // each connection and not kept from the first.
  EXPECT_FALSE(dm.Connect_Database());
  EXPECT_FALSE(boxes.fake.messages().join(' ').contains(QStringLiteral("wrong-pw-2")));
  EXPECT_FALSE(Read_File(folder() + QStringLiteral("db_errors.log")).contains(QStringLiteral("wrong-pw-2")));
}

TEST_F(Dm1ServerTest, TheReaderWritesTheRoomFaultsWithTheirOwnKeysAndNoRoom) {
  // A fault the station stored, keyed by the faults' generator as the workstation's are.
  Run(admin, QStringLiteral("insert into REPAIRS (ROOM_DB_AA, DATE_CREATED, IS_FIXED) values (40, '2026-03-05 10:00', 0)"));
  Tdm1 dm(folder());
  Server_Addr = server.host();
  DB_Path = file;
  ASSERT_TRUE(dm.Connect_Database()) << boxes.fake.messages().join('\n').toStdString();
  TRepair_Row row;
  row.ROOM_DB_AA = 40;
  row.DATE_CREATED = Encode_Date_Time(2026, 3, 5, 12, 0, 0);
  row.PERIGRAFI = QStringLiteral("tap");
  const int32_t aa = dm.Insert_Repair(row);
  EXPECT_GT(aa, 1);  // after the station's row
  // The new key goes back into the row, as Update_Repair needs to know which stored row to change.
  row.AA = aa;
  row.IS_FIXED = true;
  EXPECT_TRUE(dm.Update_Repair(row));
  TRepairs_Filter day;
  day.Room_AA = 40;
  // Both limits are the same midnight, yet faults at 10:00 and 12:00 are expected, so the last day
  // counts up to its end.
  day.From = day.Until = Encode_Date(2026, 3, 5);
  std::vector<TRepair_Row> rows;
  ASSERT_TRUE(dm.Read_Repairs(day, rows));
  EXPECT_EQ(rows.size(), 2u);  // the whole day
  // Asserted first because the next line dereferences the result.
  ASSERT_TRUE(dm.Find_Repair(40, aa).has_value());
  EXPECT_TRUE(dm.Find_Repair(40, aa)->IS_FIXED);
  EXPECT_TRUE(dm.Delete_Repair(aa));
  EXPECT_FALSE(dm.Find_Repair(40, aa).has_value());
  // Removes the station's row, the only one left for this room after the single deletion.
  EXPECT_TRUE(dm.Delete_Room_Repairs(40));
  // The vector still holds the two rows of the first read; emptied here, it shows only what the
  // second read brings.
  rows.clear();
  ASSERT_TRUE(dm.Read_Repairs(day, rows));
  EXPECT_TRUE(rows.empty());

  FbConnectParams reader = server.connectParams(QStringLiteral("data.fdb"));
  reader.user = QString::fromLatin1(Db_Reader_User);
  reader.password = QStringLiteral("reader-pw-1");
  FbAttachment outside;
  ASSERT_TRUE(outside.attach(reader)) << outside.lastError().message().toStdString();
  QString error;
  EXPECT_FALSE(Run(outside, QStringLiteral("update ROOMS set ROOM_NAME = 1"), &error));
  EXPECT_TRUE(error.contains(QStringLiteral("no permission"))) << error.toStdString();
  // gen_id with a step of 1 would move the rooms' key generator on, so this is refused although it
  // is written as a select.
  EXPECT_FALSE(Run(outside, QStringLiteral("select gen_id(ROOMS_AA_GEN, 1) from RDB$DATABASE"), &error));
}

}  // namespace
}  // namespace zento::ws
