// The upgrade pass: a new database from the baseline to the current version, a pass over
// an up-to-date database that runs nothing, a database one step behind, failing steps that
// leave the version before them (and the next pass that resumes there), versions no step
// knows, the secret columns of an earlier program, and the reader user on a real server.

#include "database/tests/schema_expected.h"
#include "database/tests/schema_test_support.h"

#include "core/events/language.h"
#include "core/guests/pin_hash.h"
#include "database/db_reader_user.h"
#include "testkit/fb_test_server.h"

using namespace zento;
using zento::test::text;

namespace {

class SchemaUpgradeTest : public test::SchemaTest {
 protected:
  void SetUp() override { Set_Language(LANG_ENGLISH); }

  QStringList userRelations() {
    return rows(QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0 order by 1"));
  }
  bool relationExists(const char* name) {
    return !value(QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = ?"), {name}).isNull();
  }
};

TEST_F(SchemaUpgradeTest, ANewDatabaseReachesTheCurrentVersionAndASecondPassRunsNothing) {
  openBaseline();
  ASSERT_EQ(version(), Schema_Version_Baseline);
  QStringList windows;
  int openWindows = 0;
  QStringList progress;
  upgradeOptions.observer.waitStarted = [&](const QString& text, const QString& caption) {
    windows << text + QLatin1Char('/') + caption;
    ++openWindows;
  };
  upgradeOptions.observer.waitEnded = [&] { --openWindows; };
  upgradeOptions.observer.progressStarted = [&](const QString& text, const QString&, int range) {
    progress << QStringLiteral("%1 %2").arg(text).arg(range);
  };
  upgradeOptions.observer.progressEnded = [&] { progress << QStringLiteral("end"); };

  const SchemaUpgradeResult result = upgrade();
  ASSERT_EQ(result.outcome, SchemaUpgradeOutcome::Upgraded) << "step " << result.failedStep << ": "
                                                            << text(result.error);
  EXPECT_EQ(result.startVersion, Schema_Version_Baseline);
  EXPECT_EQ(result.reachedVersion, Schema_Version_Current);
  EXPECT_EQ(result.stepsRun, 169);  // 5 .. 174, with step 22 going on to 24
  EXPECT_EQ(version(), Schema_Version_Current);
  EXPECT_TRUE(result.moved());
  EXPECT_EQ(result.doneText(), QStringLiteral("Database upgraded to version 175"));
  EXPECT_EQ(SchemaUpgradeResult::upgradeCaption(), QStringLiteral("UPGRADE"));

  EXPECT_EQ(openWindows, 0);
  EXPECT_TRUE(windows.contains(QStringLiteral("Δημιουργία ευρετηρίου/Αναβάθμιση")));
  EXPECT_FALSE(windows.contains(QStringLiteral("Upgrading database to version 38/Please wait...")));
  EXPECT_TRUE(windows.contains(QStringLiteral("Upgrading database to version 39/Please wait...")));
  EXPECT_EQ(windows.last(), QStringLiteral("Upgrading database to version 175/Please wait..."));
  // An empty event log is copied without a row; a hotel without rooms has nothing to repack.
  EXPECT_EQ(test::RowTexts(progress), test::RowTexts({QStringLiteral("Μετατροπή δεδομένων1 0"), QStringLiteral("end")}));

  // The tables and views are exactly those of the list: nothing of earlier versions is left.
  QStringList expected;
  for (const test::ExpectedTable& table : test::expectedTables()) expected << table.name;
  for (const test::ExpectedTable& view : test::expectedViews()) expected << view.name;
  expected.sort();
  EXPECT_EQ(test::RowTexts(userRelations()), test::RowTexts(expected));

  const SchemaUpgradeResult again = upgrade();
  EXPECT_EQ(again.outcome, SchemaUpgradeOutcome::UpToDate);
  EXPECT_EQ(again.startVersion, Schema_Version_Current);
  EXPECT_EQ(again.statementsRun, 0);
  EXPECT_EQ(again.stepsRun, 0);
  EXPECT_FALSE(again.moved());
}

TEST_F(SchemaUpgradeTest, AtVersion172OnlyTheLastThreeStepsRun) {
  openBaseline();
  upgradeTo(172);
  ASSERT_EQ(intValue(QStringLiteral("select count(*) from ENERGEIES")), 36);

  const SchemaUpgradeResult result = upgrade();
  EXPECT_EQ(result.outcome, SchemaUpgradeOutcome::Upgraded);
  EXPECT_EQ(result.startVersion, 172);
  EXPECT_EQ(result.stepsRun, 3);
  // The row and the version; the rooms view, the reader's three grants and the version;
  // the three rights of the e-mail groups and the version.
  EXPECT_EQ(result.statementsRun, 2 + 5 + 4);
  EXPECT_EQ(result.doneText(), QStringLiteral("Database upgraded to version 175"));
  EXPECT_EQ(table(QStringLiteral("select WIN_AA, NAME, UK_NAME from ENERGEIES where COMMAND_ID = 41")),
            test::RowTexts{QStringLiteral("1|Διαγραφή κλειδιών|Erase keys")});
  EXPECT_EQ(table(QStringLiteral("select WIN_AA, COMMAND_ID, UK_NAME from ENERGEIES where COMMAND_ID in (38, 39, 40) "
                                 "order by COMMAND_ID")),
            (test::RowTexts{QStringLiteral("4|38|Edit email groups"), QStringLiteral("4|39|Insert email groups"),
                            QStringLiteral("4|40|Erase email groups")}));
  EXPECT_EQ(intValue(QStringLiteral("select count(*) from ENERGEIES")), 40);
}

TEST_F(SchemaUpgradeTest, AFailingStepLeavesTheVersionBeforeItAndTheNextPassResumesThere) {
  openBaseline();
  upgradeTo(59);
  run(QStringLiteral("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ROOM_AA) values (1, 1, 1)"));
  // Step 60 fills the new PMS_AA of every customer: the database refuses that change.
  run(QStringLiteral("create exception REFUSED 'refused'"));
  run(QStringLiteral("create trigger REFUSE_CHANGES for ARRIVAL_CUSTS before update as begin exception REFUSED; end"));

  const SchemaUpgradeResult failed = upgrade();
  EXPECT_EQ(failed.outcome, SchemaUpgradeOutcome::Failed);
  EXPECT_EQ(failed.startVersion, 59);
  EXPECT_EQ(failed.stepsRun, 1);
  EXPECT_EQ(failed.reachedVersion, 60);
  EXPECT_EQ(failed.failedStep, 60);
  EXPECT_EQ(failed.failedTarget, 61);
  EXPECT_TRUE(failed.error.hasCode(fb_code::Except)) << text(failed.error);
  EXPECT_EQ(failed.failureText(), QStringLiteral("FAILURE: Upgrade of database to version 61"));
  EXPECT_EQ(SchemaUpgradeResult::failureCaption(), QStringLiteral("ERROR"));
  EXPECT_TRUE(failed.moved());  // step 59 went through
  EXPECT_EQ(version(), 60);

  run(QStringLiteral("drop trigger REFUSE_CHANGES"));
  const SchemaUpgradeResult resumed = upgrade();
  EXPECT_EQ(resumed.outcome, SchemaUpgradeOutcome::Upgraded) << text(resumed.error);
  EXPECT_EQ(resumed.startVersion, 60);
  EXPECT_EQ(version(), Schema_Version_Current);
  EXPECT_EQ(intValue(QStringLiteral("select PMS_AA from ARRIVAL_CUSTS where AA = 1")), 0);
}

TEST_F(SchemaUpgradeTest, AStepIsUndoneWholeWhenOneOfItsStatementsFails) {
  openBaseline();
  upgradeTo(84);
  // Step 84 makes four tables with their keys, generators and triggers; its fifth
  // statement meets a table that is in the way.
  run(QStringLiteral("create table WINDOWS (X integer)"));

  const SchemaUpgradeResult failed = upgrade();
  EXPECT_EQ(failed.outcome, SchemaUpgradeOutcome::Failed);
  EXPECT_EQ(failed.failedStep, 84);
  EXPECT_EQ(failed.stepsRun, 0);
  EXPECT_FALSE(failed.moved());
  EXPECT_EQ(version(), 84);
  EXPECT_FALSE(relationExists("USERS"));
  EXPECT_FALSE(relationExists("SESSIONS"));

  run(QStringLiteral("drop table WINDOWS"));
  upgradeTo(Schema_Version_Current);
  EXPECT_EQ(intValue(QStringLiteral("select count(*) from WINDOWS")), 11);
}

TEST_F(SchemaUpgradeTest, AnOldLogIndexThatIsNotThereNeedsNoDrop) {
  openBaseline();
  upgradeTo(157);
  run(QStringLiteral("drop index IDX_NEW_LOG_HMERAS"));
  const SchemaUpgradeResult result = upgrade(158);
  EXPECT_EQ(result.outcome, SchemaUpgradeOutcome::Upgraded) << text(result.error);
  EXPECT_EQ(result.statementsRun, 2);  // the look at the indexes and the version
  EXPECT_EQ(version(), 158);
}

TEST_F(SchemaUpgradeTest, VersionsNoStepKnowsAreLeftAlone) {
  openTemplate();
  struct Case {
    const char* change;
    SchemaUpgradeOutcome outcome;
    int32_t version;
  };
  const Case cases[] = {
      {"delete from INT_VARS where VAR_NAME = 'DB_VER'", SchemaUpgradeOutcome::TooOld, 0},
      {"update or insert into INT_VARS (VAR_NAME, VAR_VALUE) values ('DB_VER', null)", SchemaUpgradeOutcome::TooOld, 0},
      {"update INT_VARS set VAR_VALUE = 4 where VAR_NAME = 'DB_VER'", SchemaUpgradeOutcome::TooOld, 4},
      {"update INT_VARS set VAR_VALUE = 176 where VAR_NAME = 'DB_VER'", SchemaUpgradeOutcome::TooNew, 176},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    run(QString::fromLatin1(c.change));
    const SchemaUpgradeResult result = upgrade();
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.startVersion, c.version);
    EXPECT_EQ(result.reachedVersion, c.version);
    EXPECT_EQ(result.statementsRun, 0);
    EXPECT_TRUE(result.ok());
  }
  EXPECT_EQ(version(), 176);
}

TEST_F(SchemaUpgradeTest, NarrowColumnsOfAnEarlierProgramAreWidenedOnce) {
  openTemplate();
  // As an earlier program left them: room for a password or PIN in clear only, and text
  // settings of 50 characters.
  run(QStringLiteral("alter table USERS drop PSWD"));
  run(QStringLiteral("alter table USERS add PSWD D_VCHAR10"));
  run(QStringLiteral("alter table TERM_PIN drop PIN"));
  run(QStringLiteral("alter table TERM_PIN add PIN D_VCHAR10"));
  run(QStringLiteral("alter table STR_VARS drop VAR_VALUE"));
  run(QStringLiteral("alter table STR_VARS add VAR_VALUE D_VCHAR50"));
  run(QStringLiteral("update or insert into STR_VARS (VAR_NAME, VAR_VALUE) values ('SMTP_SEND', 'Ξενοδοχείο') "
                     "matching (VAR_NAME)"));

  const SchemaUpgradeResult result = upgrade();
  EXPECT_EQ(result.outcome, SchemaUpgradeOutcome::UpToDate) << text(result.error);
  EXPECT_EQ(result.statementsRun, 3);
  const QString hash = Make_Secret_Hash(QStringLiteral("s3cret-pw"));
  run(QStringLiteral("update USERS set PSWD = ? where AA = -1"), {hash});
  run(QStringLiteral("insert into TERM_PIN (CL_MAC, PIN) values ('00-1A-2B-3C-4D-5E', ?)"), {hash});
  EXPECT_EQ(value(QStringLiteral("select PIN from TERM_PIN")).toString(), hash);
  const QString server = QString(80, u'σ');
  run(QStringLiteral("insert into STR_VARS (VAR_NAME, VAR_VALUE) values ('SMTP_SRV', ?)"), {server});
  EXPECT_EQ(value(QStringLiteral("select VAR_VALUE from STR_VARS where VAR_NAME = 'SMTP_SRV'")).toString(), server);
  EXPECT_EQ(value(QStringLiteral("select VAR_VALUE from STR_VARS where VAR_NAME = 'SMTP_SEND'")).toString(),
            QStringLiteral("Ξενοδοχείο"))
      << "a stored value stays";

  EXPECT_EQ(upgrade().statementsRun, 0);
}

class SchemaServerTest : public SchemaUpgradeTest {
 protected:
  void SetUp() override {
    SchemaUpgradeTest::SetUp();
    if (testkit::FbTestServer::serverBinary().isEmpty())
      GTEST_SKIP() << "the Firebird server (package firebird3.0-server) is not installed";
    QString why;
    ASSERT_TRUE(server.start(&why)) << why.toStdString();
    ASSERT_TRUE(QFile::copy(testkit::TempDatabase::templatePath(), server.dataFolder() + QStringLiteral("/data.fdb")));
    QFile::setPermissions(server.dataFolder() + QStringLiteral("/data.fdb"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(attachment.attach(server.connectParams(QStringLiteral("data.fdb")))) << text(attachment.lastError());
  }

  testkit::FbTestServer server;
};

TEST_F(SchemaServerTest, TheReaderUserIsMadeOnceAndSeesRoomStatesOnly) {
  const QString password = QString::fromLatin1(Db_Reader_Default_Password);
  upgradeOptions.ensureDbUser = [&] { return Ensure_Db_User(server.serviceParams(), password); };
  run(QStringLiteral("revoke select on ROOM_STATUS from ZOZAVUDID"));
  run(QStringLiteral("insert into ROOMS (ROOM_NAME, IS_RENTED) values (101, 1)"));

  // The user is new on this server: the grants are given again (ROOM_STATUS and the
  // workstations' three), with nothing else.
  const SchemaUpgradeResult first = upgrade();
  EXPECT_EQ(first.outcome, SchemaUpgradeOutcome::UpToDate);
  EXPECT_EQ(first.statementsRun, 4);
  EXPECT_FALSE(first.readerGrantError.isSet()) << text(first.readerGrantError);
  EXPECT_EQ(upgrade().statementsRun, 0);

  FbConnectParams reader = server.connectParams(QStringLiteral("data.fdb"));
  reader.user = QString::fromLatin1(Db_Reader_User);
  reader.password = password;
  FbAttachment outside;
  ASSERT_TRUE(outside.attach(reader)) << text(outside.lastError());
  FbTransaction transaction(outside, FbTransactionOptions::readOnlyCommitted());
  ASSERT_TRUE(transaction.start());
  FbStatement states(outside);
  ASSERT_TRUE(states.prepare(transaction, QStringLiteral("select ROOM_NAME, IS_RENTED from ROOM_STATUS")));
  ASSERT_TRUE(states.execute(transaction)) << text(states.lastError());
  EXPECT_EQ(states.row().value(0).toInt(), 101);
  FbStatement rooms(outside);
  EXPECT_FALSE(rooms.prepare(transaction, QStringLiteral("select CUSTOMER_NAME from ROOMS")) &&
               rooms.execute(transaction));
}

}  // namespace
