// The real ZENTO_CS program and its database: a first start in an empty data folder makes
// "data.fdb" at the current version, the next start of it upgrades nothing, and a start on
// a file that is no database ends with an error and leaves the file alone.
#include "station/tests/zento_cs_process.h"

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "database/schema_upgrade.h"

#include <sys/stat.h>

namespace zento {
namespace {

using namespace zento::test;

const char Upgrade_Line[] = "Database upgraded to version ";

class StationStartTest : public ZentoCsProcessFixture {
 protected:
  QString dataFolder() {
    const QString data = folder("data");
    EXPECT_TRUE(QDir().mkpath(data));
    return data;
  }
  QString databaseFile() const { return folder("data") + QStringLiteral("/data.fdb"); }

  // A start that goes through: the stop signal is taken up once the start is complete, so
  // it ends cleanly after the database work. Gives the program's error output.
  QByteArray runAndStop(const QStringList& arguments) {
    QProcess* station = start(arguments);
    EXPECT_TRUE(waitUntilListening(station)) << station->readAllStandardError().toStdString();
    EXPECT_TRUE(testkit::Signal_Process(*station, SIGTERM)) << "the program is not running";
    EXPECT_TRUE(station->waitForFinished(Database_Start_Timeout_Ms)) << "still running after the signal";
    const QByteArray errors = station->readAllStandardError();
    EXPECT_EQ(station->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(station->exitCode(), 0) << errors.toStdString();
    return errors;
  }

  // DB_VER of the data folder's database, read after the program has ended; -1 when none.
  int storedVersion() {
    FbAttachment attachment;
    FbConnectParams params;
    params.database = databaseFile();
    if (!attachment.attach(params)) {
      ADD_FAILURE() << attachment.lastError().message().toStdString();
      return -1;
    }
    FbTransaction transaction(attachment, FbTransactionOptions::readOnlyCommitted());
    FbStatement statement(attachment);
    if (!transaction.start() ||
        !statement.prepare(transaction, QStringLiteral("select VAR_VALUE from INT_VARS where VAR_NAME = 'DB_VER'")) ||
        !statement.execute(transaction) || !statement.hasRow()) {
      ADD_FAILURE() << statement.lastError().message().toStdString();
      return -1;
    }
    transaction.commit();
    return statement.row().value(0).toInt();
  }
};

TEST_F(StationStartTest, AFirstStartMakesTheDatabaseAndTheNextUpgradesNothing) {
  const QStringList arguments{dataFolder()};
  const QByteArray first = runAndStop(arguments);
  EXPECT_TRUE(first.contains(Upgrade_Line + QByteArray::number(Schema_Version_Current))) << first.toStdString();
  ASSERT_TRUE(QFile::exists(databaseFile())) << first.toStdString();
  EXPECT_FALSE(QFile::exists(folder("program") + QStringLiteral("/data.fdb")));
  EXPECT_EQ(storedVersion(), Schema_Version_Current);
  // The database (the guests' secrets) and both locks are the user's alone, in a data
  // folder of the user's own.
  const QStringList computer_locks = QDir(folder("locks")).entryList({QStringLiteral("*.lock")}, QDir::Files);
  ASSERT_EQ(computer_locks.size(), 1);
  for (const QString& made : {databaseFile(), folder("data") + QStringLiteral("/ZENTO_CS.lock"),
                              folder("locks") + u'/' + computer_locks.first()}) {
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(made).constData(), &info), 0) << made.toStdString();
    EXPECT_EQ(info.st_mode & 07777, 0600u) << made.toStdString();
  }

  const QByteArray second = runAndStop(arguments);
  EXPECT_FALSE(second.contains(Upgrade_Line)) << second.toStdString();
  EXPECT_FALSE(second.contains("ERROR")) << second.toStdString();
  EXPECT_EQ(storedVersion(), Schema_Version_Current);
}

TEST_F(StationStartTest, ABrokenDatabaseEndsTheStartWithAMessageAndStaysAsItWas) {
  const QStringList arguments{dataFolder()};
  const QByteArray garbage("this is no database\n", 20);
  QFile file(databaseFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(garbage.repeated(500));
  file.close();

  QProcess* station = start(arguments);
  ASSERT_TRUE(station->waitForFinished(Database_Start_Timeout_Ms)) << "the failed start kept running";
  const QByteArray errors = station->readAllStandardError();
  EXPECT_EQ(station->exitStatus(), QProcess::NormalExit);
  EXPECT_NE(station->exitCode(), 0) << errors.toStdString();
  EXPECT_TRUE(errors.contains("DATABASE ERROR") || errors.contains("Failed to connect to database"))
      << errors.toStdString();
  EXPECT_TRUE(errors.contains("The database could not be opened")) << errors.toStdString();

  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), garbage.repeated(500)) << "the broken file was changed";
}

}  // namespace
}  // namespace zento
