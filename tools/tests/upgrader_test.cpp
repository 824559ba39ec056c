// zento_upgrader: its refusals, the order of its steps over a system of the test's own (a
// clock that moves only when told), and the real program with the stand-in caller.

#include "tools/zento_upgrader/upgrader_logic.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <vector>

namespace zento::tools {
namespace {

QStringList Upgrader_Log_Lines(const QString& path) {
  QFile file(path);
  // A file that does not exist yet gives an empty list, so a caller can poll for a report before
  // its first line is written.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool Write_Upgrader_File(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A short write counts as a failure too; the file is closed when the local QFile goes, so its
  // bytes are there for the next reader.
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Upgrader_File_Bytes(const QString& path) {
  QFile file(path);
  // An unreadable file and an empty one look the same here, so the comparisons use contents that
  // are not empty.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the logic asked of the system, with timers that run only when the test says.
class TFake_Upgrader_System final : public TUpgrader_System {
 public:
  // Goes through the stages of a real request: the contact is recorded even if it cannot be
  // reached, then the logic's own check judges the caller's process and user, and the close counts
  // as requested only if that check agrees.
  bool Ask_To_Close(const QString& contact, const TCaller_Check& check, QString& why) override {
    asked.push_back(contact);
    if (!reachable) {
      why = QStringLiteral("cannot reach ") + contact;
      return false;
    }
    if (!check(caller_pid, caller_uid, &why)) return false;
    close_requested_at = now;
    return true;
  }
  uint User_Id() override { return ::getuid(); }
  QString Process_Executable(qint64) override { return caller_executable; }
  // Holds one callback, run by Caller_Ends; a later watch takes the place of an earlier one.
  bool Watch_End(qint64, std::function<void()> ended, QString&) override {
    on_end = std::move(ended);
    return true;
  }
  // The key is the absolute due time, so a timer of 3001 ms started at 5000 is stored under 8001.
  // A multimap lets several timers share a due time.
  void Start_Timer(int ms, std::function<void()> then) override { timers.emplace(now + ms, std::move(then)); }
  // Touches no file: the record tells what would have been replaced, and replace_ok chooses the
  // answer.
  bool Replace_Executable(const QString& new_file, const QString& executable, QString& why) override {
    replaced.push_back(new_file + QStringLiteral(" -> ") + executable);
    if (!replace_ok) why = QStringLiteral("short read");
    return replace_ok;
  }
  bool Start_Program(const QString& executable, QString&) override {
    started.push_back({executable, now});
    return true;
  }
  // Looks at the real disk, but a path listed in `missing` counts as gone, so a test can make a
  // program vanish between two steps without deleting it.
  bool File_Exists(const QString& path) override { return QFileInfo(path).isFile() && !missing.contains(path); }

  // Lets the time pass to `until`, running the timers due on the way.
  void Advance_To(int until) {
    while (!timers.empty() && timers.begin()->first <= until) {
      // The timer is taken out of the map before it runs, so its callback may start further
      // timers; those due by `until` run in the same loop. The clock stands at the due time
      // meanwhile: going from 0 to 5000 with a timer at 3001, the callback sees 3001.
      auto timer = timers.extract(timers.begin());
      now = timer.key();
      timer.mapped()();
    }
    now = until;
  }
  void Caller_Ends() {
    caller_running = false;
    // The clock does not move here, so whatever the end sets off is recorded at the current time.
    // Without a watch there is nothing to call.
    if (on_end) on_end();
  }

  int now = 0;
  bool reachable = true;
  qint64 caller_pid = 4242;
  uint caller_uid = 1000;
  QString caller_executable;
  bool replace_ok = true;
  bool caller_running = true;
  QStringList missing;
  std::multimap<int, std::function<void()>> timers;
  std::function<void()> on_end;
  // Stays -1 until a caller has passed the check; 0 is a valid time, as the clock starts there.
  int close_requested_at = -1;
  QStringList asked;
  QStringList replaced;
  std::vector<std::pair<QString, int>> started;
};

class TRecorded_View final : public TUpgrader_View {
 public:
  void Show_Command(const QString& text) override { command = text; }
  void Show_Action(const QString& text) override { actions << text; }
  void Finish() override { finished = true; }
  QString command;
  QStringList actions;
  bool finished = false;
};

class UpgraderLogic : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Blanks in the path make sure that the parameters, the log lines and the start cope with
    // them.
    folder = dir.filePath(QStringLiteral("with blanks/in it"));
    ASSERT_TRUE(QDir().mkpath(folder));
    executable = folder + QStringLiteral("/RerezaDE_zentonet");
    new_file = folder + QStringLiteral("/RerezaDE_zentonet.foo");
    ASSERT_TRUE(Write_Upgrader_File(executable, "old"));
    ASSERT_TRUE(Write_Upgrader_File(new_file, "new"));
    // Leaves the new file writable by its owner alone, since one that others can write is refused,
    // and without an execute bit.
    QFile::setPermissions(new_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The caller's program is given with links resolved, as the system reports the path of a
    // running process, even if the temporary folder is itself reached through a link.
    system.caller_executable = QFileInfo(executable).canonicalFilePath();
    system.caller_uid = ::getuid();
    log_path = dir.filePath(QStringLiteral("upgrader.log"));
  }

  // Runs the checks; true when the work was queued.
  TUpgrader_Logic::TStart Start(const QStringList& parameters) {
    // The logic lives in the fixture because the test goes on to call Do_Upgrade or Do_Restart on
    // it after this returns.
    logic = std::make_unique<TUpgrader_Logic>(parameters, system, log, view);
    return logic->Form_Show();
  }

  QTemporaryDir dir;
  QString folder, executable, new_file, log_path;
  TFake_Upgrader_System system;
  TUpgrader_Log log{QString(), [] { return QDateTime(QDate(2026, 12, 18), QTime(6, 30, 5)); }};
  TRecorded_View view;
  // Declared last and so destroyed first, before the system, log and view it was given.
  std::unique_ptr<TUpgrader_Logic> logic;
};

// Compares the whole log of a refused start, so an extra, lost or reordered line fails too. The
// last row shows that the third parameter means a restart only in capitals; "restart" is taken for
// a file name and not found.
TEST_F(UpgraderLogic, RefusalsAreLoggedAndNothingIsDone) {
  const QString contact = QStringLiteral("/run/user/1000/zento-RerezaDE_zentonet");
  const QString missing = folder + QStringLiteral("/missing/RerezaDE_zentonet");
  const struct {
    const char* label;
    QStringList parameters;
    QStringList lines;  // the log after the date line
  } rows[] = {
      {"none", {}, {QStringLiteral("-------------------"), QStringLiteral("ERROR: Cannot work without 3 parameters")}},
      {"zero caller handle",
       {QStringLiteral("0"), executable, QStringLiteral("RESTART")},
       {QStringLiteral("-------------------"), QStringLiteral(" Called params: "), QStringLiteral("   0"),
        QStringLiteral("   ") + executable, QStringLiteral("   RESTART"), QStringLiteral("ERROR: zero caller handle")}},
      {"missing executable",
       {contact, missing, new_file},
       {QStringLiteral("-------------------"), QStringLiteral(" Called params: "), QStringLiteral("   ") + contact,
        QStringLiteral("   ") + missing, QStringLiteral("   ") + new_file,
        QStringLiteral("ERROR: b_file not found: ") + missing}},
      {"restart not in capitals",
       {contact, executable, QStringLiteral("restart")},
       {QStringLiteral("-------------------"), QStringLiteral(" Called params: "), QStringLiteral("   ") + contact,
        QStringLiteral("   ") + executable, QStringLiteral("   restart"),
        QStringLiteral("ERROR: c_file not found: restart")}},
  };
  for (const auto& row : rows) {
    QFile::remove(log_path);
    // A new log on a removed file, so the lines read back belong to this row alone.
    TUpgrader_Log file_log(log_path, [] { return QDateTime(QDate(2026, 12, 18), QTime(6, 30, 5)); });
    TUpgrader_Logic refused(row.parameters, system, file_log, view);
    EXPECT_EQ(refused.Form_Show(), TUpgrader_Logic::TStart::End) << row.label;
    QStringList lines = Upgrader_Log_Lines(log_path);
    ASSERT_FALSE(lines.isEmpty()) << row.label;
    // The fixed clock makes the first line exact: 18 December 2026, 6:30:05 gives 18/12/2026
    // 06:30:05.
    EXPECT_EQ(lines.takeFirst(), QStringLiteral("18/12/2026 06:30:05")) << row.label;
    EXPECT_EQ(lines, row.lines) << row.label;
  }
  EXPECT_TRUE(system.asked.isEmpty());
  EXPECT_TRUE(system.replaced.isEmpty());
  EXPECT_TRUE(system.started.empty());
  EXPECT_EQ(Upgrader_File_Bytes(executable), QByteArray("old"));
}

// The rows depart in one point each from the pair of files that the upgrade tests below have
// accepted: the new file in the first three, the program's name in the last.
TEST_F(UpgraderLogic, TheNewFileMustBeARegularOwnFileBesideTheProgram) {
  const QString contact = QStringLiteral("/tmp/contact");
  const QString link = folder + QStringLiteral("/link.foo");
  // The link leads to a file that would pass, so the refusal is due to its being a link.
  ASSERT_TRUE(QFile::link(new_file, link));
  const QString elsewhere = dir.filePath(QStringLiteral("RerezaDE_zentonet.foo"));
  ASSERT_TRUE(Write_Upgrader_File(elsewhere, "new"));
  const QString open_to_all = folder + QStringLiteral("/open.foo");
  ASSERT_TRUE(Write_Upgrader_File(open_to_all, "new"));
  ::chmod(QFile::encodeName(open_to_all).constData(), 0666);
  const QString other_name = folder + QStringLiteral("/zento_cs");
  ASSERT_TRUE(Write_Upgrader_File(other_name, "x"));
  const struct {
    const char* label;
    QString executable, new_file;
  } rows[] = {{"link", executable, link},
              {"another folder", executable, elsewhere},
              {"writable by others", executable, open_to_all},
              {"not the workstation program", other_name, new_file}};
  for (const auto& row : rows)
    EXPECT_EQ(Start({contact, row.executable, row.new_file}), TUpgrader_Logic::TStart::End) << row.label;
  // A refusal comes before any contact with the caller, which therefore keeps running.
  EXPECT_TRUE(system.asked.isEmpty());
}

// Follows an upgrade in order: close request, wait, end of the caller, replacement, start. The
// quotes around the parameters are taken off, as the recorded paths show, and put back for the
// command shown in the view.
TEST_F(UpgraderLogic, UpgradeReplacesOnlyOnceTheCallerHasEnded) {
  // Quoted as the workstation writes them.
  ASSERT_EQ(Start({QStringLiteral("/tmp/contact"), QLatin1Char('"') + executable + QLatin1Char('"'),
                   QLatin1Char('"') + new_file + QLatin1Char('"')}),
            TUpgrader_Logic::TStart::Upgrade);
  logic->Do_Upgrade();
  EXPECT_EQ(view.command, QLatin1Char('"') + new_file + QStringLiteral("\"\n==>\n\"") + executable + QLatin1Char('"'));
  EXPECT_EQ(system.asked, QStringList{QStringLiteral("/tmp/contact")});
  // One millisecond short of the time-out at 10000: the close was requested long ago, but without
  // the caller's end nothing may be replaced.
  system.Advance_To(9999);
  EXPECT_TRUE(system.replaced.isEmpty());
  system.Caller_Ends();
  EXPECT_EQ(system.replaced, QStringList{new_file + QStringLiteral(" -> ") + executable});
  ASSERT_EQ(system.started.size(), 1u);
  EXPECT_EQ(system.started[0].first, executable);
  EXPECT_TRUE(view.finished);
  EXPECT_EQ(view.actions, (QStringList{QString::fromUtf8("Διαγραφή ") + executable, QString::fromUtf8("Αντιγραφή ") + new_file,
                                       QString::fromUtf8("Εκτέλεση ") + executable}));
  // The time-out after the end changes nothing.
  system.Advance_To(20000);
  EXPECT_EQ(system.started.size(), 1u);
}

// Pins the time-out to the millisecond: still waiting at 9999, given up at 10000. Giving up is
// final, so a caller that ends afterwards sets off neither a replacement nor a start.
TEST_F(UpgraderLogic, ACallerThatNeverClosesKeepsItsProgram) {
  ASSERT_EQ(Start({QStringLiteral("/tmp/contact"), executable, new_file}), TUpgrader_Logic::TStart::Upgrade);
  logic->Do_Upgrade();
  system.Advance_To(9999);
  EXPECT_FALSE(view.finished);
  system.Advance_To(10000);
  EXPECT_TRUE(view.finished);
  EXPECT_TRUE(system.replaced.isEmpty());
  EXPECT_TRUE(system.started.empty());
  // Ending later does not replace it either.
  system.Caller_Ends();
  EXPECT_TRUE(system.replaced.isEmpty());
}

// The caller has already closed when the replacement fails, so the program at the old path is
// started again rather than leaving the user with none.
TEST_F(UpgraderLogic, AFailedReplaceStartsTheOldProgramAgain) {
  system.replace_ok = false;
  ASSERT_EQ(Start({QStringLiteral("/tmp/contact"), executable, new_file}), TUpgrader_Logic::TStart::Upgrade);
  logic->Do_Upgrade();
  system.Caller_Ends();
  ASSERT_EQ(system.started.size(), 1u);
  EXPECT_EQ(system.started[0].first, executable);
  EXPECT_TRUE(view.finished);
}

// User and program must both match: the first row has the right program under another user, the
// others the right user with a wrong or unknown program. An empty path counts as a mismatch.
TEST_F(UpgraderLogic, TheCallerMustBeTheProgramOfItsOwnUser) {
  const struct {
    const char* label;
    uint uid;
    QString running;
  } rows[] = {{"another user", ::getuid() + 1, QFileInfo(executable).canonicalFilePath()},
              {"another program", ::getuid(), QStringLiteral("/usr/bin/python3")},
              {"unknown program", ::getuid(), QString()}};
  for (const auto& row : rows) {
    system.caller_uid = row.uid;
    system.caller_executable = row.running;
    // The rows share the fixture's fake and view, so what an earlier row left there is reset
    // first.
    system.close_requested_at = -1;
    view.finished = false;
    // The checks at the start still pass, because the caller's identity becomes known only when
    // its contact is reached in Do_Upgrade.
    ASSERT_EQ(Start({QStringLiteral("/tmp/contact"), executable, new_file}), TUpgrader_Logic::TStart::Upgrade);
    logic->Do_Upgrade();
    EXPECT_EQ(system.close_requested_at, -1) << row.label;
    EXPECT_TRUE(view.finished) << row.label;
    EXPECT_TRUE(system.replaced.isEmpty()) << row.label;
    EXPECT_TRUE(system.started.empty()) << row.label;
  }
}

// A restart needs both the caller's end and the pause. Here the end comes first, at 0, so the
// pause decides: nothing at 3000, the start at 3001.
TEST_F(UpgraderLogic, RestartWaitsForThePauseAndTheCallersEnd) {
  ASSERT_EQ(Start({QStringLiteral("/tmp/contact"), executable, QStringLiteral("\"RESTART\"")}),
            TUpgrader_Logic::TStart::Restart);
  logic->Do_Restart();
  ASSERT_EQ(system.close_requested_at, 0);
  system.Caller_Ends();
  system.Advance_To(3000);
  EXPECT_TRUE(system.started.empty());
  system.Advance_To(3001);
  ASSERT_EQ(system.started.size(), 1u);
  EXPECT_GE(system.started[0].second, 3001);
  EXPECT_TRUE(view.finished);
}

TEST_F(UpgraderLogic, RestartAfterALateEndAndOfAMissingProgram) {
  ASSERT_EQ(Start({QStringLiteral("/tmp/contact"), executable, QStringLiteral("RESTART")}),
            TUpgrader_Logic::TStart::Restart);
  logic->Do_Restart();
  // The opposite order: the pause is over at 3001 but the caller still runs, so the start comes
  // with its end at 5000, with no second pause.
  system.Advance_To(5000);
  EXPECT_TRUE(system.started.empty());
  system.Caller_Ends();
  ASSERT_EQ(system.started.size(), 1u);
  EXPECT_EQ(system.started[0].second, 5000);

  // The program's file went while it closed.
  system.started.clear();
  view.finished = false;
  QFile::remove(log_path);
  // This part is judged by an error line, so it uses a log on disk and a logic of its own in place
  // of the fixture's.
  TUpgrader_Log file_log(log_path);
  TUpgrader_Logic restart({QStringLiteral("/tmp/contact"), executable, QStringLiteral("RESTART")}, system, file_log, view);
  ASSERT_EQ(restart.Form_Show(), TUpgrader_Logic::TStart::Restart);
  restart.Do_Restart();
  // Marked as gone only after Form_Show has accepted it, so the error must come from a second look
  // just before the start.
  system.missing << executable;
  system.Caller_Ends();
  // The clock already stands at 5000, so this goes to 8001, when the new pause is over.
  system.Advance_To(system.now + 3001);
  EXPECT_TRUE(system.started.empty());
  EXPECT_TRUE(Upgrader_Log_Lines(log_path).contains(QStringLiteral("ERROR (Restart): Not found ") + executable));
}

// Uses the real replacement on real files. A source that fails must leave the old bytes, a reason
// in `why` and no extra file in the folder; a good one must then succeed on the same program.
TEST(UpgraderReplace, ANewFileThatCannotBeReadFullyLeavesTheProgram) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString executable = dir.filePath(QStringLiteral("RerezaDE_zentonet"));
  ASSERT_TRUE(Write_Upgrader_File(executable, "the old program"));
  const QString folder_as_file = dir.filePath(QStringLiteral("sub"));
  ASSERT_TRUE(QDir().mkpath(folder_as_file));
  // A file the system reports with another size than it reads (0 here), a folder, a
  // missing file.
  for (const QString& source : {QStringLiteral("/proc/self/status"), folder_as_file, dir.filePath(QStringLiteral("none"))}) {
    QString why;
    EXPECT_FALSE(Replace_Executable_File(source, executable, why)) << source.toStdString();
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(Upgrader_File_Bytes(executable), QByteArray("the old program")) << source.toStdString();
  }
  // Nothing half-written is left in the folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("RerezaDE_zentonet")});

  const QString new_file = dir.filePath(QStringLiteral("RerezaDE_zentonet.foo"));
  ASSERT_TRUE(Write_Upgrader_File(new_file, "the new program"));
  QString why;
  ASSERT_TRUE(Replace_Executable_File(new_file, executable, why)) << why.toStdString();
  EXPECT_EQ(Upgrader_File_Bytes(executable), QByteArray("the new program"));
  struct stat info{};
  ASSERT_EQ(::stat(QFile::encodeName(executable).constData(), &info), 0);
  // The mask covers all permission bits, the set-id and sticky ones included. The file was written
  // without execute bits, so 0755 is the work of the replacement.
  EXPECT_EQ(info.st_mode & 07777, 0755u);
  // The new file is copied, not moved, and stays where it was.
  EXPECT_TRUE(QFileInfo::exists(new_file));
}

// ===== the real programs

QString Tools_Bin(const char* name) { return qEnvironmentVariable("ZENTO_BIN_DIR") + QLatin1Char('/') + QLatin1String(name); }

// The first line of the report that starts with `prefix`, waiting for it (bounded).
QString Wait_For_Report(const QString& report, const QString& prefix, int skip = 0, int timeout_ms = 15000) {
  const QDeadlineTimer deadline(timeout_ms);
  while (!deadline.hasExpired()) {
    int seen = 0;
    // The whole report is read again in each round, with matches counted from 0: for the lines
    // "started 10", "closing", "started 20" and the prefix "started ", skip 1 gives the last. When
    // the time is up the result is empty.
    for (const QString& line : Upgrader_Log_Lines(report))
      if (line.startsWith(prefix) && seen++ == skip) return line;
    QThread::msleep(50);
  }
  return QString();
}

// Running, not only a zombie waiting for a parent that may never reap it.
bool Process_Alive(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  // The entry of a process that has ended and been reaped cannot be opened, which counts as not
  // running.
  if (pid <= 0 || !stat.open(QIODevice::ReadOnly)) return false;
  const QByteArray text = stat.readAll();
  // The state follows the name in brackets, and the name may itself hold blanks and brackets, so
  // the last one is sought. In "42 (a b) S" it stands at 7 and the state at 9.
  const qsizetype end_of_name = text.lastIndexOf(')');
  return end_of_name > 0 && text.size() > end_of_name + 2 && text[end_of_name + 2] != 'Z';
}

TEST(UpgraderProgram, ReplacesTheStandInCallerAndStartsItAgain) {
  const QString standin = Tools_Bin("zento_upgrader_caller_standin");
  const QString upgrader = Tools_Bin("zento_upgrader");
  if (!QFileInfo(standin).isExecutable() || !QFileInfo(upgrader).isExecutable()) GTEST_SKIP() << "programs not built";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.filePath(QStringLiteral("Program Files/zento net"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString lock_folder = dir.filePath(QStringLiteral("locks"));
  ASSERT_TRUE(QDir().mkpath(lock_folder));
  const QString executable = folder + QStringLiteral("/RerezaDE_zentonet");
  // QFile::copy carries the permissions over, so the copy can be run under the workstation's name.
  ASSERT_TRUE(QFile::copy(standin, executable));
  // The newer program: the same one with bytes of its own at the end (it still runs).
  const QString new_file = folder + QStringLiteral("/RerezaDE_zentonet.foo");
  // The added bytes give the file another hash than the old program, which is how the end of the
  // test tells them apart.
  const QByteArray new_bytes = Upgrader_File_Bytes(standin) + QByteArray("newer build\n");
  ASSERT_TRUE(Write_Upgrader_File(new_file, new_bytes));
  QFile::setPermissions(new_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QString report = dir.filePath(QStringLiteral("report.txt"));

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("ZENTO_LOCK_FOLDER"), lock_folder);
  environment.insert(QStringLiteral("ZENTO_STANDIN_REPORT"), report);
  environment.insert(QStringLiteral("ZENTO_PROGRAM_FOLDER"), dir.path());
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // Detached, as the upgrader starts it again: it outlives whoever started it.
  QProcess caller;
  caller.setProgram(executable);
  caller.setProcessEnvironment(environment);
  caller.setWorkingDirectory(folder);
  qint64 caller_pid = 0;
  ASSERT_TRUE(caller.startDetached(&caller_pid));
  const QString first = Wait_For_Report(report, QStringLiteral("started "));
  ASSERT_FALSE(first.isEmpty()) << Upgrader_Log_Lines(report).join(QLatin1Char('|')).toStdString();
  // In "started 4242 1.0 /tmp/x" the parts are numbered from 0, so the contact is part 3; taking
  // all from there on keeps blanks within the path.
  const QString contact = first.section(QLatin1Char(' '), 3);
  ASSERT_TRUE(contact.startsWith(QLatin1Char('/'))) << first.toStdString();

  QProcess upgrade;
  upgrade.setProcessEnvironment(environment);
  // QProcess passes the list without a shell, so the quotes reach the upgrader as characters of
  // the parameters.
  upgrade.start(upgrader, {contact, QLatin1Char('"') + executable + QLatin1Char('"'), QLatin1Char('"') + new_file + QLatin1Char('"')});
  // The limit lies well above the 10 seconds the logic gives a caller to close.
  ASSERT_TRUE(upgrade.waitForFinished(30000)) << upgrade.errorString().toStdString();
  const QString log = dir.filePath(QStringLiteral("upgrader.log"));
  const QStringList lines = Upgrader_Log_Lines(log);
  EXPECT_TRUE(lines.contains(QStringLiteral(" Upgraded ") + new_file)) << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(Wait_For_Report(report, QStringLiteral("closing")).isEmpty());
  // The caller ended before its file was replaced, and the new program runs.
  const QString second = Wait_For_Report(report, QStringLiteral("started "), 1);
  // The new program writes its report in its own time, perhaps after the upgrader has ended, hence
  // the wait for a second "started" line.
  ASSERT_FALSE(second.isEmpty()) << Upgrader_Log_Lines(report).join(QLatin1Char('|')).toStdString();
  const qint64 second_pid = second.section(QLatin1Char(' '), 1, 1).toLongLong();
  EXPECT_NE(second_pid, caller_pid);
  EXPECT_FALSE(Process_Alive(caller_pid));
  EXPECT_EQ(QCryptographicHash::hash(Upgrader_File_Bytes(executable), QCryptographicHash::Sha256),
            QCryptographicHash::hash(new_bytes, QCryptographicHash::Sha256));
  struct stat info{};
  ASSERT_EQ(::stat(QFile::encodeName(executable).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0755u);
  EXPECT_TRUE(QFileInfo::exists(new_file));
  // The kernel's link names the file the process runs from; for a program whose file has been
  // unlinked it would end in " (deleted)".
  EXPECT_EQ(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(second_pid)), executable);
  // The new program is nobody's child here and would outlive the test. Process_Alive also rejects
  // a pid of 0, which kill would take as the test's own process group.
  if (Process_Alive(second_pid)) ::kill(static_cast<pid_t>(second_pid), SIGTERM);
}

}  // namespace
}  // namespace zento::tools
