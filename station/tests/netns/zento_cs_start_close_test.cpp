// The real program's start in two stages and its orderly end: "destroy.log" tells the
// version, the start time and each shutdown step in order, and the event log holds the
// start with the short version and the end.
#include "station/tests/zento_cs_process.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>

#include "core/routines/file_version.h"
#include "platform/cp1253.h"
#include "testkit/process_signal.h"

namespace zento::test {
namespace {

class ZentoCsStartCloseTest : public ZentoCsOnTemplateFixture {};

TEST_F(ZentoCsStartCloseTest, AStopSignalEndsTheStationInOrderAndDestroyLogTellsEachStep) {
  QProcess* station = start(arguments_);
  ASSERT_TRUE(waitUntilListening(station)) << station->readAllStandardError().toStdString();
  // Stage two has run once the controller port answers.
  ASSERT_TRUE(processUntil(
      [] {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress(QHostAddress::LocalHost), 1200);
        return probe.waitForConnected(200);
      },
      Start_Timeout_Ms))
      << "the controller port never opened";
  expectCleanEndBy(station, SIGTERM);

  QFile file(folder("program") + QStringLiteral("/destroy.log"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no destroy.log in the program folder";
  const QStringList lines = Cp1253_Decode(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 2);
  // The program's version as the data module records it.
  FbValue version = Value(QStringLiteral("select first 1 DATA0 from NEW_LOG where GEGONOS = 11"), {});
  ASSERT_FALSE(version.isNull()) << "no start event";
  const QString short_version = version.toString();
  EXPECT_EQ(Value(QStringLiteral("select first 1 DATA1 from NEW_LOG where GEGONOS = 11"), {}).toString(), short_version);
  EXPECT_EQ(lines[0], QStringLiteral("Zento net Version: ") + short_version);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$")).match(lines[1]).hasMatch())
      << lines[1].toStdString();

  // Each step with its time; the USB encoder thread runs without a device, so its two
  // lines are there too.
  const QStringList steps = {QStringLiteral("FormDestroy begin ["),
                             QStringLiteral("  Πριν το Kill_All_Threads ["),
                             QStringLiteral("  Πριν τον τερματισμό του USB Thread ["),
                             QStringLiteral("  After USB Thread.Terminate ["),
                             QStringLiteral("  After USB Thread.waitFor ["),
                             QStringLiteral("  Πριν τον τερματισμό του SQL Thread ["),
                             QStringLiteral("  Πριν τον τερματισμό του dm1 ["),
                             QStringLiteral("  Μετά την αποδέσμευση του dm1 ["),
                             QStringLiteral("  Πριν την Real_Clear_Cool_ListBox1 ["),
                             QStringLiteral("  Πριν τα .Free ["),
                             QStringLiteral("  Πριν τα bmp.Free ["),
                             QStringLiteral("FormDestroy: end [")};
  ASSERT_EQ(lines.size(), 2 + steps.size()) << lines.join(u'\n').toStdString();
  const QRegularExpression stamp(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\]$"));
  for (int i = 0; i < steps.size(); ++i) {
    const QString& line = lines[2 + i];
    EXPECT_TRUE(line.startsWith(steps[i])) << line.toStdString();
    EXPECT_TRUE(stamp.match(line.mid(steps[i].size())).hasMatch()) << line.toStdString();
  }

  int ends = -1;
  ASSERT_TRUE(Run(QStringLiteral("select count(*) from NEW_LOG where GEGONOS = 12"), {}, &ends));
  EXPECT_EQ(ends, 1) << "the end is logged once";
}

TEST_F(ZentoCsStartCloseTest, AServerInstallationWhoseServerDoesNotAnswerEndsAfterThreeTries) {
  // No engine folder in the program folder: the database is the server's, on 127.0.0.1:3050,
  // where nothing listens inside the namespace.
  ASSERT_TRUE(QFile::remove(folder("program") + QStringLiteral("/firebird")));
  // The test's own pause between the tries (10 s in a hotel).
  environment_.insert(QStringLiteral("ZENTO_SERVER_RETRY_MS"), QStringLiteral("1000"));
  QProcess* station = start(arguments_);
  // Less than the two pauses of a hotel's check alone.
  ASSERT_TRUE(station->waitForFinished(15000)) << "the station kept running without its server";
  const QByteArray errors = station->readAllStandardError();
  EXPECT_NE(station->exitCode(), 0) << errors.toStdString();
  EXPECT_TRUE(errors.contains("does not answer on 127.0.0.1:3050")) << errors.toStdString();
  // Stage two never ran: the controller port was never opened.
  EXPECT_FALSE(errors.contains("Listening")) << errors.toStdString();
}

}  // namespace
}  // namespace zento::test
