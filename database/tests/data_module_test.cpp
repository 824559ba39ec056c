// The data module's start, its messages, lost connections and worker connections.

#include "database/tests/data_module_fixture.h"

#include "database/db_install_settings.h"
#include "database/fb/fb_service.h"
#include "database/fb/fb_statement.h"
#include "testkit/fb_test_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

namespace zento::test {
namespace {

// Another attachment of the test's own to the module's file.
FbConnectParams embeddedParamsOf(const QString& file) {
  FbConnectParams params;
  params.database = file;
  return params;
}

TEST_F(DataModuleTest, MakesAMissingDatabaseOnceAndOpensItAfterwards) {
  Tdm1& first = start();
  EXPECT_EQ(first.Start_Result(), TDb_Start_Result::Connected);
  EXPECT_TRUE(DB_INIT);
  EXPECT_TRUE(QFileInfo::exists(databaseFile()));
  EXPECT_EQ(first.Start_Version(), 30);
  EXPECT_EQ(first.Database_Name(), databaseFile());  // embedded: the plain path
  EXPECT_EQ(dm1, &first);
  ASSERT_TRUE(first.Exec_In_Trans(QStringLiteral("update INT_VARS set VAR_VALUE = 173 where VAR_NAME = 'DB_VER'")));
  module.reset();
  EXPECT_FALSE(DB_INIT);
  EXPECT_EQ(dm1, nullptr);

  Tdm1& second = start();
  EXPECT_EQ(second.Start_Result(), TDb_Start_Result::Connected);
  EXPECT_EQ(second.Start_Version(), 173);
  EXPECT_EQ(schemas_made, 1);
  EXPECT_EQ(upgrades_run, 2);
  EXPECT_TRUE(boxes.fake.messages().isEmpty()) << boxes.fake.messages().join("\n").toStdString();
}

// The installation's own schema routines: a new file gets the baseline and every
// version step, and says so once.
TEST_F(DataModuleTest, ANewDatabaseIsBroughtToTheCurrentVersion) {
  Tdm1::TSetup setup = Tdm1::Default_Setup();
  setup.Program_Folder = programFolder();
  setup.Data_Folder = dataFolder();
  setup.Embedded = true;
  setup.Forced_Writes = false;
  Tdm1& dm = start(setup);
  ASSERT_EQ(dm.Start_Result(), TDb_Start_Result::Connected) << boxes.fake.messages().join("\n").toStdString();
  EXPECT_EQ(dm.Start_Version(), Schema_Version_Baseline);
  EXPECT_EQ(show(dm.QFind(QStringLiteral("select VAR_VALUE from INT_VARS where VAR_NAME = ?"), {"DB_VER"})), "176");
  EXPECT_EQ(boxes.fake.messages(), QStringList({"UPGRADE|Database upgraded to version 176|64"}));

  // Each step with a wait text showed its window and each data conversion its progress,
  // every one closed before the next opened; the result box came after the last.
  QStringList windows;
  QString open;
  for (const QString& call : boxes.fake.calls()) {
    if (call.startsWith(QStringLiteral("Show_Wait")) || call.startsWith(QStringLiteral("Show_Progress"))) {
      EXPECT_TRUE(open.isEmpty()) << call.toStdString() << " while " << open.toStdString();
      open = call;
      windows << call;
    } else if (call.startsWith(QStringLiteral("Close_"))) {
      EXPECT_FALSE(open.isEmpty()) << call.toStdString();
      if (call.startsWith(QStringLiteral("Close_Progress"))) windows << call;
      open.clear();
    } else {
      EXPECT_TRUE(open.isEmpty()) << call.toStdString() << " while " << open.toStdString();
    }
  }
  EXPECT_TRUE(windows.contains(QStringLiteral("Show_Wait(Δημιουργία ευρετηρίου, Αναβάθμιση)")));
  EXPECT_TRUE(windows.contains(QStringLiteral("Show_Wait(Δημιουργία ευρετηρίου2, Αναβάθμιση)")));
  EXPECT_TRUE(windows.contains(QStringLiteral("Show_Wait(Upgrading database to version 39, Please wait...)")));
  EXPECT_EQ(windows.last(), QStringLiteral("Show_Wait(Upgrading database to version 176, Please wait...)"));
  // The empty event log of a new database is copied under its progress window.
  const qsizetype copy = windows.indexOf(QStringLiteral("Show_Progress(Μετατροπή δεδομένων1, Περιμένετε..., 0)"));
  ASSERT_GE(copy, 0);
  EXPECT_EQ(windows.value(copy + 1), QStringLiteral("Close_Progress(0)"));

  Tdm1& again = start(setup);
  EXPECT_EQ(again.Start_Result(), TDb_Start_Result::Connected);
  EXPECT_EQ(again.Start_Version(), 176);
  EXPECT_EQ(boxes.fake.messages().size(), 1);
}

// A failing step closes its wait window before the failure is shown.
TEST_F(DataModuleTest, AFailingUpgradeStepClosesItsWaitWindow) {
  Tdm1::TSetup setup = Tdm1::Default_Setup();
  setup.Program_Folder = programFolder();
  setup.Data_Folder = dataFolder();
  setup.Embedded = true;
  setup.Forced_Writes = false;
  start(setup);
  // Step 84 makes tables that a current database has already.
  ASSERT_TRUE(module->Exec_In_Trans(QStringLiteral("update INT_VARS set VAR_VALUE = 84 where VAR_NAME = 'DB_VER'")));
  module.reset();
  boxes.fake.clear();

  Tdm1& dm = start(setup);
  EXPECT_EQ(dm.Start_Result(), TDb_Start_Result::Upgrade_Failed);
  const QStringList calls = boxes.fake.calls();
  ASSERT_GE(calls.size(), 3) << calls.join("\n").toStdString();
  EXPECT_EQ(calls[0], QStringLiteral("Show_Wait(Upgrading database to version 85, Please wait...)"));
  EXPECT_EQ(calls[1], QStringLiteral("Close_Wait()"));
  EXPECT_EQ(boxes.fake.messages().last(), QStringLiteral("ERROR|FAILURE: Upgrade of database to version 85|16"));
  EXPECT_EQ(boxes.fake.count(QStringLiteral("Show_Wait")), 1);
}

TEST_F(DataModuleTest, AMissingVersionRowIsVersionZero) {
  start();
  ASSERT_TRUE(module->Exec_In_Trans(QStringLiteral("delete from INT_VARS")));
  Tdm1& again = start();
  EXPECT_EQ(again.Start_Result(), TDb_Start_Result::Connected);
  EXPECT_EQ(again.Start_Version(), 0);
}

// An upgrade that fails leaves a schema the program does not know: it starts as a
// program without a database rather than run on it.
TEST_F(DataModuleTest, AFailedUpgradeIsAFailedStart) {
  upgrade_result = false;
  Tdm1& dm = start();
  EXPECT_EQ(dm.Start_Result(), TDb_Start_Result::Upgrade_Failed);
  EXPECT_FALSE(DB_INIT);
  EXPECT_FALSE(dm.Database1().isAttached());
  bool ok = true;
  EXPECT_EQ(show(dm.QFind(QStringLiteral("select count(*) from T_ROOMS"), {}, false, false, &ok)), "null");
  EXPECT_FALSE(ok);
  TDb_Connection connection;
  EXPECT_FALSE(dm.New_Connection(connection));
  // Nothing follows the closed connection.
  dm.Restore_Connection_Tick();
  EXPECT_FALSE(DB_INIT);
}

TEST_F(DataModuleTest, ANewDatabaseWhoseSchemaFailsIsRemovedAgain) {
  Tdm1::TSetup setup = testSetup();
  setup.Create_Schema = [](FbAttachment& attachment) {
    return runScript(attachment, {QStringLiteral("create table T (A integer)"), QStringLiteral("not sql at all")});
  };
  Tdm1& dm = start(setup);
  EXPECT_EQ(dm.Start_Result(), TDb_Start_Result::No_Connection);
  EXPECT_FALSE(DB_INIT);
  EXPECT_FALSE(QFileInfo::exists(databaseFile()));
  ASSERT_EQ(boxes.fake.messages().size(), 1);
  EXPECT_TRUE(boxes.fake.messages()[0].startsWith(QStringLiteral("ERROR|Error while opening data\r\r")))
      << boxes.fake.messages()[0].toStdString();
}

TEST_F(DataModuleTest, AFileThatIsNoDatabaseShowsTheCodesOfTheError) {
  {
    QFile file(databaseFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(16384, 'x'));
  }
  Tdm1& dm = start();
  EXPECT_EQ(dm.Start_Result(), TDb_Start_Result::No_Connection);
  EXPECT_FALSE(DB_INIT);
  EXPECT_EQ(schemas_made, 0);
  EXPECT_EQ(upgrades_run, 0);
  ASSERT_EQ(boxes.fake.messages().size(), 1);
  // "(<SQL code>): <its text>" CR "(<error code>): <the engine's text>"
  const QStringList lines = boxes.fake.messages()[0].section(QLatin1Char('|'), 1, -2).split(QLatin1Char('\r'));
  EXPECT_TRUE(boxes.fake.messages()[0].startsWith(QStringLiteral("DATABASE ERROR|(")));
  ASSERT_EQ(lines.size(), 2) << boxes.fake.messages()[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("(3355"))) << lines[1].toStdString();
  EXPECT_TRUE(QFileInfo::exists(databaseFile()));  // never replaced by a new one
  EXPECT_TRUE(readErrorLog().contains(QStringLiteral("Sender.Name = Database1")));
}

// The main connection is killed from outside (as a server's administrator would), the next
// statement meets the loss, and the restore loop makes the connection again.
TEST_F(DataModuleTest, ALostConnectionIsNoticedAndRestored) {
  Tdm1& dm = start();
  fillRooms(dm);
  const QVariant id = dm.QFind(QStringLiteral("select current_connection from RDB$DATABASE"));
  ASSERT_TRUE(id.isValid());
  {
    FbAttachment killer;
    ASSERT_TRUE(killer.attach(embeddedParamsOf(databaseFile())));
    ASSERT_TRUE(runScript(killer, {QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = %1")
                                       .arg(id.toLongLong())}));
  }
  const qint64 log_before = QFileInfo(errorLog()).size();
  bool ok = true;
  EXPECT_EQ(show(dm.QFind(QStringLiteral("select count(*) from T_ROOMS"), {}, false, false, &ok)), "null");
  EXPECT_FALSE(ok);
  EXPECT_FALSE(DB_INIT);
  EXPECT_TRUE(dm.Last_Sql_Error().isLostConnection());
  EXPECT_GT(QFileInfo(errorLog()).size(), log_before);  // the loss is logged
  // A series begun meanwhile does nothing and shows nothing.
  dm.Prepare_Exec_In_Trans();
  EXPECT_FALSE(dm.Exec_In_Trans(QStringLiteral("delete from T_ROOMS"), {}, true));
  dm.Finalize_Exec_In_Trans(true);
  EXPECT_TRUE(boxes.fake.messages().isEmpty());

  const qint64 log_lost = QFileInfo(errorLog()).size();
  dm.Restore_Connection_Tick();
  EXPECT_TRUE(DB_INIT);
  EXPECT_EQ(debug_log.fake.lines(),
            QStringList({"-1|1|Database1LostConnect", "-1|0|Database1AfterRestoreConnect"}));
  EXPECT_EQ(show(dm.QFind(QStringLiteral("select count(*) from T_ROOMS"))), "5");
  EXPECT_EQ(QFileInfo(errorLog()).size(), log_lost);  // the restore's own errors are not logged
  // Nothing more to do once restored.
  dm.Restore_Connection_Tick();
  EXPECT_EQ(debug_log.fake.lines().size(), 2);
}

// The loss met by another connection (a worker's) clears DB_INIT too; the restore loop
// finds the main connection alive and raises it again without reconnecting.
TEST_F(DataModuleTest, ALossOfAnotherConnectionOnlyPausesTheModule) {
  Tdm1& dm = start();
  TDb_Connection worker;
  ASSERT_TRUE(dm.New_Connection(worker));
  const int64_t worker_id = [&] {
    EXPECT_TRUE(worker.Transaction->start());
    FbStatement id(*worker.Database);
    EXPECT_TRUE(id.prepare(*worker.Transaction, QStringLiteral("select current_connection from RDB$DATABASE")));
    EXPECT_TRUE(id.execute(*worker.Transaction));
    worker.Transaction->commit();
    return id.row().value(0).toInt64();
  }();
  ASSERT_TRUE(dm.Exec_In_Trans(QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = ?"), {worker_id}));
  EXPECT_FALSE(worker.Transaction->start());
  EXPECT_FALSE(DB_INIT);
  dm.Restore_Connection_Tick();
  EXPECT_TRUE(DB_INIT);
  EXPECT_TRUE(debug_log.fake.lines().isEmpty());
}

// With an event loop the module's own timer follows the loss.
TEST_F(DataModuleTest, TheTimerRestoresTheConnection) {
  int argc = 1;
  char name[] = "database_tests";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  Tdm1& dm = start();
  const QVariant id = dm.QFind(QStringLiteral("select current_connection from RDB$DATABASE"));
  {
    FbAttachment killer;
    ASSERT_TRUE(killer.attach(embeddedParamsOf(databaseFile())));
    ASSERT_TRUE(runScript(killer, {QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = %1")
                                       .arg(id.toLongLong())}));
  }
  dm.QFind(QStringLiteral("select 1 from RDB$DATABASE"));
  ASSERT_FALSE(DB_INIT);
  QDeadlineTimer deadline(10000);
  while (!DB_INIT && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_TRUE(DB_INIT);
  EXPECT_EQ(show(dm.QFind(QStringLiteral("select 1 from RDB$DATABASE"))), "1");
  module.reset();  // before the application goes
}

TEST_F(DataModuleTest, WorkerConnectionsAreTheirOwn) {
  Tdm1& dm = start();
  fillRooms(dm);
  TDb_Connection connection;
  std::thread worker([&] { EXPECT_TRUE(dm.New_Connection(connection)); });
  worker.join();
  ASSERT_TRUE(connection.Database && connection.Transaction);
  EXPECT_FALSE(connection.Transaction->isActive());
  EXPECT_EQ(connection.Transaction->options().isolation, FbTransactionOptions::Isolation::ReadCommitted);
  EXPECT_FALSE(connection.Transaction->options().wait);
  ASSERT_TRUE(connection.Transaction->start());
  FbStatement count(*connection.Database);
  ASSERT_TRUE(count.prepare(*connection.Transaction, QStringLiteral("select count(*) from T_ROOMS")));
  ASSERT_TRUE(count.execute(*connection.Transaction));
  EXPECT_EQ(count.row().value(0).toInt(), 5);
  connection.Transaction->commit();

  DB_INIT = false;
  TDb_Connection refused;
  EXPECT_FALSE(dm.New_Connection(refused));
  EXPECT_FALSE(refused.Database);
  DB_INIT = true;
  // A connection that cannot be made: its database file is gone.
  module->Database1().detach();
  QFile::remove(databaseFile());
  EXPECT_FALSE(dm.New_Connection(refused));
  EXPECT_FALSE(refused.Database || refused.Transaction);
  EXPECT_EQ(debug_log.fake.lines(), QStringList({"-1|1|ΛΑΘΟΣ κατά τη δημιουργία σύνδεσης με ΒΔ."}));
}

TEST_F(DataModuleTest, InstallationSettingsComeFromDatabaseIni) {
  const TDb_Install_Settings defaults = TDb_Install_Settings::Load(programFolder());
  EXPECT_EQ(defaults.Admin_Password, QStringLiteral("quillbrow"));
  EXPECT_EQ(defaults.Db_User_Password, QStringLiteral("k5820417693"));
  {
    QFile ini(programFolder() + QStringLiteral("database.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Database]\nAdminPassword=s3cret\n");
  }
  const TDb_Install_Settings read = TDb_Install_Settings::Load(programFolder());
  EXPECT_EQ(read.Admin_Password, QStringLiteral("s3cret"));
  EXPECT_EQ(read.Db_User_Password, QStringLiteral("k5820417693"));

  EXPECT_FALSE(Tdm1::Is_Embedded_Installation(programFolder()));
  QDir(programFolder()).mkpath(QStringLiteral("firebird"));
  QFile(programFolder() + QStringLiteral("firebird/firebird.conf")).open(QIODevice::WriteOnly);
  EXPECT_TRUE(Tdm1::Is_Embedded_Installation(programFolder()));
}

// --- server mode, against a server of the test's own

class DataModuleServerTest : public DataModuleTest {
 protected:
  void SetUp() override {
    DataModuleTest::SetUp();
    if (testkit::FbTestServer::serverBinary().isEmpty())
      GTEST_SKIP() << "the Firebird server (package firebird3.0-server) is not installed";
    QString why;
    ASSERT_TRUE(server.start(&why)) << why.toStdString();
  }

  Tdm1::TSetup serverSetup() {
    Tdm1::TSetup setup = testSetup();
    setup.Embedded = false;
    setup.Server_Name = server.host();
    setup.Data_Folder = server.dataFolder() + QLatin1Char('/');
    setup.Install.Admin_Password = server.sysdbaPassword();
    return setup;
  }

  // Every text the module wrote or showed anywhere.
  QString everythingShown() const {
    return readErrorLog() + boxes.fake.messages().join(QLatin1Char('\n')) +
           debug_log.fake.lines().join(QLatin1Char('\n'));
  }

  testkit::FbTestServer server;
};

TEST_F(DataModuleServerTest, ConnectsThroughTheServerAndFollowsItsLoss) {
  Tdm1& dm = start(serverSetup());
  ASSERT_EQ(dm.Start_Result(), TDb_Start_Result::Connected) << boxes.fake.messages().join("\n").toStdString();
  EXPECT_EQ(dm.Database_Name(), server.host() + QLatin1Char(':') + server.dataFolder() + QStringLiteral("/data.fdb"));
  EXPECT_EQ(dm.Database_Name_For(QStringLiteral("/x/a.fdb")), server.host() + QStringLiteral(":/x/a.fdb"));
  EXPECT_EQ(show(dm.QFind(QStringLiteral("select MON$REMOTE_PROTOCOL from MON$ATTACHMENTS "
                                          "where MON$ATTACHMENT_ID = current_connection"))),
            "'TCPv4'");
  // The user of outside readers: made once, found afterwards.
  EXPECT_FALSE(dm.Ensure_Db_User());
  EXPECT_TRUE(dm.Ensure_Db_User());

  server.kill();
  bool ok = true;
  dm.QFind(QStringLiteral("select 1 from RDB$DATABASE"), {}, false, false, &ok);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(DB_INIT);
  // While the server is away, each attempt fails and the module waits for the next.
  dm.Restore_Connection_Tick();
  dm.Restore_Connection_Tick();
  EXPECT_FALSE(DB_INIT);
  EXPECT_EQ(debug_log.fake.lines(),
            QStringList({"-1|1|Database1LostConnect", "-1|0|ErrorRestoreConnect laWaitRestore",
                         "-1|0|ErrorRestoreConnect laWaitRestore"}));
  EXPECT_FALSE(everythingShown().contains(server.sysdbaPassword()));
}

TEST_F(DataModuleServerTest, TheServersServicesTakeTheAdministratorsLogin) {
  Tdm1& dm = start(serverSetup());
  ASSERT_EQ(dm.Start_Result(), TDb_Start_Result::Connected) << boxes.fake.messages().join("\n").toStdString();
  auto attaches = [this](const TDb_Admin_Login& login) {
    FbServiceParams params;
    params.server = server.host();
    params.user = login.User;
    params.password = login.Password;
    FbService service;
    return service.attach(params);
  };
  // The backup window reaches the server's services with it; without it the server refuses.
  EXPECT_TRUE(attaches(Db_Admin_Login(dm.Is_Embedded(), dm.Setup().Install)));
  EXPECT_FALSE(attaches(TDb_Admin_Login{}));
  // The embedded engine is handed no password at all.
  EXPECT_TRUE(Db_Admin_Login(true, dm.Setup().Install).Password.isEmpty());
}

TEST_F(DataModuleServerTest, AServerThatRefusesShowsThePathAndNoPassword) {
  Tdm1::TSetup setup = serverSetup();
  setup.Install.Admin_Password = QStringLiteral("Wrong-Pa55word");
  Tdm1& dm = start(setup);
  EXPECT_EQ(dm.Start_Result(), TDb_Start_Result::No_Connection);
  EXPECT_FALSE(DB_INIT);
  ASSERT_EQ(boxes.fake.messages().size(), 1);
  EXPECT_FALSE(everythingShown().contains(QStringLiteral("Wrong-Pa55word")));
  EXPECT_TRUE(readErrorLog().contains(QStringLiteral("Sender.Name = Database1")));

  // Nobody listens: the message names the database and what may be wrong.
  boxes.fake.clear();
  server.stop();
  Tdm1& none = start(serverSetup());
  EXPECT_EQ(none.Start_Result(), TDb_Start_Result::No_Connection);
  ASSERT_EQ(boxes.fake.messages().size(), 1);
  const QString expected = QStringLiteral("DATABASE ERROR|Failed to connect to database.\rFile \r") +
                           server.dataFolder() +
                           QStringLiteral("/data.fdb\rdoes not exist or the firebird server is not installed properly.\r"
                                          "------------------------------------------\r");
  EXPECT_EQ(boxes.fake.messages()[0].left(expected.size()).toStdString(), expected.toStdString());
}

}  // namespace
}  // namespace zento::test
