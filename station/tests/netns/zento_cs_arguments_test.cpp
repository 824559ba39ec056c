// The command line of the real ZENTO_CS program: --help and --version print and end
// without starting anything, and a data-folder argument that names no folder is told of
// on the error output while the station starts in its default data folder.
#include "station/tests/zento_cs_process.h"

namespace zento {
namespace {

using namespace zento::test;

constexpr int Info_Timeout_Ms = 10000;

class ZentoCsArgumentsTest : public ZentoCsProcessFixture {};

TEST_F(ZentoCsArgumentsTest, HelpAndVersionPrintAndEndWithoutStartingAnything) {
  const QString data = folder("data");
  ASSERT_TRUE(QDir().mkpath(data));
  struct Case {
    QStringList arguments;
    const char* printed;
  };
  const Case cases[] = {
      {{QStringLiteral("--help")}, "Usage: ZENTO_CS [DATA_FOLDER]"},
      {{QStringLiteral("--version")}, "ZENTO CS " ZENTO_VERSION_TEXT "\n"},
      {{data, QStringLiteral("--version")}, "ZENTO CS " ZENTO_VERSION_TEXT "\n"},
      {{data, QStringLiteral("--help")}, "--version    shows the program's version and ends"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    QProcess* process = start(c.arguments);
    ASSERT_TRUE(process->waitForFinished(Info_Timeout_Ms)) << "it went on starting";
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 0);
    EXPECT_TRUE(process->readAllStandardOutput().contains(c.printed));
    // Nothing of the program's own start on the error output (the test build's sanitizers
    // may add their summary).
    const QByteArray said = process->readAllStandardError();
    EXPECT_FALSE(said.contains("ZENTO CS:")) << said.toStdString();
    // No lock, no one-instance socket, no database, no log of a start.
    EXPECT_TRUE(QDir(folder("locks")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_EQ(socketStamp().first, ino_t{0});
    EXPECT_TRUE(QDir(data).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_EQ(QDir(folder("program")).entryList(QDir::Files | QDir::Hidden), QStringList());
  }
}

TEST_F(ZentoCsArgumentsTest, ADataFolderArgumentThatIsNoFolderIsNamedAndTheDefaultFolderServes) {
  // The program's folder is the default data folder; it holds a database at the current
  // version.
  const QString program = folder("program") + QLatin1Char('/');
  ASSERT_TRUE(QFile::copy(testkit::TempDatabase::templatePath(), program + QStringLiteral("data.fdb")));
  QFile::setPermissions(program + QStringLiteral("data.fdb"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QFile plain(folder("plain-file"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  for (const QString& argument : {folder("missing"), folder("plain-file")}) {
    SCOPED_TRACE(argument.toStdString());
    QProcess* process = start({argument});
    QByteArray said;
    const QByteArray warning = QStringLiteral("ZENTO CS: the data folder argument \"%1\" is not a folder; "
                                              "the data folder stays %2")
                                   .arg(argument, program)
                                   .toLocal8Bit();
    EXPECT_TRUE(waitForErrorLine(process, warning.constData(), said, Start_Timeout_Ms)) << said.toStdString();
    ASSERT_TRUE(waitUntilListening(process)) << process->readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(program + QStringLiteral("ZENTO_CS.lock")));
    expectCleanEndBy(process, SIGTERM);
    EXPECT_FALSE(QFileInfo::exists(folder("missing"))) << "nothing is made under the refused name";
  }
}

}  // namespace
}  // namespace zento
