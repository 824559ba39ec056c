// The workstation's link against the real ZENTO_CS program inside a network namespace of
// its own (scripts/netns), on a copy of the template database: the link key typed at the
// workstation reaches the record phase and record 3, another key stops at the TLS
// handshake and is tried again, a key the station renewed refuses the workstation until
// the new line is typed, and with operators in use record 3 arrives alone after the hello
// (no room before a login). End to end, the program itself takes a newer copy of itself
// from the station's files and zento_upgrader puts it in place and starts it again.
#include "workstation/tests/support/ws_station_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <signal.h>
#include <sys/stat.h>

#include "core/routines/file_version.h"
#include "platform/exclusive_lock.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_ws_main_view.h"
#include "testkit/sim_workstation.h"
#include "workstation/client_settings.h"
#include "workstation/server_link.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/link_key.h"

namespace zento {
namespace {

using namespace zento::test;
using testkit::SimWorkstation;

constexpr quint16 Workstation_Port = Ws_Station_Port;

class WsStationTest : public WsStationFixture {
 protected:
  testkit::ScopedFakeWsMainView view_;
};

TEST_F(WsStationTest, TheTypedKeyReachesRecordThreeAndAnotherKeyStopsAtTheHandshake) {
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  // What the administrator types: the line of the station's file.
  ASSERT_TRUE(Save_Link_Key(ws_folder_, Parse_Link_Key_Text(Station_Key_Line())));

  int sessions = 0;
  {
    ws::TServer_Link link(ws_folder_);
    link.Computer_Name = QStringLiteral("WSTEST");
    link.Session_Started = [&] { ++sessions; };
    link.Start();
    ASSERT_TRUE(processUntil([&] { return log_.fake.linesWith(QStringLiteral("HOTEL KEYS=")) > 0; }, 30000))
        << log_.fake.lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(link.In_Record_Phase());
    EXPECT_EQ(sessions, 1);
    EXPECT_EQ(QFileInfo(ws::DB_Path).canonicalFilePath(), QFileInfo(params_.database).canonicalFilePath());
    link.Stop();
  }
  EXPECT_EQ(log_.fake.linesWith(QString::fromLatin1(Station_Key_Line().trimmed())), 0) << "the key is never logged";
  // The station's log names the workstation by the identity it gave in the handshake.
  QByteArray station_said;
  EXPECT_TRUE(waitForErrorLine(station, "Workstation 127.0.0.1 presents itself as \"WSTEST\"", station_said))
      << station_said.right(4000).toStdString();
  EXPECT_FALSE(station_said.contains(Station_Key_Line().trimmed())) << "nor by the station";

  // Another key: the handshake fails, no text phase, and the link tries again.
  ASSERT_TRUE(Save_Link_Key(ws_folder_, QByteArray(Link_Key_Size, 'x')));
  sessions = 0;
  ws::TServer_Link stranger(ws_folder_);
  stranger.Computer_Name = QStringLiteral("WSTEST");
  stranger.Reconnect_Ms = 500;
  int closed = 0;
  stranger.Session_Started = [&] { ++sessions; };
  stranger.Session_Closed = [&] { ++closed; };
  stranger.Start();
  const int errors_before = log_.fake.linesWith(QStringLiteral("W_TCP"));
  EXPECT_TRUE(processUntil([&] { return closed >= 2; }, 20000)) << "closed and tried again";
  EXPECT_GE(log_.fake.linesWith(QStringLiteral("W_TCP")) - errors_before, 2) << "each failure is logged";
  EXPECT_EQ(sessions, 0);
  EXPECT_FALSE(stranger.In_Record_Phase());
  EXPECT_TRUE(stranger.Reconnect_Active() || !stranger.Connected());
  stranger.Stop();

  expectCleanEndBy(station, SIGTERM);
}

// The station's key retired as the README says (stopped, ws_link.key deleted, started
// again): the workstation's old key fails at the handshake until the new line is typed,
// and then the same link gets through without a restart.
TEST_F(WsStationTest, ARenewedStationKeyIsRefusedUntilTheNewLineIsTyped) {
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  const QByteArray old_line = Station_Key_Line();
  ASSERT_TRUE(Save_Link_Key(ws_folder_, Parse_Link_Key_Text(old_line)));
  {
    ws::TServer_Link link(ws_folder_);
    link.Computer_Name = QStringLiteral("WSTEST");
    link.Start();
    ASSERT_TRUE(processUntil([&] { return link.In_Record_Phase(); }, 30000))
        << log_.fake.lines().join(QLatin1Char('\n')).toStdString();
    link.Stop();
  }
  expectCleanEndBy(station, SIGTERM);
  ASSERT_TRUE(QFile::remove(folder("program") + QStringLiteral("/ws_link.key")));
  station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  const QByteArray new_line = Station_Key_Line();
  ASSERT_EQ(Parse_Link_Key_Text(new_line).size(), Link_Key_Size);
  ASSERT_NE(Parse_Link_Key_Text(new_line), Parse_Link_Key_Text(old_line));

  ws::TServer_Link link(ws_folder_);
  link.Computer_Name = QStringLiteral("WSTEST");
  link.Reconnect_Ms = 500;
  int sessions = 0;
  int closed = 0;
  link.Session_Started = [&] { ++sessions; };
  link.Session_Closed = [&] { ++closed; };
  link.Start();
  // Two refusals, well below the count that would make the station refuse the address.
  EXPECT_TRUE(processUntil([&] { return closed >= 2; }, 20000)) << "refused and tried again";
  EXPECT_EQ(sessions, 0);
  EXPECT_FALSE(link.In_Record_Phase());
  // The administrator types the new line: the next try gets through.
  ASSERT_TRUE(Save_Link_Key(ws_folder_, Parse_Link_Key_Text(new_line)));
  EXPECT_TRUE(processUntil([&] { return link.In_Record_Phase(); }, 30000))
      << log_.fake.lines().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(sessions, 1);
  link.Stop();

  expectCleanEndBy(station, SIGTERM);
}

TEST_F(WsStationTest, WithOperatorsRecordThreeArrivesAloneAfterTheHello) {
  int aa = 0;
  ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC) values (?, 0, ?) returning AA"),
                  {109, static_cast<qint64>(0x0200000000C3)}, &aa));
  ASSERT_TRUE(Run(QStringLiteral("update or insert into INT_VARS (VAR_NAME, VAR_VALUE) values ('MULTI_USER', 1) "
                                 "matching (VAR_NAME)"),
                  {}));
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  ASSERT_TRUE(Save_Link_Key(ws_folder_, Station_Key()));

  ws::TServer_Link link(ws_folder_);
  link.Computer_Name = QStringLiteral("WSTEST");
  link.Start();
  ASSERT_TRUE(processUntil([&] { return log_.fake.linesWith(QStringLiteral("HOTEL KEYS=")) > 0; }, 30000))
      << log_.fake.lines().join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(ws::Server_Options.MULTI_USER);
  EXPECT_EQ(view_.fake.count(QStringLiteral("Operators_In_Use")), 1);
  // Nothing more before a login: no room reaches the model.
  processUntil([] { return false; }, 2000);
  EXPECT_EQ(ws::Get_Room_By_AA(aa), nullptr);
  EXPECT_EQ(ws::Server_Options.HOTEL, (std::array<uint8_t, 3>{})) << "no secrets before a login";
  link.Stop();

  expectCleanEndBy(station, SIGTERM);
}

QByteArray File_Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Write_File(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Running, not a zombie.
bool Process_Alive(qint64 pid) {
  const QByteArray text = File_Bytes(QStringLiteral("/proc/%1/stat").arg(pid));
  const qsizetype end_of_name = text.lastIndexOf(')');
  return pid > 0 && end_of_name > 0 && text.size() > end_of_name + 2 && text[end_of_name + 2] != 'Z';
}

// What the lock file of the only lock in `folder` says of its holder (nothing when none).
LockHolder Lock_Holder_In(const QString& folder) {
  const QStringList locks = QDir(folder).entryList({QStringLiteral("*.lock")}, QDir::Files);
  return locks.size() == 1 ? LockHolder::decode(File_Bytes(QDir(folder).filePath(locks.front()))) : LockHolder();
}

// The workstation in a program folder of its own (with blanks in its path, and its
// zento_upgrader beside it) finds a newer copy of itself among the station's files: it
// saves it, hands over to the upgrader and is closed by it; the upgrader puts the new file
// in place and starts it, and the new version connects and gets through the text phase
// without taking itself again.
TEST_F(WsStationTest, TheProgramTakesItsNewerCopyFromTheStationAndTheUpgraderStartsIt) {
  const QString built = bin_dir_ + QStringLiteral("/RerezaDE_zentonet");
  const QString upgrader = bin_dir_ + QStringLiteral("/zento_upgrader");
  ASSERT_TRUE(QFileInfo(built).isExecutable() && QFileInfo(upgrader).isExecutable()) << "programs not built";
  FileVersion version;
  ASSERT_TRUE(Get_File_Version(built, version));
  FileVersion newer = version;
  ++newer.build;
  // The newer program: the built one with a higher build number in its stamp.
  QByteArray new_bytes = File_Bytes(built);
  const qsizetype stamp_at = new_bytes.indexOf(Version_Stamp_Bytes(version));
  ASSERT_GE(stamp_at, 0);
  new_bytes.replace(stamp_at, Version_Stamp_Size, Version_Stamp_Bytes(newer));
  ASSERT_TRUE(Write_File(folder("program") + QStringLiteral("/RerezaDE_zentonet.foo"), new_bytes));

  const QString ws_program = folder("ws program") + QLatin1Char('/');
  const QString ws_runtime = folder("ws runtime");
  const QString ws_locks = folder("ws locks");
  for (const QString& path : {ws_program, ws_runtime, ws_locks}) ASSERT_TRUE(QDir().mkpath(path));
  QFile::setPermissions(ws_runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QString executable = ws_program + QStringLiteral("RerezaDE_zentonet");
  ASSERT_TRUE(QFile::copy(built, executable));
  ASSERT_TRUE(QFile::copy(upgrader, ws_program + QStringLiteral("zento_upgrader")));

  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  ws::Reset_Client_Settings(ws_program);
  ws::Server_Addr = QStringLiteral("127.0.0.1");
  ws::Server_Port = Workstation_Port;
  ws::Save_Client_Settings();
  ASSERT_TRUE(Save_Link_Key(ws_program, Station_Key()));

  // Its own runtime and lock folders; its program folder is the one it runs from.
  QProcessEnvironment environment = environment_;
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), ws_runtime);
  environment.insert(QStringLiteral("ZENTO_LOCK_FOLDER"), ws_locks);
  environment.remove(QStringLiteral("ZENTO_PROGRAM_FOLDER"));
  QProcess old_program;
  old_program.setProcessEnvironment(environment);
  old_program.setWorkingDirectory(ws_program);
  // Its output is a pipe whose reader goes when it ends, as a launcher's may: the upgrader
  // and the new version inherit it and must live on without a reader. Its error output
  // goes to a file, for what the new version says.
  const QString ws_errors = folder("ws.err");
  old_program.setStandardErrorFile(ws_errors);
  old_program.start(executable, {QStringLiteral("-DEBUG")});
  ASSERT_TRUE(old_program.waitForStarted(Start_Timeout_Ms));
  const qint64 old_pid = old_program.processId();

  // Closed by the upgrader, by itself and in time.
  ASSERT_TRUE(old_program.waitForFinished(60000)) << "the old program still runs";
  EXPECT_EQ(old_program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(old_program.exitCode(), 0) << File_Bytes(ws_errors).right(4000).toStdString();
  old_program.close();
  const QString new_file = ws_program + QStringLiteral("RerezaDE_zentonet.new");
  const QString upgrader_log = ws_program + QStringLiteral("upgrader.log");
  EXPECT_TRUE(processUntil([&] { return File_Bytes(upgrader_log).contains(" Upgraded "); }, 30000))
      << File_Bytes(upgrader_log).toStdString();
  EXPECT_TRUE(File_Bytes(upgrader_log).contains((QStringLiteral(" Upgraded ") + new_file).toUtf8()));

  // The new version runs from the same file and holds the lock.
  LockHolder holder;
  EXPECT_TRUE(processUntil(
      [&] {
        holder = Lock_Holder_In(ws_locks);
        return holder.pid > 0 && holder.pid != old_pid && Process_Alive(holder.pid);
      },
      30000))
      << File_Bytes(upgrader_log).toStdString();
  const auto stop_new_program = qScopeGuard([&] {
    if (!Process_Alive(holder.pid)) return;
    ::kill(static_cast<pid_t>(holder.pid), SIGTERM);
    processUntil([&] { return !Process_Alive(holder.pid); }, End_Timeout_Ms);
  });
  EXPECT_EQ(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(holder.pid)), executable);
  EXPECT_EQ(QCryptographicHash::hash(File_Bytes(executable), QCryptographicHash::Sha256),
            QCryptographicHash::hash(new_bytes, QCryptographicHash::Sha256));
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(executable).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0755u);
  FileVersion now_running;
  EXPECT_TRUE(Get_File_Version(executable, now_running));
  EXPECT_EQ(now_running.build, newer.build);

  // The new version connects again and, its own version being the station's, goes on to
  // the record phase.
  QByteArray station_said;
  EXPECT_TRUE(waitForErrorLine(station, "Received ##READY from client", station_said, 60000))
      << station_said.right(4000).toStdString() << "\nworkstation:\n" << File_Bytes(ws_errors).right(4000).toStdString();
  EXPECT_EQ(File_Bytes(upgrader_log).count(" Upgraded "), 1) << "taken once";
  EXPECT_TRUE(Process_Alive(holder.pid));
}

}  // namespace
}  // namespace zento
