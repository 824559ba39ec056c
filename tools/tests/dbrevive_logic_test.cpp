// What the database maintenance window decides: gbak's command lines, the free-space rule,
// the choosers' answers, the names beside the database, over a file system of the test's.

#include "tools/dbrevive/dbrevive_logic.h"

#include "database/fb/fb_service.h"
#include "platform/format_settings.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QSet>

namespace zento::tools {
namespace {

// A file system of names only.
class TName_Files final : public TDbrevive_Files {
 public:
  // There are no folders here, so a path exists exactly when it is listed as a file.
  bool Exists(const QString& path) override { return files.contains(path); }
  bool Is_File(const QString& path) override { return files.contains(path); }
  bool Is_Executable_File(const QString& path) override { return executables.contains(path); }
  // One size and one amount of free space answer for whatever path is asked.
  int64_t Size(const QString&) override { return size; }
  int64_t Free_Bytes(const QString&) override { return free; }
  // Fails for the names listed as undeletable; removing a name that is not there succeeds.
  bool Remove(const QString& path) override {
    if (undeletable.contains(path)) return false;
    files.remove(path);
    return true;
  }
  // Neither this nor Copy looks at whether the source exists or the target is taken, and the error
  // text is never written, so a test has to set up names that make sense.
  bool Rename(const QString& from, const QString& to, QString*) override {
    files.remove(from);
    files.insert(to);
    return true;
  }
  bool Copy(const QString&, const QString& to, QString*) override {
    files.insert(to);
    return true;
  }
  bool Make_Path(const QString&) override { return true; }
  void Match_Permissions(const QString&, const QString&) override {}

  // Executables are a set of their own: a path listed there alone passes Is_Executable_File while
  // Exists still says no.
  QSet<QString> files, executables, undeletable;
  int64_t size = 0, free = 0;
};

// The password is a text unlikely to occur by chance in a path or an option, so searching the
// command lines for it is a meaningful check.
TDbrevive_Settings Local_Settings() {
  TDbrevive_Settings settings;
  settings.Protocol = TDbrevive_Protocol::Local;
  settings.Gbak_Path = QStringLiteral("/usr/bin/gbak");
  settings.Page_Size = 8192;
  settings.Page_Buffers = 512;
  settings.Password = QStringLiteral("s3cret-pw");
  return settings;
}

TEST(DbreviveGbak, CommandLinesAsLoggedAndRun) {
  // The space in the folder name is deliberate: it makes the quoting visible in the logged lines.
  const QString backup = QStringLiteral("/srv/hotel db/backup/Day_2026.gbk");
  const QString target = QStringLiteral("/srv/hotel db/DATA.restore1.fdb");
  TDbrevive_Settings local = Local_Settings();
  TGbak_Restore_Flags no_validity;
  no_validity.Validity = false;
  TGbak_Command restore = Gbak_Restore_Command(local, backup, target, no_validity);
  EXPECT_EQ(restore.Logged, QStringLiteral("\"/usr/bin/gbak\" -c -v -PAGE_SIZE 8192 -BUFFERS 512 -NO_VALIDITY "
                                           "\"/srv/hotel db/backup/Day_2026.gbk\" \"/srv/hotel db/DATA.restore1.fdb\""));
  EXPECT_EQ(restore.Program, QStringLiteral("/usr/bin/gbak"));
  // The arguments carry no quotes, unlike the logged line: each goes to the process as one whole
  // item, and a quote would become part of the file name.
  EXPECT_EQ(restore.Arguments, (QStringList{QStringLiteral("-c"), QStringLiteral("-v"), QStringLiteral("-PAGE_SIZE"),
                                            QStringLiteral("8192"), QStringLiteral("-BUFFERS"), QStringLiteral("512"),
                                            QStringLiteral("-NO_VALIDITY"), backup, target}));

  TGbak_Restore_Flags repairs;
  repairs.Fix_Metadata = repairs.Fix_Data = repairs.Upgrade = true;
  // mid(6) skips "-c -v -PAGE_SIZE 8192 -BUFFERS 512". Validity keeps its default here, so
  // -NO_VALIDITY is absent. One option pair comes after the two file names, so code that looks for
  // the files at the end of the list would miss them.
  EXPECT_EQ(Gbak_Restore_Command(local, backup, target, repairs).Arguments.mid(6),
            (QStringList{QStringLiteral("-FIX_FSS_M"), QStringLiteral("WIN1253"), QStringLiteral("-FIX_FSS_D"),
                         QStringLiteral("WIN1253"), backup, target, QStringLiteral("-FIX_FSS_METADATA"),
                         QStringLiteral("WIN1253")}));

  const QString database = QStringLiteral("/srv/hotel db/DATA.FDB");
  EXPECT_EQ(Gbak_Backup_Command(local, database, backup).Logged,
            QStringLiteral("\"/usr/bin/gbak\" -v -g -t \"/srv/hotel db/DATA.FDB\" \"/srv/hotel db/backup/Day_2026.gbk\""));

  // With TCP the database is the server's, the quotes around the file alone; the password
  // goes in a file, never on the line.
  TDbrevive_Settings tcp = local;
  tcp.Protocol = TDbrevive_Protocol::Tcp;
  tcp.Server_Name = QStringLiteral("localhost");
  ASSERT_TRUE(Gbak_Needs_Password_File(tcp));
  const QString password_file = QStringLiteral("/tmp/op/pw");
  const TGbak_Command over_tcp = Gbak_Backup_Command(tcp, database, backup, password_file);
  EXPECT_EQ(over_tcp.Logged, QStringLiteral("\"/usr/bin/gbak\" -v -g -t localhost:\"/srv/hotel db/DATA.FDB\" "
                                            "\"/srv/hotel db/backup/Day_2026.gbk\" -FETCH_PASSWORD \"/tmp/op/pw\""));
  // mid(3, 2) skips "-v -g -t" and leaves the two file arguments. The server's name and the colon
  // are joined to the bare path, where the logged text quotes the path.
  EXPECT_EQ(over_tcp.Arguments.mid(3, 2), (QStringList{QStringLiteral("localhost:") + database, backup}));
  // Covers a local restore, a TCP backup and a TCP restore, both in the text that reaches the log
  // and in the arguments, which other programs could see in a process list.
  for (const TGbak_Command& command : {restore, over_tcp, Gbak_Restore_Command(tcp, backup, target, repairs, password_file)}) {
    EXPECT_FALSE(command.Logged.contains(tcp.Password));
    for (const QString& argument : command.Arguments) EXPECT_FALSE(argument.contains(tcp.Password));
  }
  EXPECT_FALSE(Gbak_Needs_Password_File(local));

  // TCP with no server name: no database text, so no gbak run.
  tcp.Server_Name.clear();
  // Both forms come back empty, not as ":" and a path, so a caller can recognise the case by an
  // empty text.
  EXPECT_TRUE(Gbak_Database_Text(tcp, database).isEmpty());
  EXPECT_TRUE(Gbak_Database_Argument(tcp, database).isEmpty());
}

TEST(DbreviveGbak, FailureLinesAndTheProgramsName) {
  // The blank after "gbak:" is optional. In the third line ERRORS belongs to a table's name, and
  // progress output like that must not count as a failure.
  EXPECT_TRUE(Is_Gbak_Error_Line(QStringLiteral("gbak: ERROR:expected data attribute")));
  EXPECT_TRUE(Is_Gbak_Error_Line(QStringLiteral("gbak:ERROR: unavailable database")));
  EXPECT_FALSE(Is_Gbak_Error_Line(QStringLiteral("gbak:    restoring table ERRORS_LOG")));

  TName_Files files;
  // All three are executable, so the refusals below come from the name alone: it must be exactly
  // "gbak", with case and length counting.
  files.executables = {QStringLiteral("/usr/bin/gbak"), QStringLiteral("/opt/fb/bin/GBAK"), QStringLiteral("/usr/bin/gbak2")};
  EXPECT_TRUE(Is_Valid_Gbak(QStringLiteral("/usr/bin/gbak"), files));
  EXPECT_FALSE(Is_Valid_Gbak(QStringLiteral("/opt/fb/bin/GBAK"), files));
  EXPECT_FALSE(Is_Valid_Gbak(QStringLiteral("/usr/bin/gbak2"), files));
  EXPECT_FALSE(Is_Valid_Gbak(QStringLiteral("/usr/local/bin/gbak"), files));  // not there
  EXPECT_EQ(Default_Gbak_Path(files), QStringLiteral("/usr/bin/gbak"));
  EXPECT_FALSE(Decide_Gbak_File(QStringLiteral("/usr/bin/gbak2"), files).Message.isEmpty());
  // With no executable left to find, the default path is empty instead of a guess.
  files.executables.clear();
  EXPECT_TRUE(Default_Gbak_Path(files).isEmpty());
}

TEST(DbreviveRestructure, FreeSpaceOfTwiceTheDatabase) {
  // The rule is at least twice the size: for 1,000,000,000 bytes, 1,999,999,999 free is one byte
  // short and 2,000,000,000 is just enough.
  EXPECT_FALSE(Enough_Space_For_Restructure(1000000000, 1500000000));
  EXPECT_FALSE(Enough_Space_For_Restructure(1000000000, 1999999999));
  EXPECT_TRUE(Enough_Space_For_Restructure(1000000000, 2000000000));
  // INT64_MAX / 2 + 1 is 2^62, and twice that is 2^63, one more than an int64_t holds. The answer
  // must be no, where a plain doubling would overflow.
  EXPECT_FALSE(Enough_Space_For_Restructure(INT64_MAX / 2 + 1, INT64_MAX));
  TFormatSettings greek;
  greek.ThousandSeparator = QLatin1Char('.');
  greek.DecimalSeparator = QLatin1Char(',');
  ScopedFormatSettings scoped(greek);
  const QString message = Restructure_Space_Message(1000000000);
  EXPECT_TRUE(message.contains(QStringLiteral("δηλαδή 2.000.000.000 bytes\r"))) << message.toStdString();
}

TEST(DbreviveChoosers, BackupFiles) {
  TArchive_Readers readers;
  std::vector<TArchive_Entry_Info> zip_entries;
  QString zip_comment;
  TArchive_Entry_Info gz_stored;
  // The readers capture the variables by reference and ignore the path, so assigning zip_entries,
  // zip_comment or gz_stored before a call decides what the next archive seems to contain. No file
  // is opened.
  readers.List_Zip = [&](const QString&, std::vector<TArchive_Entry_Info>& entries, QString& comment) {
    entries = zip_entries;
    comment = zip_comment;
    return true;
  };
  readers.Read_Gz = [&](const QString&, TArchive_Entry_Info& stored) {
    stored = gz_stored;
    return true;
  };
  const QDateTime when(QDate(2024, 3, 5), QTime(14, 30, 20));

  TBackup_File_Decision notes = Decide_Backup_File(QStringLiteral("/x/notes.txt"), readers);
  EXPECT_FALSE(notes.Accepted);
  EXPECT_EQ(notes.Message, QString::fromUtf8("Το αρχείο πρέπει να έχει επέκταση GBK ή ZIP ή GZ"));

  // The extension is right here, so the refusal comes from the contents: no entry is a GBK.
  zip_entries = {{QStringLiteral("a.txt"), when}};
  TBackup_File_Decision no_gbk = Decide_Backup_File(QStringLiteral("/x/b.zip"), readers);
  EXPECT_FALSE(no_gbk.Accepted);
  EXPECT_EQ(no_gbk.Message, QString::fromUtf8("Το αρχείο ZIP δεν περιέχει αντίγραφο ασφαλείας τύπου GBK"));

  // The backup is found behind another entry, and both the archive's extension and the entry's
  // match in upper case. With an empty comment the label stays hidden.
  zip_entries = {{QStringLiteral("a.txt"), when}, {QStringLiteral("DATA.GBK"), when}};
  TBackup_File_Decision plain = Decide_Backup_File(QStringLiteral("/x/b.ZIP"), readers);
  EXPECT_TRUE(plain.Accepted);
  EXPECT_FALSE(plain.Label_Visible);

  // The line break in the comment becomes a single space, since the label shows one line. The
  // entry named after it is the backup, not the a.txt that comes first.
  zip_comment = QStringLiteral("Hotel\r\nbackup");
  TBackup_File_Decision commented = Decide_Backup_File(QStringLiteral("/x/b.zip"), readers);
  EXPECT_TRUE(commented.Label_Visible);
  EXPECT_EQ(commented.Label_Markup,
            QString::fromUtf8("<b>Περιέχει:</b> Hotel backup DATA.GBK, <b>Date</b>: 05/03/2024 14:30:20"));

  // A GZ shows its label without needing a comment, and a stored name ending in FBK is accepted as
  // well.
  gz_stored = {QStringLiteral("DATA.FBK"), when};
  TBackup_File_Decision gz = Decide_Backup_File(QStringLiteral("/x/b.gz"), readers);
  EXPECT_TRUE(gz.Accepted);
  EXPECT_EQ(gz.Label_Markup, QString::fromUtf8("<b>Περιέχει:</b> DATA.FBK, <b>Date/Time</b>: 05/03/2024 14:30:20"));
  // The outer name is unchanged from the accepted case, so the stored name decides.
  gz_stored = {QStringLiteral("x.txt"), when};
  EXPECT_FALSE(Decide_Backup_File(QStringLiteral("/x/b.gz"), readers).Accepted);

  EXPECT_TRUE(Decide_Backup_File(QStringLiteral("/x/Day_1.GBK"), readers).Accepted);
  // The database needs the FDB extension. The folder proposed for backups is "backup" beside the
  // chosen file.
  EXPECT_FALSE(Decide_Database_File(QStringLiteral("/x/DATA.gdb")).Accepted);
  const TDatabase_File_Decision database = Decide_Database_File(QStringLiteral("/srv/db/DATA.FDB"));
  EXPECT_TRUE(database.Accepted);
  EXPECT_EQ(database.Default_Backup_Folder, QStringLiteral("/srv/db/backup"));
}

TEST(DbreviveNames, ArchiveNamesBecomeBaseNamesOnly) {
  // A name stored in an archive may hold folders or "..", and joined to a folder as it stands it
  // could lead elsewhere. Both slashes separate parts, so "a\..\b.gbk" gives "b.gbk". When the
  // last part is missing, "." or "..", the result is empty and the caller has no name to write to.
  const struct {
    const char* stored;
    const char* safe;
  } rows[] = {{"DATA.GBK", "DATA.GBK"}, {"../../x.gbk", "x.gbk"},   {"../evil.gbk", "evil.gbk"},
              {"/etc/x.gbk", "x.gbk"},  {"a\\..\\b.gbk", "b.gbk"}, {"", ""},
              {".", ""},                {"..", ""},                 {"dir/", ""},
              {"dir/..", ""}};
  for (const auto& row : rows) EXPECT_EQ(Safe_Archive_Name(QString::fromLatin1(row.stored)), QString::fromLatin1(row.safe)) << row.stored;
}

TEST(DbreviveNames, NamesBesideTheDatabase) {
  const QString database = QStringLiteral("/srv/db/DATA.FDB");
  // The prefix goes before the file name and not before the path, so the file stays in the
  // database's folder. The upgrade has a prefix of its own.
  EXPECT_EQ(Set_Aside_Name(database, false), QStringLiteral("/srv/db/before_restore_DATA.FDB"));
  EXPECT_EQ(Set_Aside_Name(database, true), QStringLiteral("/srv/db/before_restore_upgrade_DATA.FDB"));
  EXPECT_EQ(Safety_Copy_Name(database), QStringLiteral("/srv/db/before_restructure_DATA.FDB"));
  // Months, days and times are padded to two digits, so names of this form sort by time.
  EXPECT_EQ(Restructure_Backup_Name(database, From_QDateTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)))),
            QStringLiteral("/srv/db/restructure_backup_Day_2026_01_02_Time_03_04_05.gbk"));
  EXPECT_EQ(Zipped_Backup_Name(QStringLiteral("/srv/db/backup/Day_2026_01_02_03_04_05.gbk")),
            QStringLiteral("/srv/db/backup/Day_2026_01_02_03_04_05.zip"));
  // With no names taken the number is 1; once DATA.old1.fdb exists the next free one is 2, so an
  // earlier set-aside file is not overwritten.
  TName_Files files;
  EXPECT_EQ(Fallback_Set_Aside_Name(database, files), QStringLiteral("/srv/db/DATA.old1.fdb"));
  files.files.insert(QStringLiteral("/srv/db/DATA.old1.fdb"));
  EXPECT_EQ(Fallback_Set_Aside_Name(database, files), QStringLiteral("/srv/db/DATA.old2.fdb"));
  // The restore writes beside the database but under another name, so the target does not collide
  // with the existing file.
  const QString target = Restore_Target_Name(database, files);
  EXPECT_TRUE(target.startsWith(QStringLiteral("/srv/db/")));
  EXPECT_NE(target, database);
}

TEST(DbreviveSettings, ProtocolAndAddress) {
  TDbrevive_Settings settings;
  Apply_Protocol_Choice(settings, TProtocol_Choice::Tcp_Localhost, QStringLiteral("10.0.0.9"));
  EXPECT_EQ(settings.Server_Name, QStringLiteral("localhost"));
  Address_Changed(settings, TProtocol_Choice::Tcp_Localhost, QStringLiteral("10.0.0.7"));
  EXPECT_EQ(settings.Server_Name, QStringLiteral("localhost"));
  Apply_Protocol_Choice(settings, TProtocol_Choice::Tcp_Address, QStringLiteral("10.0.0.9"));
  EXPECT_EQ(settings.Server_Name, QStringLiteral("10.0.0.9"));
  Address_Changed(settings, TProtocol_Choice::Tcp_Address, QStringLiteral("10.0.0.7"));
  EXPECT_EQ(settings.Server_Name, QStringLiteral("10.0.0.7"));
  Apply_Protocol_Choice(settings, TProtocol_Choice::Local, QString());
  EXPECT_EQ(settings.Protocol, TDbrevive_Protocol::Local);
  // Values outside the range move to the nearer limit and are not refused: 10 becomes the minimum
  // and 99999 the maximum.
  EXPECT_EQ(Page_Buffers_In_Range(10), Min_Page_Buffers);
  EXPECT_EQ(Page_Buffers_In_Range(99999), Max_Page_Buffers);
}

TEST(DbreviveTabs, WhatEachTabShows) {
  // The one action button changes its meaning with the tab: Save_Click on Restore, a menu on
  // Backup_Check and Server_Properties on Settings.
  const TDbrevive_Tab_View restore = Tab_View(TDbrevive_Tab::Restore, false, false, true);
  EXPECT_EQ(restore.Save_Caption, QStringLiteral("Restore"));
  EXPECT_EQ(restore.Save_Action, TSave_Action::Save_Click);
  EXPECT_TRUE(restore.Label1);
  EXPECT_EQ(restore.Window_Color, TColor(10929861));
  const TDbrevive_Tab_View backup = Tab_View(TDbrevive_Tab::Backup_Check, true, false, true);
  EXPECT_EQ(backup.Save_Action, TSave_Action::Menu);
  EXPECT_EQ(backup.Window_Color, TColor(10930085));
  EXPECT_FALSE(backup.Label1);
  EXPECT_TRUE(backup.Gbak_Not_Valid);
  EXPECT_TRUE(backup.Zip_After);
  EXPECT_EQ(Tab_View(TDbrevive_Tab::Settings, false, false, false).Save_Action, TSave_Action::Server_Properties);
  // The repair items of the menu, in order, with their service options.
  const auto& items = Validation_Items();
  // ASSERT and not EXPECT: with fewer items the indexing below would read past the end. The checks
  // go by position, so reordering the menu breaks them.
  ASSERT_EQ(items.size(), 6u);
  EXPECT_STREQ(items[0].Caption, "Limbo");
  EXPECT_EQ(items[1].Options, fb_repair::Check | fb_repair::Validate);
  EXPECT_EQ(items[5].Options, fb_repair::Validate | fb_repair::Full);
}

TEST(DbreviveWaitBox, PlacedAboveTheWindowInsideTheWorkArea) {
  const QRect work(0, 0, 1920, 1040);
  const QSize box(400, 100);
  const QRect middle(600, 400, 619, 447);
  // Across, the centre of the window is 600 + 309 = 909, less half the box's 400, which gives 709.
  // Down, the box ends where the window begins: 400 - 100 = 300.
  EXPECT_EQ(Wait_Box_Place(box, &middle, work), QPoint(600 + 619 / 2 - 200, 300));
  // Above this window the box would start at 50 - 100 = -50, outside the work area, so it goes
  // below the window, at 50 + 447 = 497.
  const QRect at_top(600, 50, 619, 447);
  EXPECT_EQ(Wait_Box_Place(box, &at_top, work).y(), 50 + 447);
  // With no window the box fills the bottom-right corner: 1920 - 400 = 1520 and 1040 - 100 = 940.
  EXPECT_EQ(Wait_Box_Place(box, nullptr, work), QPoint(1520, 940));
}

}  // namespace
}  // namespace zento::tools
