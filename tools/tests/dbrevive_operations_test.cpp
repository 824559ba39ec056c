// The maintenance tool's operations on a database of the test's own, on the embedded
// engine: backups read back by Debian's gbak, restores from a .gbk, .zip and .gz, with the
// services and with gbak, a restructure and the repair actions, and authgate's release
// and take back around the work on the file.

#include "tools/dbrevive/dbrevive_operations.h"

#include "database/fb/fb_service.h"
#include "database/tests/fb_test_support.h"
#include "database/zip_archive.h"
#include "testkit/gbak_restore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <zlib.h>

#include <utility>

namespace zento::tools {
namespace {

using test::text;

// Keeps what an operation reports so a test can check it after the click returns. A message is
// stored as "caption: text", while bar updates are dropped. Assigning a fresh TRecorded_Output
// empties the lists between rounds without replacing the fixture's object.
class TRecorded_Output final : public TDbrevive_Output {
 public:
  void Log_Clear() override { log.clear(); }
  void Log_Add(const QString& line) override { log << line; }
  void Show_Message(const QString& text, const QString& caption) override { messages << caption + QStringLiteral(": ") + text; }
  void Show_Bar(const TBackup_Bar&) override {}
  void Show_Wait_Box(bool shown) override { wait_boxes << shown; }
  QStringList log, messages;
  QList<bool> wait_boxes;
};

// Writes the two calls into one list, so their order can be checked as well as their number. {254,
// 253} means one release followed by one take back, and an empty list means the operation never
// asked for the file.
class TRecorded_Lending final : public TAuthgate_Lending {
 public:
  void Release() override { datagrams << 254; }
  void Take_Back() override { datagrams << 253; }
  QList<int> datagrams;
};

// Real time with waits that cost nothing: Now passes through, so names built from it look as they
// do in use, while Wait_Ms adds up the milliseconds asked for and returns at once.
class TNo_Wait_Clock final : public TDbrevive_Clock {
 public:
  TDateTime Now() override { return zento::Now(); }
  void Wait_Ms(int ms) override { waited += ms; }
  int waited = 0;
};

// A file that cannot be opened gives an empty array, which no real digest equals, since a SHA-256
// result is 32 bytes long even for an empty file.
QByteArray File_Sha256(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(&file);
  return hash.result();
}

// The gzip file of `source` with the stored name, through zlib's gzip wrapper.
bool Gzip_Test_File(const QString& source, const QString& gz, const char* stored_name) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return false;
  const QByteArray data = in.readAll();
  z_stream stream{};
  // 15 is the largest window zlib offers, and adding 16 asks for a gzip header and trailer instead
  // of zlib's own. deflateSetHeader below succeeds only on a stream opened this way.
  if (deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  gz_header header{};
  header.name = reinterpret_cast<Bytef*>(const_cast<char*>(stored_name));
  header.time = 1700000000;
  // Has to come after deflateInit2 and before the first deflate, which writes the header. zlib
  // keeps the pointer and takes no copy, so header and stored_name must live until deflate has
  // run.
  deflateSetHeader(&stream, &header);
  // deflateBound gives the most that a single deflate call can produce for this stream, and 256
  // bytes are added on top. The whole output therefore fits, and no loop over partial buffers is
  // needed.
  QByteArray out(static_cast<int>(deflateBound(&stream, static_cast<uLong>(data.size())) + 256), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  // Z_FINISH in one call must end the stream. Another result means the output is incomplete, and
  // the function then returns false without creating the file.
  const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
  out.truncate(static_cast<int>(stream.total_out));
  deflateEnd(&stream);
  QFile file(gz);
  // The order of the conditions matters: the target is opened only after a complete stream, and a
  // short write counts as failure.
  return done && file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

// Gives each test a database of 300 rows with no attachment left open, and a job set for the local
// protocol with the installed gbak. A test adjusts job, calls Operations() for one action, then
// reads output, lending and the files on disk.
class DbreviveOperations : public test::FbDatabaseTest {
 protected:
  void SetUp() override {
    // A skip raised in SetUp also keeps the test body from running, so nothing below has to cope
    // with an empty gbak path.
    if (testkit::Gbak_Binary().isEmpty()) GTEST_SKIP() << "gbak (package firebird3.0-utils) is not installed";
    ASSERT_NO_FATAL_FAILURE(openDatabase({QStringLiteral("create table T_ROWS (N integer, NAME varchar(40))")}));
    Add_Rows(300);
    // The operations set this file aside, replace it or have it hashed, so the fixture's own
    // attachment must not stay open on it. Add_Rows attaches again when more rows are wanted.
    attachment.detach();
    ASSERT_TRUE(out.isValid());
    job.Settings.Protocol = TDbrevive_Protocol::Local;
    job.Settings.Gbak_Path = testkit::Gbak_Binary();
    job.Settings.Gbak_Valid = true;
    job.Database = db.path();
  }

  // Attaches if needed and leaves the attachment open, so a caller must detach before starting an
  // operation. Numbers start from 0 on each call; the table has no unique key, so 300 rows and
  // then 20 more make 320. The assertion leaves only this helper, which is why tests wrap the call
  // in ASSERT_NO_FATAL_FAILURE.
  void Add_Rows(int rows) {
    if (!attachment.isAttached()) {
      ASSERT_TRUE(attachment.attach(db.params())) << text(attachment.lastError());
    }
    for (int i = 0; i < rows; ++i)
      run(QStringLiteral("insert into T_ROWS (N, NAME) values (?, ?)"),
          {FbValue(i), FbValue(QStringLiteral("Δωμάτιο %1").arg(i))});
  }

  // The rows of a database file, on an attachment of its own.
  int64_t Rows_Of(const QString& file) {
    // Starts from the test database's own connection parameters and changes the file alone, so a
    // restored copy is opened just as the original was.
    FbConnectParams params = db.params();
    params.database = file;
    FbAttachment other;
    if (!other.attach(params)) {
      // ASSERT macros cannot be used in a function that returns a value, so a failure is recorded
      // by hand. The -1 returned with it can never match an expected row count.
      ADD_FAILURE() << "cannot attach " << file.toStdString() << " " << text(other.lastError());
      return -1;
    }
    FbTransaction transaction(other, FbTransactionOptions::readOnlyCommitted());
    FbStatement statement(other);
    if (!transaction.start() || !statement.prepare(transaction, QStringLiteral("select count(*) from T_ROWS")) ||
        !statement.execute(transaction, {})) {
      ADD_FAILURE() << text(statement.lastError());
      return -1;
    }
    const int64_t rows = statement.row().value(0).toInt64();
    transaction.commit();
    // Detached before returning, so the next step finds the file without this attachment.
    other.detach();
    return rows;
  }

  // A backup of the database as it is now, by the services.
  QString Backup_Now(const QString& name) {
    const QString file = out.filePath(name);
    FbService service;
    // EXPECT instead of ASSERT, because the function returns a value. After a failure the path is
    // still returned, and the test goes on with the failure already recorded.
    EXPECT_TRUE(service.attach(FbServiceParams())) << text(service.lastError());
    EXPECT_TRUE(service.backup(db.path(), file, {})) << text(service.lastError());
    service.detach();
    return file;
  }

  // Builds a new object for each action from job as it stands, so settings must be made before the
  // call. Tests that need other file functions construct TDbrevive_Operations themselves.
  TDbrevive_Operations Operations() { return TDbrevive_Operations(job, output, lending, System_Files(), clock); }

  QTemporaryDir out;
  TDbrevive_Job job;
  TRecorded_Output output;
  TRecorded_Lending lending;
  TNo_Wait_Clock clock;
};

// With Own_Folder off, the backup goes into a folder named "backup" beside the database. The name
// is Day_, four digits and five groups of two digits. The row count after a separate gbak restore
// shows the content is whole, which the file's presence alone would not.
TEST_F(DbreviveOperations, BackupIntoTheDefaultFolderRestoresWithItsRows) {
  job.Own_Folder = false;
  Operations().Backup_Click();
  const QDir folder(QFileInfo(db.path()).absolutePath() + QStringLiteral("/backup"));
  const QStringList made = folder.entryList({QStringLiteral("Day_*.gbk")}, QDir::Files);
  ASSERT_EQ(made.size(), 1) << output.log.join(QLatin1Char('\n')).toStdString() << output.messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Day_\\d{4}_\\d\\d_\\d\\d_\\d\\d_\\d\\d_\\d\\d\\.gbk$")).match(made[0]).hasMatch());
  const QString restored = out.filePath(QStringLiteral("check.fdb"));
  QString why;
  ASSERT_TRUE(testkit::Gbak_Restore(folder.filePath(made[0]), restored, &why)) << why.toStdString();
  EXPECT_EQ(Rows_Of(restored), 300);
  // A backup leaves the live file in its place, so authgate is not asked to let go of it.
  EXPECT_TRUE(lending.datagrams.isEmpty());
  EXPECT_TRUE(output.messages.isEmpty()) << output.messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DbreviveOperations, BackupZippedOnARemovableDriveGoesThroughAPrivateFolder) {
  // The folder is not created here, so the operation has to make it, and the space in its name has
  // to survive the whole path handling.
  const QString stick = out.filePath(QStringLiteral("usb stick"));
  job.Own_Folder = true;
  job.Own_Dir = stick;
  job.Zip = true;
  TDbrevive_Operations operations = Operations();
  // Stands in for the system's answer about drives: paths under the stick count as removable and
  // the rest as fixed, so the test needs no real device.
  operations.Drive_Kind = [&](const QString& folder) {
    return folder.startsWith(stick) ? TDrive_Kind::Removable : TDrive_Kind::Fixed;
  };
  operations.Backup_Click();
  const QStringList made = QDir(stick).entryList(QDir::Files);
  // The listing takes in files of all names, so a single entry also shows that no unzipped .gbk
  // stayed on the stick.
  ASSERT_EQ(made.size(), 1) << output.log.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(made[0].endsWith(QStringLiteral(".zip")));
  // The two log lines show the two steps: the backup is zipped first, and the finished archive is
  // then moved to the stick.
  EXPECT_TRUE(output.log.contains(QStringLiteral(" ** NOW moving to ZIP file **")));
  EXPECT_TRUE(output.log.contains(QStringLiteral(" ** NOW moving to ") + stick + QLatin1Char('/') + made[0] + QStringLiteral(" **")))
      << output.log.join(QLatin1Char('\n')).toStdString();
  TZip_Listing listing;
  ASSERT_TRUE(Zip_List(QDir(stick).filePath(made[0]), listing));
  ASSERT_EQ(listing.Entries.size(), 1u);
  const QString gbk = out.filePath(QStringLiteral("from.gbk"));
  // The entry is taken out under the name found in the listing and restored, so the archive is
  // judged by the 300 rows it gives back.
  ASSERT_TRUE(Zip_Extract_Entry(QDir(stick).filePath(made[0]), listing.Entries[0].Name, gbk));
  QString why;
  ASSERT_TRUE(testkit::Gbak_Restore(gbk, out.filePath(QStringLiteral("check.fdb")), &why)) << why.toStdString();
  EXPECT_EQ(Rows_Of(out.filePath(QStringLiteral("check.fdb"))), 300);
}

TEST_F(DbreviveOperations, RestoreFromAZipAndAGzipTakesTheBackupsRows) {
  // Taken while the table has 300 rows. The 20 added afterwards make the live file differ from the
  // backup, so the count tells which of the two is in place.
  const QString gbk = Backup_Now(QStringLiteral("DATA.GBK"));
  ASSERT_NO_FATAL_FAILURE(Add_Rows(20));
  attachment.detach();
  const QString zip = out.filePath(QStringLiteral("backup.zip"));
  const QString notes = out.filePath(QStringLiteral("a.txt"));
  {
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("notes");
  }
  // The text file goes in first, so a restore that simply took the first entry would fail. The
  // last argument is the archive's comment.
  ASSERT_EQ(Zip_Files(zip, {{notes, QStringLiteral("a.txt")}, {gbk, QStringLiteral("DATA.GBK")}}, QStringLiteral("Hotel")),
            Zip_Ok);
  const QString gz = out.filePath(QStringLiteral("backup.gz"));
  // The stored name differs from backup.gz in both base and extension, so the check on the
  // extracted name shows that it came from the gzip header.
  ASSERT_TRUE(Gzip_Test_File(gbk, gz, "DATA.FBK"));

  for (const QString& source : {zip, gz}) {
    output = TRecorded_Output();
    lending.datagrams.clear();
    job.Backup_File = source;
    // Makes sure that each round starts from 320 rows; otherwise a restore that did nothing could
    // pass as one that worked.
    ASSERT_EQ(Rows_Of(db.path()), 320);
    Operations().Restore_Click();
    EXPECT_EQ(Rows_Of(db.path()), 300) << source.toStdString() << "\n"
                                       << output.log.join(QLatin1Char('\n')).toStdString()
                                       << output.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lending.datagrams, (QList<int>{254, 253}));
    // Waiting is done in whole steps of Release_Pause_Ms. The remainder is also 0 when no wait was
    // needed, so the number of steps is left open.
    EXPECT_EQ(clock.waited % Release_Pause_Ms, 0);
    const QString extracted = source == zip ? QStringLiteral("DATA.GBK") : QStringLiteral("DATA.FBK");
    // The log names different things for the two kinds: the entry's name for a zip, the archive's
    // full path for a gzip.
    EXPECT_TRUE(output.log.contains(QStringLiteral("extracting ") + (source == zip ? extracted : source)));
    const QStringList deleting = output.log.filter(QRegularExpression(QStringLiteral("^deleting ")));
    ASSERT_EQ(deleting.size(), 1);
    // "deleting " is 9 characters long, so the rest of the line is the path. It must end in the
    // extracted name, be gone by now and lie outside the folder holding the archives.
    const QString private_copy = deleting[0].mid(9);
    EXPECT_TRUE(private_copy.endsWith(QLatin1Char('/') + extracted));
    EXPECT_FALSE(QFileInfo::exists(private_copy));
    EXPECT_FALSE(private_copy.startsWith(out.path()));
    // The live file was set aside under its name and holds the rows it had.
    EXPECT_TRUE(QFileInfo::exists(Set_Aside_Name(db.path(), false)));
    if (source == zip) {
      EXPECT_EQ(Rows_Of(Set_Aside_Name(db.path(), false)), 320);
      // Back to 320 rows for the gzip's round.
      ASSERT_NO_FATAL_FAILURE(Add_Rows(20));
      attachment.detach();
    }
  }
}

// Both ways of restoring, from a backup cut in half: an error, and the live database is
// byte for byte what it was, with no file left beside it.
class DbreviveFailedRestore : public DbreviveOperations, public ::testing::WithParamInterface<bool> {};

// Runs twice, with GetParam() false for the services and true for gbak.
TEST_P(DbreviveFailedRestore, LeavesTheLiveDatabaseAsItWas) {
  const QString gbk = Backup_Now(QStringLiteral("full.gbk"));
  QFile full(gbk);
  ASSERT_TRUE(full.open(QIODevice::ReadOnly));
  const QByteArray bytes = full.readAll();
  const QString truncated = out.filePath(QStringLiteral("cut.gbk"));
  {
    QFile file(truncated);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Half of a real backup begins correctly and then stops, so the restore can fail after it has
    // started. The inner block closes the file, which puts the bytes on disk before the operation
    // reads them.
    file.write(bytes.left(bytes.size() / 2));
  }
  // Taken after Backup_Now, since attaching to a database can change its header. For the same
  // reason the row count, which attaches too, comes last in this test.
  const QByteArray before = File_Sha256(db.path());
  const QStringList files_before = QDir(QFileInfo(db.path()).absolutePath()).entryList(QDir::Files);
  job.Backup_File = truncated;
  job.Use_Gbak = GetParam();
  Operations().Restore_Click();
  EXPECT_EQ(File_Sha256(db.path()), before) << output.log.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(QDir(QFileInfo(db.path()).absolutePath()).entryList(QDir::Files), files_before);
  // Authgate gets the file back after a failed restore too, just as after a good one.
  EXPECT_EQ(lending.datagrams, (QList<int>{254, 253}));
  EXPECT_EQ(output.messages.size(), 1) << output.log.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Rows_Of(db.path()), 300);
}

INSTANTIATE_TEST_SUITE_P(ServicesAndGbak, DbreviveFailedRestore, ::testing::Bool());

TEST_F(DbreviveOperations, StoredNamesBecomeBaseNamesInThePrivateFolder) {
  const QString gbk = Backup_Now(QStringLiteral("day.gbk"));
  const QString zip = out.filePath(QStringLiteral("evil.zip"));
  // The entry's name climbs two folders. The restore must keep its last part alone, so
  // "../../x.gbk" is extracted as "x.gbk"; the gzip's "../evil.gbk" likewise becomes "evil.gbk".
  ASSERT_EQ(Zip_Files(zip, {{gbk, QStringLiteral("../../x.gbk")}}, QString()), Zip_Ok);
  const QString gz = out.filePath(QStringLiteral("evil.gz"));
  ASSERT_TRUE(Gzip_Test_File(gbk, gz, "../evil.gbk"));
  for (const auto& [source, name] : {std::pair{zip, QStringLiteral("x.gbk")}, std::pair{gz, QStringLiteral("evil.gbk")}}) {
    output = TRecorded_Output();
    job.Backup_File = source;
    Operations().Restore_Click();
    const QStringList to = output.log.filter(QRegularExpression(QStringLiteral("^to ")));
    ASSERT_EQ(to.size(), 1) << output.log.join(QLatin1Char('\n')).toStdString();
    // "to " is 3 characters long, and what follows is the path the backup was extracted to. The
    // file itself is already deleted, so its place is judged from the log.
    const QFileInfo landed(to[0].mid(3));
    EXPECT_EQ(landed.fileName(), name);
    EXPECT_FALSE(landed.absolutePath().startsWith(out.path()));
    EXPECT_FALSE(landed.exists());
    EXPECT_EQ(Rows_Of(db.path()), 300) << output.log.join(QLatin1Char('\n')).toStdString();
  }
  // Nothing beside or above the archives' folder.
  for (const QString& folder : {out.path(), QFileInfo(out.path()).absolutePath()})
    for (const char* name : {"x.gbk", "evil.gbk"}) EXPECT_FALSE(QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(name)));
}

TEST_F(DbreviveOperations, ASetAsideNameThatCannotBeDeletedGivesTheNextOldName) {
  // Linux deletes any file of a writable folder: the seam refuses it.
  class TSticky_Files final : public TDbrevive_Files {
   public:
    bool Exists(const QString& path) override { return System_Files().Exists(path); }
    bool Is_File(const QString& path) override { return System_Files().Is_File(path); }
    bool Is_Executable_File(const QString& path) override { return System_Files().Is_Executable_File(path); }
    int64_t Size(const QString& path) override { return System_Files().Size(path); }
    int64_t Free_Bytes(const QString& folder) override { return System_Files().Free_Bytes(folder); }
    bool Remove(const QString& path) override {
      // Refuses names with the prefix of the first set-aside file and passes the rest to the real
      // function, so other temporary files are still cleaned up.
      return QFileInfo(path).fileName().startsWith(QStringLiteral("before_restore_")) ? false : System_Files().Remove(path);
    }
    bool Rename(const QString& from, const QString& to, QString* why) override { return System_Files().Rename(from, to, why); }
    bool Copy(const QString& from, const QString& to, QString* why) override { return System_Files().Copy(from, to, why); }
    bool Make_Path(const QString& folder) override { return System_Files().Make_Path(folder); }
    void Match_Permissions(const QString& model, const QString& file) override { System_Files().Match_Permissions(model, file); }
  } sticky;
  const QString gbk = Backup_Now(QStringLiteral("day.gbk"));
  job.Backup_File = gbk;
  const QString folder = QFileInfo(db.path()).absolutePath() + QLatin1Char('/');
  const QString base = QFileInfo(db.path()).completeBaseName();
  // The rounds build on one another in the same folder. The first finds its set-aside name free;
  // the second meets that file, cannot delete it and takes .old1; the third finds .old1 in use as
  // well and takes .old2.
  for (const QString& expected : {Set_Aside_Name(db.path(), false), folder + base + QStringLiteral(".old1.fdb"),
                                  folder + base + QStringLiteral(".old2.fdb")}) {
    output = TRecorded_Output();
    // Built directly, because Operations() would pass the system's file functions in place of
    // sticky.
    TDbrevive_Operations(job, output, lending, sticky, clock).Restore_Click();
    EXPECT_TRUE(output.log.contains(QStringLiteral("*** MOVED to \"") + expected + QLatin1Char('"')))
        << output.log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFileInfo::exists(expected));
    EXPECT_EQ(Rows_Of(db.path()), 300);
  }
}

TEST_F(DbreviveOperations, GbakRestoreLogsItsLineAndKeepsThePasswordOut) {
  const QString gbk = Backup_Now(QStringLiteral("day.gbk"));
  ASSERT_NO_FATAL_FAILURE(Add_Rows(5));
  attachment.detach();
  job.Use_Gbak = true;
  job.Backup_File = gbk;
  // Switched off so that -NO_VALIDITY has to appear. Together with the page size and buffers
  // below, this gives three options whose place and order in the command line are checked.
  job.Restore.Validity = false;
  job.Settings.Page_Size = 8192;
  job.Settings.Page_Buffers = 512;
  job.Settings.Password = QStringLiteral("never-shown-pw");
  Operations().Restore_Click();
  EXPECT_EQ(Rows_Of(db.path()), 300) << output.log.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(output.log.contains(QStringLiteral("*** USING GBAK.EXE ***")));
  const QStringList lines = output.log.filter(QStringLiteral(" -c -v "));
  ASSERT_EQ(lines.size(), 1);
  // The expected start ends just after the backup's path, so the target file, whose name the test
  // does not fix, stays out of the comparison.
  EXPECT_TRUE(lines[0].startsWith(QLatin1Char('"') + testkit::Gbak_Binary() + QStringLiteral("\" -c -v -PAGE_SIZE 8192 -BUFFERS 512 -NO_VALIDITY \"") + gbk + QStringLiteral("\" ")))
      << lines[0].toStdString();
  // gbak's own lines reach the log.
  EXPECT_FALSE(output.log.filter(QStringLiteral("gbak:")).isEmpty());
  for (const QString& line : output.log) EXPECT_FALSE(line.contains(job.Settings.Password));
  // Shown once and hidden once, in that order, so the box does not stay up after the operation.
  EXPECT_EQ(output.wait_boxes, (QList<bool>{true, false}));
}

// A gbak of the test's own that writes down what it was given: its arguments, its
// environment and the password file it was pointed at, then makes the backup file.
TEST_F(DbreviveOperations, TheServersPasswordReachesGbakOnlyInItsFile) {
  const QString tools = out.filePath(QStringLiteral("bin"));
  ASSERT_TRUE(QDir().mkpath(tools));
  const QString seen = out.filePath(QStringLiteral("seen.txt"));
  const QString script = tools + QStringLiteral("/gbak");
  {
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each argument is written with "arg:" and each environment line with "env:". The argument
    // after -FETCH_PASSWORD is the password file, whose mode, content and path are noted while it
    // still exists; the one before it is taken as the backup to create. arg(seen) fills in %1 and
    // leaves stat's %a alone.
    file.write(QStringLiteral("#!/bin/sh\n"
                              "{ for a in \"$@\"; do echo \"arg:$a\"; done; env | sed 's/^/env:/';\n"
                              "  prev=; for a in \"$@\"; do\n"
                              "    if [ \"$prev\" = -FETCH_PASSWORD ]; then echo \"mode:$(stat -c %a \"$a\")\"; echo \"pw:$(cat \"$a\")\"; echo \"file:$a\"; fi\n"
                              "    if [ \"$a\" = -FETCH_PASSWORD ]; then backup=$prev; fi; prev=$a; done; } > '%1'\n"
                              "echo 'gbak:closing file, committing, and finishing.'\n"
                              "printf backup > \"$backup\"\n")
                   .arg(seen)
                   .toUtf8());
  }
  // A newly written file has no execute permission, and without it the script could not be started
  // as gbak.
  QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QString secret = QStringLiteral("pw-secret-9");
  qputenv("ISC_PASSWORD", secret.toUtf8());  // not even one this process was given
  job.Use_Gbak = true;
  job.Settings.Gbak_Path = script;
  // Over TCP the database is given to gbak as server, colon, path, which is the form checked below
  // as "localhost:" and the file.
  job.Settings.Protocol = TDbrevive_Protocol::Tcp;
  job.Settings.Server_Name = QStringLiteral("localhost");
  job.Settings.Password = secret;
  Operations().Backup_Click();
  // Cleared before the first assertion that could leave the test, so later tests in the same
  // process do not inherit the variable.
  qunsetenv("ISC_PASSWORD");
  QFile file(seen);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << output.log.join(QLatin1Char('\n')).toStdString();
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  EXPECT_TRUE(lines.contains(QStringLiteral("pw:") + secret));
  // 600 lets the file's owner read and write it and gives no access to group or others.
  EXPECT_TRUE(lines.contains(QStringLiteral("mode:600")));
  EXPECT_TRUE(lines.contains(QStringLiteral("env:ISC_USER=SYSDBA")));
  EXPECT_TRUE(lines.contains(QStringLiteral("arg:localhost:") + db.path()));
  for (const QString& line : lines) {
    // The check is limited to arguments and environment, because the "pw:" line holds the password
    // by design.
    if (line.startsWith(QStringLiteral("arg:")) || line.startsWith(QStringLiteral("env:"))) {
      EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    }
  }
  const QStringList files = lines.filter(QRegularExpression(QStringLiteral("^file:")));
  ASSERT_EQ(files.size(), 1);
  EXPECT_FALSE(QFileInfo::exists(files[0].mid(5)));  // removed afterwards
  for (const QString& line : output.log) EXPECT_FALSE(line.contains(secret));
  EXPECT_TRUE(output.log.contains(QStringLiteral("gbak:closing file, committing, and finishing.")));
}

TEST_F(DbreviveOperations, RestructureReplacesTheDatabaseAndTidiesUp) {
  // With this option on, a restructure that succeeds removes both its backup and the safety copy,
  // which the two checks below confirm.
  job.Delete_Restructure_Backup = true;
  Operations().Restructure_Click();
  EXPECT_EQ(Rows_Of(db.path()), 300) << output.log.join(QLatin1Char('\n')).toStdString()
                                     << output.messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(QFileInfo::exists(Safety_Copy_Name(db.path())));
  EXPECT_TRUE(QDir(QFileInfo(db.path()).absolutePath()).entryList({QStringLiteral("restructure_backup_Day_*.gbk")}).isEmpty());
  // Released only around the restore step.
  EXPECT_EQ(lending.datagrams, (QList<int>{254, 253}));
}

TEST_F(DbreviveOperations, ARestructureWhoseRestoreFailsKeepsItsCopies) {
  // Debian's gbak for the backup; a restore that ends with an error status.
  const QString tools = out.filePath(QStringLiteral("bin"));
  ASSERT_TRUE(QDir().mkpath(tools));
  const QString script = tools + QStringLiteral("/gbak");
  {
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The script looks at its first argument: -c, which starts a restore, prints one line and ends
    // with status 1. Other calls are handed to the real gbak with their arguments unchanged, so
    // the backup step succeeds.
    file.write(QStringLiteral("#!/bin/sh\n"
                              "if [ \"$1\" = -c ]; then echo 'gbak:restoring data for table T_ROWS'; exit 1; fi\n"
                              "exec '%1' \"$@\"\n")
                   .arg(testkit::Gbak_Binary())
                   .toUtf8());
  }
  QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  job.Use_Gbak = true;
  job.Settings.Gbak_Path = script;
  // Asks for the copies to be deleted, yet after a failed restore they must stay, so the option
  // counts only on success.
  job.Delete_Restructure_Backup = true;
  Operations().Restructure_Click();
  // The live file stayed in its place (the backup step's attachment changes its header).
  EXPECT_FALSE(QFileInfo::exists(Set_Aside_Name(db.path(), false))) << output.log.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Rows_Of(db.path()), 300);
  EXPECT_TRUE(QFileInfo::exists(Safety_Copy_Name(db.path())));
  EXPECT_EQ(QDir(QFileInfo(db.path()).absolutePath()).entryList({QStringLiteral("restructure_backup_Day_*.gbk")}).size(), 1);
  // The half-made file the restore was writing beside the database must be gone, although the
  // backup and the safety copy are kept.
  EXPECT_TRUE(QDir(QFileInfo(db.path()).absolutePath()).entryList({QStringLiteral("*.restore*.fdb")}).isEmpty());
  EXPECT_EQ(lending.datagrams, (QList<int>{254, 253}));
  EXPECT_FALSE(output.messages.isEmpty());
}

TEST_F(DbreviveOperations, RestructureRefusedForWantOfSpaceTouchesNothing) {
  class TFull_Disk final : public TDbrevive_Files {
   public:
    bool Exists(const QString& path) override { return System_Files().Exists(path); }
    bool Is_File(const QString& path) override { return System_Files().Is_File(path); }
    bool Is_Executable_File(const QString& path) override { return System_Files().Is_Executable_File(path); }
    int64_t Size(const QString&) override { return 1000000000; }
    // Free space is one and a half times the database: 1,500,000,000 bytes against 1,000,000,000.
    // That must still be refused, so room for a single copy is not enough.
    int64_t Free_Bytes(const QString&) override { return 1500000000; }
    // The comma expression records a failure and still returns a value. Remove, Rename and Copy
    // must not be reached at all when the space check refuses.
    bool Remove(const QString&) override { return ADD_FAILURE(), false; }
    bool Rename(const QString&, const QString&, QString*) override { return ADD_FAILURE(), false; }
    bool Copy(const QString&, const QString&, QString*) override { return ADD_FAILURE(), false; }
    bool Make_Path(const QString&) override { return false; }
    void Match_Permissions(const QString&, const QString&) override {}
  } full;
  TDbrevive_Operations(job, output, lending, full, clock).Restructure_Click();
  ASSERT_EQ(output.messages.size(), 1);
  EXPECT_TRUE(output.messages[0].contains(QStringLiteral(" bytes\r")));
  EXPECT_TRUE(lending.datagrams.isEmpty());
}

TEST_F(DbreviveOperations, RepairActionsOnAHealthyDatabase) {
  // Runs the actions one after another on the same file, so each also meets the database as the
  // previous one left it.
  for (const TValidation_Item& item : Validation_Items()) {
    output = TRecorded_Output();
    lending.datagrams.clear();
    Operations().Validation_Click(item);
    EXPECT_TRUE(output.log.contains(QString::fromLatin1(item.Caption) + QStringLiteral(": ok")))
        << item.Caption << "\n" << output.log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lending.datagrams, (QList<int>{254, 253})) << item.Caption;
  }
  // Debian's gfix, a judge of its own, finds nothing.
  const QString gfix = QFileInfo(testkit::Gbak_Binary()).absolutePath() + QStringLiteral("/gfix");
  // Without gfix beside gbak the test ends here as passed, on the strength of the log checks
  // above.
  if (!QFileInfo(gfix).isExecutable()) return;
  QProcess check;
  // Error output is merged into standard output, so the empty-output check below covers both.
  check.setProcessChannelMode(QProcess::MergedChannels);
  check.start(gfix, {QStringLiteral("-v"), QStringLiteral("-full"), db.path()});
  ASSERT_TRUE(check.waitForFinished(60000));
  EXPECT_EQ(check.exitCode(), 0);
  EXPECT_TRUE(check.readAll().trimmed().isEmpty());
  EXPECT_EQ(Rows_Of(db.path()), 300);
}

TEST_F(DbreviveOperations, NoDatabaseAndTcpWithoutAServer) {
  // The first two cases differ in the log line alone: an empty path is "not selected" and a path
  // without a file is "not found". Both stop before authgate is asked to release anything.
  job.Database.clear();
  Operations().Validation_Click(Validation_Items()[3]);
  EXPECT_TRUE(output.log.contains(QStringLiteral("NO DATABASE selected")));
  job.Database = out.filePath(QStringLiteral("missing.fdb"));
  Operations().Validation_Click(Validation_Items()[3]);
  EXPECT_TRUE(output.log.contains(QStringLiteral("DATABASE not found")));
  EXPECT_TRUE(lending.datagrams.isEmpty());

  // TCP with an empty server name: refused before any file is touched.
  job.Database = db.path();
  // Made before the hash is taken, because the backup attaches to the database and may change its
  // header.
  job.Backup_File = Backup_Now(QStringLiteral("day.gbk"));
  job.Settings.Protocol = TDbrevive_Protocol::Tcp;
  job.Settings.Server_Name.clear();
  const QByteArray before = File_Sha256(db.path());
  // Drops what the earlier cases recorded, so the single message expected below belongs to this
  // restore.
  output = TRecorded_Output();
  Operations().Restore_Click();
  EXPECT_EQ(output.messages.size(), 1);
  EXPECT_EQ(File_Sha256(db.path()), before);
  EXPECT_TRUE(lending.datagrams.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(Set_Aside_Name(db.path(), false)));
}

}  // namespace
}  // namespace zento::tools
