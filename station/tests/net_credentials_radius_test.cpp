// A room's Internet credentials made and deleted as the room window makes them (the edit
// layer, the data module's AUTH_NET writes, the station's RADIUS notices) reach the RADIUS
// service itself (its daemon in this process, over the same database, on free loopback
// ports): radclient, as the hotel's gateway, is accepted with the printed pair and refused
// after the delete.
#include "authgate/tests/daemon_fixture.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "database/data_module.h"
#include "database/services/radius_notices.h"
#include "roomwindows/form_a_room_internet_logic.h"
#include "station/adapters/station_radius_notices.h"
#include "testkit/template_data_module.h"

namespace zento::radius::test {
namespace {

// SetUp() only prepares the ground. A test starts the daemon itself, after the ini that names
// station_'s database has been written.
class NetCredentialsRadiusTest : public DaemonTest {
 protected:
  void SetUp() override {
    DaemonTest::SetUp();
    // The skip returns from SetUp() before the station's database is started, and googletest then
    // leaves out the test body.
    if (QStandardPaths::findExecutable(QStringLiteral("radclient")).isEmpty())
      GTEST_SKIP() << "radclient (freeradius-utils) is not installed";
    QString why;
    ASSERT_TRUE(station_.start(&why)) << why.toStdString();
    // The service on the station's database, accounts of every room asked for (mode 2).
    QFile ini(iniPath());
    // Truncate drops any earlier content. The buffered text reaches the disk at the latest when
    // ini goes out of scope at the end of SetUp().
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(QStringLiteral("[DATA]\nPATH_FILENAME=%1\n[INTERNET]\nTYPE=2\n[SESSION]\nTIMEOUT=0\n"
                             "[IDLE_TIMEOUT]\nSECONDS=0\n[RADIUS]\nSECRET=%2\nBIND_ADDRESS=127.0.0.1\n")
                  .arg(station_.databasePath(), QString::fromStdString(Secret))
                  .toUtf8());
  }

  // radclient's answer to the pair.
  QString Radclient(const QString& user, const QString& password) {
    // The request runs in a child process, so its result is read from the printed text. A failed
    // start returns a sentence that Received() cannot match, and the check then fails with that
    // sentence as its message.
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // One try with a three second timeout lets radclient give up by itself well inside the 15
    // seconds allowed below.
    process.start(QStringLiteral("radclient"),
                  {QStringLiteral("-x"), QStringLiteral("-r"), QStringLiteral("1"), QStringLiteral("-t"),
                   QStringLiteral("3"), QStringLiteral("127.0.0.1:%1").arg(authPort()), QStringLiteral("auth"),
                   QString::fromStdString(Secret)});
    if (!process.waitForStarted(5000)) return QStringLiteral("radclient did not start");
    process.write(QStringLiteral("User-Name = \"%1\", User-Password = \"%2\"\n").arg(user, password).toUtf8());
    // radclient reads its attributes from standard input; closing the channel marks their end.
    process.closeWriteChannel();
    // The daemon that has to answer lives in this process, so the wait goes through processUntil()
    // and not a blocking waitForFinished().
    processUntil([&] { return process.state() == QProcess::NotRunning; }, 15000);
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(1000);
    }
    return QString::fromLocal8Bit(process.readAll());
  }
  static bool Received(const QString& output, const char* code) {
    // The words around the code tie the match to a reply line, such as "Received Access-Accept Id
    // 12", so the bare code name elsewhere in the output does not count.
    return output.contains(QStringLiteral("Received %1 Id").arg(QLatin1String(code)));
  }

  testkit::TemplateDataModule station_;
};

TEST_F(NetCredentialsRadiusTest, AMadePairIsAcceptedAndRefusedOnceDeleted) {
  startDaemon();
  TStation_Radius_Notices notices(programFolder(), authPort());
  // Declared after notices, so it is destroyed first and never outlives the object it was given.
  TService_Install<TRadiusNoticesService> installed(notices);
  std::unique_ptr<TRoom> room(New_Room_Rec());
  room->AA = 57;
  room->ROOM_NAME = 104;

  const TNet_Credentials_Result made =
      Make_Room_Net_Credentials(room.get(), QStringLiteral("Blue Sky-Tree"), QStringLiteral("104"), QString());
  ASSERT_EQ(made.Outcome, TNet_Credentials_Outcome::Made);
  ASSERT_TRUE(made.Written);
  EXPECT_EQ(dm1->QFind(QStringLiteral("select PSWD from AUTH_NET where USERNAME = ?"), {made.User_Name}).toString(),
            made.Password);
  // The write to AUTH_NET and the daemon's knowledge of the user are separate steps. Without this
  // wait radclient could ask too early and be refused.
  ASSERT_TRUE(processUntil([&] { return daemon->users().find(made.User_Name).has_value(); })) << log.toStdString();
  const QString accepted = Radclient(made.User_Name, made.Password);
  EXPECT_TRUE(Received(accepted, "Access-Accept")) << accepted.toStdString();
  // The same user with another password shows that the acceptance above depended on the password,
  // not on the name alone.
  const QString wrong = Radclient(made.User_Name, QStringLiteral("0000000000"));
  EXPECT_TRUE(Received(wrong, "Access-Reject")) << wrong.toStdString();

  // One accounting row is planted for room 57, so the zero count after the delete proves a removal
  // and not a table that was empty from the start.
  dm1->QFind(QStringLiteral("insert into ACCT_NET (SESSION, AA) values ('s1', 57)"), {}, false, false);
  ASSERT_TRUE(Delete_Room_Net_Credentials(room.get()));
  EXPECT_EQ(dm1->QFind(QStringLiteral("select count(*) from AUTH_NET where AA = 57")).toInt(), 0);
  EXPECT_EQ(dm1->QFind(QStringLiteral("select count(*) from ACCT_NET where AA = 57")).toInt(), 0);
  ASSERT_TRUE(processUntil([&] { return !daemon->users().find(made.User_Name).has_value(); })) << log.toStdString();
  const QString refused = Radclient(made.User_Name, made.Password);
  EXPECT_TRUE(Received(refused, "Access-Reject")) << refused.toStdString();
  EXPECT_FALSE(log.contains(made.Password)) << "no password in the service's lines";
}

}  // namespace
}  // namespace zento::radius::test
