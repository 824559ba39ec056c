// The backup window's logic on a copy of the template database: backups on the embedded
// engine (read back by gbak) and through a test server, zipping, the move off a removable
// folder, the sweep, the server's properties and the stored choices.

#include "components/form_backup_logic.h"

#include "core/routines/text_routines.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_service.h"
#include "database/schema_upgrade.h"
#include "platform/date_time.h"
#include "testkit/fb_test_server.h"
#include "testkit/gbak_restore.h"
#include "testkit/temp_database.h"
#include "testkit/zip_reading.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace zento {
namespace {

// Records what the logic shows.
class TRecording_Backup_View : public TBackup_View {
 public:
  void Log_Clear() override { log.clear(); }
  void Log_Add(const QString& line) override { log << line; }
  // Steps are kept in call order, so one complete run reads {false, true}: locked at the start,
  // released at the end.
  void Set_Controls_Enabled(bool enabled) override { enabled_steps << enabled; }
  void Show_Bar(const TBackup_Bar& bar) override { bars.push_back(bar); }
  // Caption and text are joined with a bar, which is why the tests compare strings that begin with
  // "ERROR|".
  void Show_Error(const QString& text, const QString& caption) override { errors << caption + QLatin1Char('|') + text; }
  void Process_Messages() override { ++repaints; }

  QStringList log;
  QList<bool> enabled_steps;
  std::vector<TBackup_Bar> bars;
  QStringList errors;
  int repaints = 0;
};

// Gives the permission bits alone. A failed stat gives 0xFFFF, which no masked mode (at most 0777)
// can equal, so a missing file fails the comparison instead of passing by chance.
unsigned Backup_File_Mode(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0xFFFF;
}

// Subfolders are left out. Sorting by name puts .gbk before .zip for the same stamp, an order the
// zipping test relies on.
QStringList Backup_Files_In(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// The file name stem for the clock that both fixtures set, 3 March 2026 14:05:09. It has to change
// together with their Set_Test_Now calls.
constexpr const char* Backup_Stamp = "Day_2026_03_03_14_05_09";

// Gives each test a fresh database copy, a program folder for the ini file and the default
// backups, a scratch folder for restores and a recording view. The clock is fixed so that the
// names of the backup files are known in advance.
class BackupLogicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping here ends SetUp and the test body is not run, but TearDown still is, so it has to
    // work with a clock that was never set.
    if (testkit::Gbak_Binary().isEmpty()) GTEST_SKIP() << "gbak (package firebird3.0-utils) is not installed";
    QString why;
    ASSERT_TRUE(db.copyTemplate(&why)) << why.toStdString();
    ASSERT_TRUE(program.isValid());
    FbConnectParams params = db.params();
    // The station's own attachment stays open during every service.
    ASSERT_TRUE(station.attach(params));
    Set_Test_Now(Encode_Date_Time(2026, 3, 3, 14, 5, 9));
  }
  void TearDown() override { Reset_Test_Clock(); }

  // The name is a plain path without a host, which leads to the embedded engine. The zip comment
  // holds a carriage return on purpose: the zipping test checks that it arrives in the archive.
  TBackup_Setup setup() const {
    TBackup_Setup s;
    s.Ini_File = program.filePath(QStringLiteral("Layouts.ini"));
    s.Database_Name = db.path();
    s.Zip_Comment = QStringLiteral("ZENTO_NET\r1.0.0.0");
    s.Program_Folder = program.path() + QLatin1Char('/');
    return s;
  }
  QString backupFolder() const { return program.filePath(QStringLiteral("backup")); }

  // Proves that a backup is usable by restoring it into the scratch folder and reading the schema
  // version there. It uses EXPECT because gtest's ASSERT macros cannot be used in a function that
  // returns a value; a failed restore is still recorded as a test failure.
  int32_t restoredVersion(const QString& backup) {
    int32_t version = 0;
    QString why;
    EXPECT_TRUE(testkit::Restored_Schema_Version(backup, scratch.path(), version, &why)) << why.toStdString();
    return version;
  }

  // A mount table in which `folder` is a USB stick.
  static std::function<TDrive_Kind(const QString&)> Removable_At(const QString& folder) {
    // Two lines in the format of Linux's mountinfo: the root on device 8:2 and `folder` on 8:17.
    // The path must be absolute, as mount points are.
    const QByteArray table = "22 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
                             "40 22 8:17 / " + QFile::encodeName(QFileInfo(folder).absoluteFilePath()) +
                             " rw - vfat /dev/sdb1 rw\n";
    // The real parser and the real lookup are used; only the table and the answer to "is this
    // device removable" are made up. A path below `folder` resolves to 8:17 and counts as
    // removable, while other paths fall to the root on 8:2.
    const std::vector<TMount_Entry> mounts = Parse_Mount_Info(table);
    // The mounts are captured by value because the returned function outlives this call.
    return [mounts](const QString& path) {
      return Drive_Kind_Of(path, mounts, [](int major, int minor) { return major == 8 && minor == 17; });
    };
  }

  // Members are destroyed in reverse order, so the station's attachment goes before the database
  // copy it is attached to. Keep `station` after `db`.
  testkit::TempDatabase db;
  FbAttachment station;
  QTemporaryDir program;
  QTemporaryDir scratch;
  TRecording_Backup_View view;
};

TEST_F(BackupLogicTest, BacksUpIntoTheDefaultFolderWithTheServiceLines) {
  TForm_Backup_Logic logic(setup(), view);
  // A path without a host names no server, so the text is empty.
  EXPECT_EQ(logic.Server_Text(), QString());
  ASSERT_TRUE(logic.Make_Default_Folder());
  logic.SaveBtnClick(TBackup_Choice());

  const QString file = backupFolder() + QStringLiteral("/") + QLatin1String(Backup_Stamp) + QStringLiteral(".gbk");
  EXPECT_TRUE(view.errors.isEmpty()) << view.errors.join(QLatin1Char('\n')).toStdString();
  // Comparing the whole listing also shows that no temporary file is left beside the backup.
  EXPECT_EQ(Backup_Files_In(backupFolder()), QStringList{QFileInfo(file).fileName()});
  // The backup holds the whole database, so only its owner may read or write it.
  EXPECT_EQ(Backup_File_Mode(file), 0600u);
  EXPECT_GT(view.log.filter(QStringLiteral("gbak:")).size(), 20);
  ASSERT_FALSE(view.log.isEmpty());
  EXPECT_EQ(view.log.last(), QStringLiteral(" *** END OF BACKUP ***"));
  // The controls are locked once and released once; a second pair or a missing release would fail
  // here.
  EXPECT_EQ(view.enabled_steps, (QList<bool>{false, true}));
  EXPECT_TRUE(logic.Backup_Made());
  // A complete log does not prove a usable file, so the backup is restored as well.
  EXPECT_EQ(restoredVersion(file), Schema_Version_Current);
}

TEST_F(BackupLogicTest, ZippingKeepsOrErasesTheGbk) {
  for (bool erase : {false, true}) {
    SCOPED_TRACE(erase ? "erase gbk" : "keep gbk");
    // Both rounds run under the same fixed clock and would produce the same names. Without
    // emptying the folder, the .gbk kept by the first round would still be there in the second,
    // which expects it erased.
    QDir(backupFolder()).removeRecursively();
    // The view is reset as well, or the log and bars of the first round could satisfy the checks
    // of the second.
    view = TRecording_Backup_View();
    TForm_Backup_Logic logic(setup(), view);
    logic.Make_Default_Folder();
    TBackup_Choice choice;
    choice.Zip = true;
    choice.Erase_Gbk = erase;
    logic.SaveBtnClick(choice);

    const QString zip = QLatin1String(Backup_Stamp) + QStringLiteral(".zip");
    const QString gbk = QLatin1String(Backup_Stamp) + QStringLiteral(".gbk");
    EXPECT_TRUE(view.errors.isEmpty()) << view.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Backup_Files_In(backupFolder()), erase ? QStringList{zip} : QStringList({gbk, zip}));
    EXPECT_EQ(Backup_File_Mode(backupFolder() + QLatin1Char('/') + zip), 0600u);
    const QString reading = testkit::Zip_Reading(backupFolder() + QLatin1Char('/') + zip);
    // The reading begins with the archive comment, its carriage return shown as \r, followed by
    // the name of the packed file. The entry is the bare .gbk name, without its folder.
    EXPECT_TRUE(reading.startsWith(QStringLiteral("'ZENTO_NET\\r1.0.0.0'|") + gbk + QLatin1Char(':')) &&
                reading.endsWith(QStringLiteral("|None")))
        << reading.toStdString();
    EXPECT_TRUE(view.log.contains(QStringLiteral(" ** NOW moving to ZIP file **")));
    EXPECT_EQ(view.log.last(), QStringLiteral(" *** END OF BACKUP ***"));
    ASSERT_FALSE(view.bars.empty());
    EXPECT_TRUE(view.bars.front().Visible);
    // The bar ends in its default state, so nothing of the progress stays on the window.
    EXPECT_EQ(view.bars.back(), TBackup_Bar());
  }
}

// Erasing the .gbk is asked for here, but it may happen only after the archive has been written.
// When zipping fails, the .gbk is the only backup there is and has to survive.
TEST_F(BackupLogicTest, AFailedZipKeepsTheOnlyBackup) {
  TForm_Backup_Logic logic(setup(), view);
  logic.Make_Default_Folder();
  // A folder where the archive should go: the archive cannot take its name.
  const QString zip = QLatin1String(Backup_Stamp) + QStringLiteral(".zip");
  // The fixed clock makes the archive's name known beforehand, so a folder can occupy it.
  ASSERT_TRUE(QDir(backupFolder()).mkdir(zip));
  TBackup_Choice choice;
  choice.Zip = true;
  choice.Erase_Gbk = true;
  logic.SaveBtnClick(choice);

  EXPECT_EQ(view.errors, QStringList{QStringLiteral("ERROR|Errornum 14\rError writing to a file")});
  const QString gbk = backupFolder() + QLatin1Char('/') + QLatin1String(Backup_Stamp) + QStringLiteral(".gbk");
  EXPECT_TRUE(QFileInfo(gbk).isFile());
  // The kept file must also be intact, not merely present.
  EXPECT_EQ(restoredVersion(gbk), Schema_Version_Current);
  // The bar is reset and the closing line is logged after a failure too, so the window does not
  // look busy.
  EXPECT_EQ(view.bars.back(), TBackup_Bar());
  EXPECT_EQ(view.log.last(), QStringLiteral(" *** END OF BACKUP ***"));
}

// A backup for a removable folder is first written in a private place and then moved. The stick is
// simulated by an ordinary temporary folder together with a made-up mount table.
TEST_F(BackupLogicTest, AnOwnFolderOnAStickIsWrittenPrivatelyAndMoved) {
  QTemporaryDir stick;
  for (bool zip : {false, true}) {
    SCOPED_TRACE(zip ? "zipped" : "plain");
    // The stick folder is shared by both rounds; without this the .gbk of the plain round would
    // still lie there in the zipped one.
    for (const QString& name : Backup_Files_In(stick.path())) QFile::remove(stick.filePath(name));
    view = TRecording_Backup_View();
    TForm_Backup_Logic logic(setup(), view);
    // The drive lookup is replaced before the click, since the click is what decides between
    // writing directly and moving.
    logic.Drive_Kind = Removable_At(stick.path());
    TBackup_Choice choice;
    choice.Own_Folder = true;
    choice.Own_Dir = stick.path();
    choice.Zip = zip;
    logic.SaveBtnClick(choice);

    const QString moved = QLatin1String(Backup_Stamp) + (zip ? QStringLiteral(".zip") : QStringLiteral(".gbk"));
    EXPECT_TRUE(view.errors.isEmpty()) << view.errors.join(QLatin1Char('\n')).toStdString();
    // Only the zip archive travels when zipping was on.
    EXPECT_EQ(Backup_Files_In(stick.path()), QStringList{moved});
    EXPECT_EQ(Backup_File_Mode(stick.filePath(moved)), 0600u);
    EXPECT_TRUE(view.log.contains(QStringLiteral(" ** NOW moving to ") + stick.path() + QStringLiteral(" **")))
        << view.log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(view.log.last(), QStringLiteral(" *** END OF BACKUP ***"));
    // The default backup folder must not hold a second copy of what was moved.
    EXPECT_FALSE(QFileInfo::exists(backupFolder() + QLatin1Char('/') + moved));
  }
}

TEST_F(BackupLogicTest, AFailedMoveLeavesTheCopyInThePrivateFolderAndSaysWhere) {
  // This folder is never created, so the backup itself succeeds and only the move fails.
  const QString gone = scratch.filePath(QStringLiteral("stick-pulled"));
  TForm_Backup_Logic logic(setup(), view);
  logic.Drive_Kind = Removable_At(gone);
  TBackup_Choice choice;
  choice.Own_Folder = true;
  choice.Own_Dir = gone;
  logic.SaveBtnClick(choice);

  // Fatal on purpose: the next lines read the first error, which must exist.
  ASSERT_EQ(view.errors.size(), 1);
  const QString prefix = QStringLiteral("ERROR|MOVE FAILED. The backup file exists in\r");
  ASSERT_TRUE(view.errors.front().startsWith(prefix)) << view.errors.front().toStdString();
  // The rest of the message after the prefix is the full path of the kept file. The test finds the
  // file through this text alone, just as a user would have to.
  const QString kept = view.errors.front().mid(prefix.size());
  EXPECT_EQ(QFileInfo(kept).fileName(), QLatin1String(Backup_Stamp) + QStringLiteral(".gbk"));
  EXPECT_TRUE(QFileInfo(kept).isFile());
  EXPECT_EQ(Backup_File_Mode(kept), 0600u);
  // The folder is closed to others too: 0700 lets only the owner list or enter it.
  EXPECT_EQ(Backup_File_Mode(QFileInfo(kept).absolutePath()), 0700u);
  EXPECT_EQ(restoredVersion(kept), Schema_Version_Current);
  EXPECT_EQ(view.enabled_steps.last(), true);
  // The logic leaves the kept copy and its folder behind, so the test removes both.
  QDir(QFileInfo(kept).absolutePath()).removeRecursively();
}

TEST_F(BackupLogicTest, AFailedBackupShowsTheErrorAndLeavesNoFile) {
  TBackup_Setup broken = setup();
  broken.Database_Name = scratch.filePath(QStringLiteral("no-such.fdb"));
  TForm_Backup_Logic logic(broken, view);
  logic.Make_Default_Folder();
  logic.SaveBtnClick(TBackup_Choice());
  EXPECT_EQ(view.errors.size(), 1);
  EXPECT_TRUE(view.errors.front().startsWith(QStringLiteral("ERROR|")));
  // A backup that fails must not leave an empty or partial .gbk that could be taken for a good
  // one.
  EXPECT_EQ(Backup_Files_In(backupFolder()), QStringList());
  EXPECT_FALSE(logic.Backup_Made());
  // The controls are released after a failure as well, or the window could not be used again.
  EXPECT_EQ(view.enabled_steps, (QList<bool>{false, true}));
}

// The properties come as thirteen lines in a fixed order, three blocks each closed by a blank line
// (" "), and then the databases. The station's attachment keeps the copy open meanwhile, so its
// file name is expected among them.
TEST_F(BackupLogicTest, SweepAndServerPropertiesOnTheEmbeddedEngine) {
  TForm_Backup_Logic logic(setup(), view);
  logic.Limbo1Click(QStringLiteral("Sweep DB"));
  EXPECT_EQ(view.log.last(), QStringLiteral("Sweep DB: ok"));

  view.log.clear();
  logic.Statistics1Click();
  ASSERT_GE(view.log.size(), 13);
  const QStringList heads{"**** SERVER configuration ****", "Base location: ", "Msg File location: ",
                          "Security File location: ", " ", "**** SERVER identity ****", "Server Version: ",
                          "Server implementation: ", " ", "**** DATABASES Info ****", "Number of Attachments: ",
                          "Number of Databases: ", " "};
  for (int i = 0; i < heads.size(); ++i) EXPECT_TRUE(view.log[i].startsWith(heads[i])) << i << view.log[i].toStdString();
  EXPECT_TRUE(view.log[6].contains(QStringLiteral("Firebird"))) << view.log[6].toStdString();
  // The first thirteen lines are skipped so that the name has to come from the list of databases.
  EXPECT_TRUE(view.log.mid(13).join(QLatin1Char(' ')).contains(QFileInfo(db.path()).fileName()))
      << view.log.join(QLatin1Char('\n')).toStdString();
}

TEST(BackupLogicRules, ServerOfTheServicesAndTheFileName) {
  TRecording_Backup_View view;
  const struct {
    const char* database;
    bool local;
    const char* server;
    uint8_t protocol;
  } rows[] = {
      {"/srv/zento/data.fdb", false, "", Fb_Protocol_Tcp},
      {"localhost:/srv/zento/data.fdb", false, "localhost", Fb_Protocol_Tcp},
      {"127.0.0.1/3051:/srv/zento/data.fdb", false, "127.0.0.1/3051", Fb_Protocol_Tcp},
      {"localhost:/srv/zento/data.fdb", true, "", Fb_Protocol_Local},
  };
  for (const auto& row : rows) {
    TBackup_Setup setup;
    setup.Database_Name = QString::fromLatin1(row.database);
    setup.Local_Mode = row.local;
    setup.Password = QStringLiteral("secret");
    TForm_Backup_Logic logic(setup, view);
    EXPECT_EQ(logic.Server_Text(), QString::fromLatin1(row.server)) << row.database;
    EXPECT_EQ(logic.Server_Rec().Server_Name, QString::fromLatin1(row.server)) << row.database;
    EXPECT_EQ(logic.Server_Rec().Protocol, row.protocol) << row.database;
    EXPECT_EQ(logic.Server_Rec().Password, QStringLiteral("secret"));
    EXPECT_EQ(logic.Database_File(), QStringLiteral("/srv/zento/data.fdb"));
  }
  EXPECT_EQ(TForm_Backup_Logic::Backup_File_Name(QStringLiteral("/x/backup"), Encode_Date_Time(2026, 3, 3, 14, 5, 9)),
            QStringLiteral("/x/backup/Day_2026_03_03_14_05_09.gbk"));
  // A folder that already ends in a slash does not get a second one.
  EXPECT_EQ(TForm_Backup_Logic::Backup_File_Name(QStringLiteral("/x/"), Encode_Date_Time(2026, 12, 31, 23, 59, 58)),
            QStringLiteral("/x/Day_2026_12_31_23_59_58.gbk"));
}

// The end of the bar is the number of whole 32768-byte blocks, but at least 2: 1000000 bytes hold
// 30 blocks, 65535 hold one and still get 2. A file of at least one block starts at position 1; a
// smaller one starts at 2, already full.
TEST(BackupLogicRules, TheZipBarFollowsTheFileSizes) {
  const struct {
    int64_t size;
    int max;
    int position;
  } rows[] = {{0, 2, 2}, {32767, 2, 2}, {32768, 2, 1}, {65535, 2, 1}, {65536, 2, 1}, {1000000, 30, 1}};
  for (const auto& row : rows) {
    TZip_Bar_Logic bar;
    bar.File_Start(row.size);
    EXPECT_EQ(bar.Bar(), (TBackup_Bar{1, row.max, row.position, true})) << row.size;
  }
  TZip_Bar_Logic bar;
  bar.File_Start(4 * 32768);
  // Four blocks give an end of 4, so ten updates overshoot it and the position has to stop there.
  for (int i = 0; i < 10; ++i) bar.Update();
  EXPECT_EQ(bar.Bar().Position, 4);  // never beyond the end
  bar.End_Of_Batch();
  EXPECT_EQ(bar.Bar(), TBackup_Bar());
}

TEST(BackupLogicRules, TheChoiceIsKeptInTheIniFile) {
  QTemporaryDir dir;
  TRecording_Backup_View view;
  TBackup_Setup setup;
  setup.Ini_File = dir.filePath(QStringLiteral("Layouts.ini"));
  setup.Program_Folder = dir.path() + QLatin1Char('/');
  TForm_Backup_Logic logic(setup, view);
  // Nothing stored: the default folder, no boxes.
  EXPECT_EQ(logic.Load_Choice(), (TBackup_Choice{false, dir.filePath(QStringLiteral("backup")), false, false}));
  const TBackup_Choice chosen{true, QStringLiteral("/media/usb/hotel"), true, true};
  logic.Save_Choice(chosen);
  // A new logic object is used for reading, so the values can only come from the ini file and not
  // from memory.
  EXPECT_EQ(TForm_Backup_Logic(setup, view).Load_Choice(), chosen);
  // The own folder is kept even when it is not the one chosen, so it is still there when the user
  // switches back.
  const TBackup_Choice plain{false, QStringLiteral("/media/usb/hotel"), false, true};
  logic.Save_Choice(plain);
  EXPECT_EQ(TForm_Backup_Logic(setup, view).Load_Choice(), plain);
}

// Runs the same logic against a separate Firebird server started for the test. The database is
// named as host:path, which sends the logic through that server, and the server's own password is
// needed to log in.
class BackupServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testkit::FbTestServer::serverBinary().isEmpty()) GTEST_SKIP() << "the Firebird server is not installed";
    if (testkit::Gbak_Binary().isEmpty()) GTEST_SKIP() << "gbak is not installed";
    QString why;
    ASSERT_TRUE(server.start(&why)) << why.toStdString();
    ASSERT_TRUE(QFile::copy(testkit::TempDatabase::templatePath(), server.dataFolder() + QStringLiteral("/data.fdb")));
    Set_Test_Now(Encode_Date_Time(2026, 3, 3, 14, 5, 9));
  }
  void TearDown() override { Reset_Test_Clock(); }

  TBackup_Setup setup() const {
    TBackup_Setup s;
    s.Database_Name = server.host() + QStringLiteral(":") + server.dataFolder() + QStringLiteral("/data.fdb");
    s.Password = server.sysdbaPassword();
    s.Program_Folder = program.path() + QLatin1Char('/');
    return s;
  }

  testkit::FbTestServer server;
  QTemporaryDir program;
  QTemporaryDir scratch;
  TRecording_Backup_View view;
};

TEST_F(BackupServerTest, TheServerSendsTheBackupAndThisProcessWritesIt) {
  FbAttachment station;
  ASSERT_TRUE(station.attach(server.connectParams(QStringLiteral("data.fdb"))));
  TForm_Backup_Logic logic(setup(), view);
  EXPECT_EQ(logic.Server_Text(), server.host());
  logic.Make_Default_Folder();
  TBackup_Choice choice;
  choice.Zip = true;
  choice.Erase_Gbk = true;
  logic.SaveBtnClick(choice);

  EXPECT_TRUE(view.errors.isEmpty()) << view.errors.join(QLatin1Char('\n')).toStdString();
  const QString folder = program.filePath(QStringLiteral("backup"));
  EXPECT_EQ(Backup_Files_In(folder), QStringList{QLatin1String(Backup_Stamp) + QStringLiteral(".zip")});
  EXPECT_EQ(Backup_File_Mode(folder + QLatin1Char('/') + QLatin1String(Backup_Stamp) + QStringLiteral(".zip")), 0600u);
  // The password is handed to the service and must not show up in any line the user sees.
  for (const QString& line : view.log) EXPECT_FALSE(line.contains(server.sysdbaPassword())) << line.toStdString();

  // The archive's backup restores.
  view = TRecording_Backup_View();
  // The first run erased its .gbk after zipping, so a second run without zipping supplies a file
  // that can be restored. The same logic object serves both, which shows it can be started again.
  logic.SaveBtnClick(TBackup_Choice());
  const QString gbk = folder + QLatin1Char('/') + QLatin1String(Backup_Stamp) + QStringLiteral(".gbk");
  EXPECT_EQ(Backup_File_Mode(gbk), 0600u);
  int32_t version = 0;
  QString why;
  EXPECT_TRUE(testkit::Restored_Schema_Version(gbk, scratch.path(), version, &why)) << why.toStdString();
  EXPECT_EQ(version, Schema_Version_Current);

  view.log.clear();
  logic.Limbo1Click(QStringLiteral("Sweep DB"));
  EXPECT_EQ(view.log.last(), QStringLiteral("Sweep DB: ok"));
}

TEST_F(BackupServerTest, ASweepOnAStoppedServerCouldNotStart) {
  TForm_Backup_Logic logic(setup(), view);
  // Stopped only after the logic was built, so the failure comes when the service is called.
  server.stop();
  logic.Limbo1Click(QStringLiteral("Sweep DB"));
  // Two lines are needed: the fixed text first, then a line with the reason, which only has to be
  // non-empty.
  ASSERT_GE(view.log.size(), 2) << view.log.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(view.log.front(), QStringLiteral("Sweep DB: Couldn't start"));
  EXPECT_FALSE(view.log[1].isEmpty());
  TFBServiceRunningRec outcome;
  // Called directly because the menu action gives only log lines; here the result code shows that
  // attaching to the service failed, not the sweep itself.
  EXPECT_FALSE(logic.Run_Validation(logic.Server_Rec(), logic.Database_File(), fb_repair::Sweep, outcome));
  EXPECT_EQ(outcome.Result_Code, Fb_Service_Attach_Error);

  // Properties of an unreachable server show nothing.
  view.log.clear();
  logic.Statistics1Click();
  EXPECT_TRUE(view.log.isEmpty());
}

}  // namespace
}  // namespace zento
