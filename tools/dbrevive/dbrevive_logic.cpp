/*
 * Makes the decisions behind a window that restores, backs up and checks Firebird databases.
 * Choices become settings and a view of each tab, chosen files are accepted or refused with a
 * message, and settings and names then turn into gbak command lines. Disk, clock and archive
 * access go through TDbrevive_Files, TDbrevive_Clock and TArchive_Readers, whose system versions
 * are built here, so a caller can pass substitutes. Nothing here starts gbak: its commands are
 * returned as data, with a separate text for the log.
 */
#include "tools/dbrevive/dbrevive_logic.h"

#include "components/form_backup_logic.h"
#include "database/fb/fb_service.h"
#include "database/gzip_file.h"
#include "database/zip_archive.h"
#include "platform/format_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/statvfs.h>

namespace zento::tools {

namespace dbrevive_logic {

const char* const Gbak_Name = "gbak";
const char* const Debian_Gbak = "/usr/bin/gbak";
// The character set named to gbak after its FIX_FSS switches, so that badly stored metadata or
// text is read as Greek.
const char* const Fss_Charset = "WIN1253";

QString With_Separator(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

bool Has_Extension(const QString& file, const char* extension) {
  return QFileInfo(file).suffix().compare(QLatin1String(extension), Qt::CaseInsensitive) == 0;
}

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The archive date as the label shows it.
QString Label_Date(const QDateTime& when) {
  return Format_Date_Time(QStringLiteral("dd/mm/yyyy hh:nn:ss"), From_QDateTime(when));
}

// The label's markup without its tags, for its hint.
QString Plain_Text(QString markup) {
  // Just the tags Decide_Backup_File writes; another tag added to the markup would show up in the
  // hint unless listed here.
  static const QStringList tags{QStringLiteral("<b>"), QStringLiteral("</b>")};
  for (const QString& tag : tags) markup.remove(tag);
  return markup;
}

class TSystem_Files final : public TDbrevive_Files {
 public:
  bool Exists(const QString& path) override { return QFileInfo::exists(path); }
  bool Is_File(const QString& path) override { return QFileInfo(path).isFile(); }
  bool Is_Executable_File(const QString& path) override {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
  }
  int64_t Size(const QString& path) override { return QFileInfo(path).size(); }
  int64_t Free_Bytes(const QString& folder) override {
    // statvfs asks the file system of the folder itself; the mount table (which
    // QStorageInfo reads) need not list the root of a changed root or a container.
    struct statvfs info {};
    // A folder that cannot be asked counts as having no space, so Enough_Space_For_Restructure
    // then refuses a database of any size above zero.
    if (::statvfs(QFile::encodeName(folder).constData(), &info) != 0) return 0;
    // f_bavail counts the blocks open to ordinary users, without those reserved for root, in units
    // of f_frsize; both are widened before the product.
    return static_cast<int64_t>(info.f_bavail) * static_cast<int64_t>(info.f_frsize);
  }
  bool Remove(const QString& path) override {
    // Nothing to remove is success. exists() follows links and is false for a dangling one, so the
    // link itself is asked for too; otherwise it would stay behind and still be reported as
    // removed.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return true;
    return QFile::remove(path);
  }
  bool Rename(const QString& from, const QString& to, QString* why) override {
    // rename replaces an existing target in one step, which Copy relies on; QFile::rename would
    // refuse it. It fails across file systems.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
    if (why) *why = QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(": ") + from;
    return false;
  }
  bool Copy(const QString& from, const QString& to, QString* why) override {
    // Written under a name of its own and renamed over the target once complete.
    const QString part = to + QStringLiteral(".part");
    // A part file left by an interrupted copy would make the NewOnly open below fail.
    QFile::remove(part);
    QFile source(from);
    QFile target(part);
    // Every failure below goes through here, so a failed copy leaves the old target as it was and
    // clears away its part file.
    auto fail = [&](const QString& text) {
      target.close();
      QFile::remove(part);
      if (why) *why = text;
      return false;
    };
    if (!source.open(QIODevice::ReadOnly)) return fail(source.errorString() + QStringLiteral(": ") + from);
    // Owner-only rights from the start: the copy already holds the data before Match_Permissions
    // can be applied to it.
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
      return fail(target.errorString() + QStringLiteral(": ") + part);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
      const qint64 got = source.read(buffer.data(), buffer.size());
      // read gives a negative number on an error and 0 at the end of the file; taking both for the
      // end would rename a cut-off copy over the target.
      if (got < 0) return fail(source.errorString() + QStringLiteral(": ") + from);
      if (got == 0) break;
      if (target.write(buffer.constData(), got) != got) return fail(target.errorString() + QStringLiteral(": ") + part);
    }
    // Buffered bytes may fail only when they are written out, on a full disk for example, so this
    // is checked before the rename replaces the old target.
    if (!target.flush()) return fail(target.errorString() + QStringLiteral(": ") + part);
    target.close();
    return Rename(part, to, why) || fail(why ? *why : QString());
  }
  bool Make_Path(const QString& folder) override { return QDir().mkpath(folder); }
  void Match_Permissions(const QString& model, const QString& file) override {
    const QFileDevice::Permissions owner_only = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile::setPermissions(file, QFileInfo::exists(model) ? QFile::permissions(model) : owner_only);
  }
};

class TSystem_Clock final : public TDbrevive_Clock {
 public:
  TDateTime Now() override { return zento::Now(); }
  void Wait_Ms(int ms) override { QThread::msleep(static_cast<unsigned long>(ms)); }
};

}  // namespace dbrevive_logic

using namespace dbrevive_logic;

TDbrevive_Files& System_Files() {
  static TSystem_Files files;
  return files;
}

TDbrevive_Clock& System_Clock() {
  static TSystem_Clock clock;
  return clock;
}

// ===== working settings

void Apply_Protocol_Choice(TDbrevive_Settings& settings, TProtocol_Choice choice, const QString& address) {
  switch (choice) {
    case TProtocol_Choice::Local:
      settings.Protocol = TDbrevive_Protocol::Local;
      break;
    case TProtocol_Choice::Tcp_Localhost:
      settings.Protocol = TDbrevive_Protocol::Tcp;
      settings.Server_Name = QStringLiteral("localhost");
      break;
    case TProtocol_Choice::Tcp_Address:
      settings.Protocol = TDbrevive_Protocol::Tcp;
      settings.Server_Name = address;
      break;
  }
}

void Address_Changed(TDbrevive_Settings& settings, TProtocol_Choice choice, const QString& address) {
  if (choice == TProtocol_Choice::Tcp_Address) settings.Server_Name = address;
}

int Page_Size_Of_Index(int index) {
  static const int sizes[] = {4096, 8192, 16384};
  // Index 1 gives 8192; an index outside the table, such as -1 or 3, gives the default.
  return index >= 0 && index < 3 ? sizes[index] : Default_Page_Size;
}

int Page_Buffers_In_Range(int value) { return std::clamp(value, Min_Page_Buffers, Max_Page_Buffers); }

// The file name must be exactly gbak, in lower case: /opt/fb/bin/gbak passes when it is
// executable, gbak.sh does not.
bool Is_Valid_Gbak(const QString& path, TDbrevive_Files& files) {
  return !path.isEmpty() && QFileInfo(path).fileName() == QLatin1String(Gbak_Name) && files.Is_Executable_File(path);
}

QString Default_Gbak_Path(TDbrevive_Files& files) {
  const QString path = QString::fromLatin1(Debian_Gbak);
  return files.Is_Executable_File(path) ? path : QString();
}

// ===== the tabs

TDbrevive_Tab_View Tab_View(TDbrevive_Tab tab, bool use_gbak, bool gbak_valid, bool label_visible) {
  TDbrevive_Tab_View view;
  view.Gbak_Button = use_gbak;
  view.Gbak_Not_Valid = use_gbak && !gbak_valid;
  view.Fix_Fss = tab == TDbrevive_Tab::Restore || tab == TDbrevive_Tab::Restructure;
  view.Database_Caption = QStringLiteral("DATABASE:\n(FDB)");
  switch (tab) {
    case TDbrevive_Tab::Restore:
      view.Save_Caption = QStringLiteral("Restore");
      view.Window_Color = Restore_Window_Color;
      view.Backup_Row = true;
      view.Label1 = label_visible;
      view.Database_Caption = QStringLiteral("DEST FILE:\n(FDB)");
      view.Validity = true;
      // The upgrade works through a switch of the gbak program (see Gbak_Restore_Command), so it
      // is offered only when that program is in use and valid.
      view.Upgrade = use_gbak && gbak_valid;
      break;
    case TDbrevive_Tab::Restructure:
      view.Save_Caption = QStringLiteral("Restructure");
      view.Window_Color = Restore_Window_Color;
      view.Database_Row_Top = true;
      view.Delete_Restructure_Backup = true;
      view.Validity = true;
      break;
    case TDbrevive_Tab::Backup_Check:
      view.Save_Caption = QStringLiteral("Backup/Check");
      view.Save_Action = TSave_Action::Menu;
      view.Save_Hint = QString::fromUtf8(
          "Παρατηρήσεις:\n"
          "- Το \"Check DB\" χρειάζεται να μη χρησιμοποιεί κανένα άλλο πρόγραμμα τη βάση\n"
          "  (κλείστε το πρόγραμμα του σταθμού και τα τερματικά πριν από τον έλεγχο).\n"
          "- Αν αποτύχει το backup: τρέξτε \"Mend DB\", μετά ξανά backup\n"
          "  και μετά restore από αυτό το backup.");
      view.Window_Color = Backup_Window_Color;
      view.Database_Row_Top = true;
      view.Dest_Group = true;
      view.Zip_After = true;
      break;
    case TDbrevive_Tab::Settings:
      view.Save_Caption = QStringLiteral("Server Properties");
      view.Save_Action = TSave_Action::Server_Properties;
      view.Settings_Panel = true;
      break;
  }
  return view;
}

QString Tab_Caption(TDbrevive_Tab tab) {
  switch (tab) {
    case TDbrevive_Tab::Restore: return QStringLiteral("RESTORE");
    case TDbrevive_Tab::Restructure: return QStringLiteral("RESTRUCTURE");
    case TDbrevive_Tab::Backup_Check: return QStringLiteral("BACKUP / CHECK");
    case TDbrevive_Tab::Settings: return QStringLiteral("Settings");
  }
  return QString();
}

TColor Tab_Color(bool selected) { return selected ? clRed : Other_Tab_Color; }

// ===== the choosers

TDbrevive_File_Dialog Backup_File_Dialog(const TDbrevive_Settings& settings) {
  TDbrevive_File_Dialog dialog;
  dialog.Caption = QString::fromUtf8("Επιλέξτε το αρχείο που περιέχει το αντίγραφο ασφαλείας");
  dialog.Folder = settings.Dir2;
  // Kept in a variable because the preselected filter has to equal one entry of the filter list
  // exactly. Patterns can be case-sensitive, hence both spellings.
  const QString all = QString::fromUtf8("Ολοι οι γνωστοί τύποι αρχείων (*.gbk *.zip *.gz *.GBK *.ZIP *.GZ)");
  dialog.Filter = QString::fromUtf8("Αντίγραφα ασφαλείας (*.gbk *.GBK);;"
                                    "Συμπιεσμένα αντίγραφα (*.zip *.ZIP);;"
                                    "Συμπιεσμένα αντίγραφα GZip (*.gz *.GZ);;") +
                  all;
  dialog.Selected_Filter = all;
  dialog.Default_Suffix = QStringLiteral("gbk");
  dialog.Must_Exist = true;
  return dialog;
}

TDbrevive_File_Dialog Database_File_Dialog(const TDbrevive_Settings& settings) {
  TDbrevive_File_Dialog dialog;
  dialog.Caption = QString::fromUtf8(
      "Δηλώστε τον κατάλογο και το όνομα του αρχείου (χωρίς επέκταση), στο οποίο θα γίνει εξαγωγή των "
      "δεδομένων. ΔΕΝ είναι απαραίτητο να υπάρχει!");
  dialog.Folder = settings.Dir1;
  dialog.Filter = QString::fromUtf8("Βάση Δεδομένων (*.fdb *.FDB)");
  dialog.Default_Suffix = QStringLiteral("fdb");
  dialog.Must_Exist = false;
  return dialog;
}

TDbrevive_File_Dialog Gbak_File_Dialog(const TDbrevive_Settings& settings) {
  TDbrevive_File_Dialog dialog;
  dialog.Caption = QString::fromUtf8("Βρείτε το gbak, πρόγραμμα backup/restore (στον κατάλογο του /usr/bin).");
  dialog.Folder = settings.Dir3;
  dialog.Filter = QStringLiteral("gbak (gbak)");
  dialog.Must_Exist = true;
  return dialog;
}

QString With_Default_Suffix(const QString& file, const QString& suffix) {
  // hotel with the suffix fdb becomes hotel.fdb. A name that has an extension is kept, so
  // hotel.old stays as it is and Decide_Database_File refuses it.
  if (file.isEmpty() || suffix.isEmpty() || !QFileInfo(file).suffix().isEmpty()) return file;
  return file + QLatin1Char('.') + suffix;
}

TArchive_Readers System_Archive_Readers() {
  TArchive_Readers readers;
  readers.List_Zip = [](const QString& file, std::vector<TArchive_Entry_Info>& entries, QString& comment) {
    TZip_Listing listing;
    if (!Zip_List(file, listing)) return false;
    // Cleared only after a successful listing: a failure leaves the caller's entries and comment
    // unchanged.
    entries.clear();
    for (const TZip_Listed_Entry& entry : listing.Entries) entries.push_back({entry.Name, entry.Modified});
    comment = listing.Comment;
    return true;
  };
  readers.Read_Gz = [](const QString& file, TArchive_Entry_Info& stored) {
    TGz_Header header;
    if (!Read_Gz_Header(file, header)) return false;
    stored = {header.Name, header.Modified};
    return true;
  };
  return readers;
}

int First_Gbk_Entry(const std::vector<TArchive_Entry_Info>& entries) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (Has_Extension(entries[i].Name, "gbk")) return static_cast<int>(i);
  return -1;
}

// Used for the name stored inside a gz file, where fbk is accepted as well; a zip is searched for
// gbk alone.
bool Is_Backup_Name(const QString& name) { return Has_Extension(name, "gbk") || Has_Extension(name, "fbk"); }

// Judges a file by its extension, then by what the archive holds. A refusal returns early with
// Message set; an acceptance runs to the end, where the hint is derived from the label.
TBackup_File_Decision Decide_Backup_File(const QString& file, const TArchive_Readers& readers) {
  TBackup_File_Decision decision;
  const QString contains = QString::fromUtf8("<b>Περιέχει:</b> ");
  if (Has_Extension(file, "zip")) {
    std::vector<TArchive_Entry_Info> entries;
    QString comment;
    // A missing reader, an unreadable zip and a zip without a gbk entry all end as -1 and share
    // one message. The order of the && keeps an empty function from being called.
    const int gbk = readers.List_Zip && readers.List_Zip(file, entries, comment) ? First_Gbk_Entry(entries) : -1;
    if (gbk < 0) {
      decision.Message = QString::fromUtf8("Το αρχείο ZIP δεν περιέχει αντίγραφο ασφαλείας τύπου GBK");
      return decision;
    }
    decision.Accepted = true;
    if (!comment.isEmpty()) {
      QString text = comment;
      // The pair goes first, or a Windows line end would turn into two spaces. A comment of two
      // lines, ZENTO_NET and 1.0, becomes ZENTO_NET 1.0.
      text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
      text.replace(QLatin1Char('\r'), QLatin1Char(' '));
      text.replace(QLatin1Char('\n'), QLatin1Char(' '));
      decision.Label_Markup = contains + text + QLatin1Char(' ') + entries[static_cast<size_t>(gbk)].Name;
      if (entries[static_cast<size_t>(gbk)].Modified.isValid())
        decision.Label_Markup += QStringLiteral(", <b>Date</b>: ") + Label_Date(entries[static_cast<size_t>(gbk)].Modified);
      decision.Label_Visible = true;
    }
  } else if (Has_Extension(file, "gz")) {
    TArchive_Entry_Info stored;
    // An empty stored name has no extension and is refused here, even if the gz itself is called
    // hotel.gbk.gz.
    if (!readers.Read_Gz || !readers.Read_Gz(file, stored) || !Is_Backup_Name(stored.Name)) {
      decision.Message = QString::fromUtf8("Το αρχείο GZ δεν περιέχει αντίγραφο ασφαλείας τύπου GBK");
      return decision;
    }
    decision.Accepted = true;
    decision.Label_Markup = contains + stored.Name;
    if (stored.Modified.isValid())
      decision.Label_Markup += QStringLiteral(", <b>Date/Time</b>: ") + Label_Date(stored.Modified);
    decision.Label_Visible = true;
  } else if (Has_Extension(file, "gbk")) {
    decision.Accepted = true;
  } else {
    decision.Message = QString::fromUtf8("Το αρχείο πρέπει να έχει επέκταση GBK ή ZIP ή GZ");
    return decision;
  }
  decision.Label_Hint = Plain_Text(decision.Label_Markup);
  return decision;
}

TDatabase_File_Decision Decide_Database_File(const QString& file) {
  TDatabase_File_Decision decision;
  if (!Has_Extension(file, "fdb")) {
    decision.Message = QString::fromUtf8("Το αρχείο πρέπει να έχει επέκταση fdb");
    return decision;
  }
  decision.Accepted = true;
  decision.Database = file;
  // /srv/db/hotel.fdb proposes /srv/db/backup; whether the folder or the database exists is not
  // looked at.
  decision.Default_Backup_Folder = With_Separator(Folder_Of(file)) + QStringLiteral("backup");
  return decision;
}

TGbak_File_Decision Decide_Gbak_File(const QString& file, TDbrevive_Files& files) {
  TGbak_File_Decision decision;
  decision.Valid = Is_Valid_Gbak(file, files);
  if (!decision.Valid) decision.Message = QString::fromUtf8("Πρέπει να βρείτε το gbak");
  return decision;
}

QString Folder_Of(const QString& file) { return QFileInfo(file).absolutePath(); }

QString Shortened_Folder(const QString& folder, int width, const TText_Width& text_width) {
  if (!text_width || text_width(folder) <= width) return folder;
  const QString dots = QStringLiteral("...");
  // Keeps the start and the end, cutting from the middle.
  for (qsizetype keep = folder.size() - 1; keep > 0; --keep) {
    // Of the kept characters the tail gets the odd one. At one unit a character, /srv/data/backup
    // (16) in a width of 13 fits at keep 10, five from each end: /srv/...ackup.
    const qsizetype head = keep / 2;
    const QString candidate = folder.left(head) + dots + folder.right(keep - head);
    if (text_width(candidate) <= width) return candidate;
  }
  return dots;
}

// ===== names beside the database

QString Safe_Archive_Name(const QString& stored_name) {
  // An archive may store a Windows path such as ..\data\hotel.gbk. Turning backslashes into
  // slashes and taking the last part gives hotel.gbk, so no folder from the archive reaches the
  // caller.
  QString name = stored_name;
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  name = name.section(QLatin1Char('/'), -1);
  // A stored name like dir/ leaves an empty last part, and the dot names mean folders; the caller
  // gets an empty string instead.
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return QString();
  return name;
}

// /srv/hotel.fdb gives /srv/before_restore_hotel.fdb. Staying in the database's own folder lets a
// plain rename do the move. The name is fixed, so an earlier file may already bear it.
QString Set_Aside_Name(const QString& database, bool upgrade) {
  const QFileInfo info(database);
  return With_Separator(info.absolutePath()) +
         (upgrade ? QStringLiteral("before_restore_upgrade_") : QStringLiteral("before_restore_")) + info.fileName();
}

// Takes the first free number: hotel.fdb gives hotel.old1.fdb, or hotel.old2.fdb when that exists.
// Only the last extension is cut, so site.a.fdb gives site.a.old1.fdb.
QString Fallback_Set_Aside_Name(const QString& database, TDbrevive_Files& files) {
  const QFileInfo info(database);
  const QString stem = With_Separator(info.absolutePath()) + info.completeBaseName();
  for (int n = 1;; ++n) {
    const QString name = stem + QStringLiteral(".old") + QString::number(n) + QStringLiteral(".fdb");
    if (!files.Exists(name)) return name;
  }
}

// A name no file has yet, since gbak -c does not restore over an existing database. As it lies
// beside the database, the result can be renamed into place afterwards.
QString Restore_Target_Name(const QString& database, TDbrevive_Files& files) {
  const QFileInfo info(database);
  const QString stem = With_Separator(info.absolutePath()) + info.completeBaseName();
  for (int n = 1;; ++n) {
    const QString name = stem + QStringLiteral(".restore") + QString::number(n) + QStringLiteral(".fdb");
    if (!files.Exists(name)) return name;
  }
}

QString Safety_Copy_Name(const QString& database) {
  const QFileInfo info(database);
  return With_Separator(info.absolutePath()) + QStringLiteral("before_restructure_") + info.fileName();
}

// The time runs from year to second, zero-padded, so the names sort by age; two calls within one
// second give the same name.
QString Restructure_Backup_Name(const QString& database, TDateTime now) {
  const QDateTime when = To_QDateTime(now);
  return With_Separator(Folder_Of(database)) + QStringLiteral("restructure_backup") + QStringLiteral("_Day_") +
         when.toString(QStringLiteral("yyyy_MM_dd")) + QStringLiteral("_Time_") +
         when.toString(QStringLiteral("HH_mm_ss")) + QStringLiteral(".gbk");
}

QString Zipped_Backup_Name(const QString& backup) {
  const QFileInfo info(backup);
  return With_Separator(info.path()) + info.completeBaseName() + QStringLiteral(".zip");
}

// ===== gbak

QString Gbak_Database_Text(const TDbrevive_Settings& settings, const QString& file) {
  // The form for the log, with the file in quotes after the server name and a colon. Its branches
  // must match those of Gbak_Database_Argument, or the log would show another database.
  if (settings.Protocol == TDbrevive_Protocol::Tcp)
    return settings.Server_Name.isEmpty() ? QString() : settings.Server_Name + QLatin1Char(':') + Quoted(file);
  return Quoted(file);
}

// The form for gbak's argument list, where no shell strips quotes: they would become part of the
// file name.
QString Gbak_Database_Argument(const TDbrevive_Settings& settings, const QString& file) {
  if (settings.Protocol == TDbrevive_Protocol::Tcp)
    return settings.Server_Name.isEmpty() ? QString() : settings.Server_Name + QLatin1Char(':') + file;
  return file;
}

// Handing the password over in a file keeps it out of both the process's arguments and the logged
// line; the Local protocol goes without one.
bool Gbak_Needs_Password_File(const TDbrevive_Settings& settings) {
  return settings.Protocol == TDbrevive_Protocol::Tcp && !settings.Password.isEmpty();
}

namespace {

// Appends one argument to the command and its shown form to the logged line.
void Gbak_Add(TGbak_Command& command, const QString& argument, const QString& shown = QString()) {
  command.Arguments << argument;
  command.Logged += QLatin1Char(' ') + (shown.isEmpty() ? argument : shown);
}

TGbak_Command Gbak_Start(const TDbrevive_Settings& settings) {
  TGbak_Command command;
  command.Program = settings.Gbak_Path;
  command.Logged = Quoted(settings.Gbak_Path);
  return command;
}

void Gbak_Add_Password_File(TGbak_Command& command, const QString& password_file) {
  if (password_file.isEmpty()) return;
  Gbak_Add(command, QStringLiteral("-FETCH_PASSWORD"));
  Gbak_Add(command, password_file, Quoted(password_file));
}

}  // namespace

// Builds a restore of backup into target. The two names are positional, source first and
// destination second, so the backup command has them the other way round.
TGbak_Command Gbak_Restore_Command(const TDbrevive_Settings& settings, const QString& backup, const QString& target,
                                   const TGbak_Restore_Flags& flags, const QString& password_file) {
  TGbak_Command command = Gbak_Start(settings);
  // -c creates a database and refuses an existing file, so target should be a free name such as
  // Restore_Target_Name gives.
  Gbak_Add(command, QStringLiteral("-c"));
  Gbak_Add(command, QStringLiteral("-v"));
  Gbak_Add(command, QStringLiteral("-PAGE_SIZE"));
  Gbak_Add(command, QString::number(settings.Page_Size));
  Gbak_Add(command, QStringLiteral("-BUFFERS"));
  Gbak_Add(command, QString::number(settings.Page_Buffers));
  // The flag is inverted here: gbak enforces validity constraints unless told not to.
  if (!flags.Validity) Gbak_Add(command, QStringLiteral("-NO_VALIDITY"));
  if (flags.Fix_Metadata) {
    Gbak_Add(command, QStringLiteral("-FIX_FSS_M"));
    Gbak_Add(command, QLatin1String(Fss_Charset));
  }
  if (flags.Fix_Data) {
    Gbak_Add(command, QStringLiteral("-FIX_FSS_D"));
    Gbak_Add(command, QLatin1String(Fss_Charset));
  }
  Gbak_Add(command, backup, Quoted(backup));
  Gbak_Add(command, Gbak_Database_Argument(settings, target), Gbak_Database_Text(settings, target));
  if (flags.Upgrade) {
    Gbak_Add(command, QStringLiteral("-FIX_FSS_METADATA"));
    Gbak_Add(command, QLatin1String(Fss_Charset));
  }
  Gbak_Add_Password_File(command, password_file);
  return command;
}

TGbak_Command Gbak_Backup_Command(const TDbrevive_Settings& settings, const QString& database, const QString& backup,
                                  const QString& password_file) {
  TGbak_Command command = Gbak_Start(settings);
  Gbak_Add(command, QStringLiteral("-v"));
  // -g skips garbage collection while the database is read, and -t writes the transportable
  // format.
  Gbak_Add(command, QStringLiteral("-g"));
  Gbak_Add(command, QStringLiteral("-t"));
  Gbak_Add(command, Gbak_Database_Argument(settings, database), Gbak_Database_Text(settings, database));
  Gbak_Add(command, backup, Quoted(backup));
  Gbak_Add_Password_File(command, password_file);
  return command;
}

bool Is_Gbak_Error_Line(const QString& line) {
  return line.contains(QStringLiteral("gbak: ERROR"), Qt::CaseInsensitive) ||
         line.contains(QStringLiteral("gbak:ERROR"), Qt::CaseInsensitive);
}

// ===== restructure

bool Enough_Space_For_Restructure(int64_t database_size, int64_t free_bytes) {
  // 2 * size <= free, without the overflow of the product.
  return database_size <= free_bytes / 2;
}

QString Restructure_Space_Message(int64_t database_size) {
  // Doubled as a floating-point number, so a huge size cannot overflow: 1500000 bytes ask for
  // 3000000.
  return QString::fromUtf8(
             "Για να ολοκληρωθεί η διαδικασία \"RESTRUCTURE\", απαιτείται τουλάχιστον διπλάσιος χώρος από το "
             "μέγεθος της βάσης, δηλαδή ") +
         Format_Float(QStringLiteral("#,##0;;0"), 2.0 * static_cast<double>(database_size)) +
         QStringLiteral(" bytes\r") +
         QString::fromUtf8("Διαγράψτε κάποια αρχεία για να απελευθερωθεί ο απαραίτητος χώρος και ξαναπροσπαθείστε");
}

// ===== the menu

const std::vector<TValidation_Item>& Validation_Items() {
  // Each caption carries the bits of the repair it asks for; Check DB and Validate Full combine
  // two. The list is built once, so the returned reference stays valid.
  static const std::vector<TValidation_Item> items{
      {"Limbo", fb_repair::List_Limbo},
      {"Check DB", fb_repair::Check | fb_repair::Validate},
      {"Mend DB", fb_repair::Mend},
      {"Sweep DB", fb_repair::Sweep},
      {"Validate DB", fb_repair::Validate},
      {"Validate Full", fb_repair::Validate | fb_repair::Full},
  };
  return items;
}

const char* const Backup_Menu_Caption = "BACKUP";
const char* const Server_Properties_Caption = "Server Properties";

// ===== the please-wait box

QPoint Wait_Box_Place(QSize box, const QRect* main_window, const QRect& work_area) {
  // Without a usable main window the box goes to the lower right corner. QRect's right() is left +
  // width - 1, hence the + 1: a 300 x 100 box in a 1920 x 1080 area at 0,0 lands at 1620,980.
  if (!main_window || main_window->isEmpty())
    return {work_area.right() - box.width() + 1, work_area.bottom() - box.height() + 1};
  int x = main_window->center().x() - box.width() / 2;
  int y = main_window->top() - box.height();
  // The box sits above the window, or below it when there is no room: with the window's top at 50,
  // a box 100 high would start at -50 in an area starting at 0.
  if (y < work_area.top()) y = main_window->bottom() + 1;
  // The inner max covers a box larger than the work area, since clamp needs a lower bound that
  // does not exceed the upper; the box then starts at the area's edge.
  x = std::clamp(x, work_area.left(), std::max(work_area.left(), work_area.right() - box.width() + 1));
  y = std::clamp(y, work_area.top(), std::max(work_area.top(), work_area.bottom() - box.height() + 1));
  return {x, y};
}

// ===== texts

QString Dbrevive_Caption(const QString& version) {
  return QStringLiteral("Database utilities (FDB)") + QString::fromUtf8(" - Έκδοση: ") + version;
}

const char* const Msg_Caption_Error = "ΛΑΘΟΣ";

}  // namespace zento::tools
