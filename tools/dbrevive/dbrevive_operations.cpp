/*
 * Carries out the jobs of the database maintenance window (restore, restructure, backup, repair
 * and server properties) on a Firebird database and reports each step through the output object.
 * The Click methods are the entries: they check the job's input first, then work either through a
 * gbak process or through the server's services. A restore always goes into a new file, and the
 * database's name passes to that file only after the run succeeded; a restructure is a safety
 * copy, a backup and then that same restore. Restore and repair keep the work between Release and
 * Take_Back. Unpacked backups and gbak's password file share one private folder.
 */
#include "tools/dbrevive/dbrevive_operations.h"

#include "core/notices/radius_control.h"
#include "core/routines/text_routines.h"
#include "database/fb/fb_service.h"
#include "database/gzip_file.h"
#include "database/zip_archive.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace zento::tools {

namespace dbrevive_operations {

const char* const Restructure_Failed = "Η διαδικασία \"RESTRUCTURE\" απέτυχε.";
// Ends in a carriage return because the path is appended as the message's next line.
const char* const No_Database_File = "Δεν βρέθηκε το αρχείο της Βάσης\r";
const char* const Problem = "Κάποιο πρόβλημα παρουσιάστηκε. ";
const char* const Stars = "**********************************************";
// The longest single wait for gbak's output before Run_Gbak looks again whether the process still
// runs.
constexpr int Gbak_Read_Ms = 100;

// The separator line of the log, one space instead of an empty string.
QString Blank() { return QStringLiteral(" "); }

QString In_Quotes(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

}  // namespace dbrevive_operations

using namespace dbrevive_operations;

// ===== authgate

struct TRadius_Lending::TState {
  // Held from Release to Take_Back, and null outside that span.
  std::unique_ptr<RadiusControlSender> Sender;
};

TRadius_Lending::TRadius_Lending(const QString& program_folder)
    : program_folder_(program_folder), state_(std::make_unique<TState>()) {}

// Defined here because the unique_ptr to TState can only be destroyed where TState is a complete
// type.
TRadius_Lending::~TRadius_Lending() = default;

// Replaces whatever sender is there and keeps the new one, so that the matching Take_Back goes out
// with the same key and port even if the configuration changes during the operation.
void TRadius_Lending::Release() {
  // Read at every operation: a service given another key or port meanwhile is reached.
  state_->Sender = std::make_unique<RadiusControlSender>(Radius_Control_Key_Of_Folder(program_folder_),
                                                         Radius_Auth_Port_Of_Folder(program_folder_));
  state_->Sender->sendRelease();
}

void TRadius_Lending::Take_Back() {
  // Without a Release before it there is no sender yet, so the key and port are read now.
  if (!state_->Sender)
    state_->Sender = std::make_unique<RadiusControlSender>(Radius_Control_Key_Of_Folder(program_folder_),
                                                           Radius_Auth_Port_Of_Folder(program_folder_));
  state_->Sender->sendTakeBack();
  // Dropped so that a later Take_Back without its own Release does not use an outdated key or
  // port.
  state_->Sender.reset();
}

// ===== the operations

TDbrevive_Operations::TDbrevive_Operations(TDbrevive_Job job, TDbrevive_Output& output, TAuthgate_Lending& lending,
                                           TDbrevive_Files& files, TDbrevive_Clock& clock)
    : job_(std::move(job)), output_(output), lending_(lending), files_(files), clock_(clock) {}

TDbrevive_Operations::~TDbrevive_Operations() = default;

// Builds the connection record the service calls take. The server name is filled in only for TCP
// and an empty one is passed on as it is, so the Click methods run Refuse_Without_Server before
// anything gets here.
TFBServerRec TDbrevive_Operations::Server() const {
  TFBServerRec server;
  if (job_.Settings.Protocol == TDbrevive_Protocol::Tcp) {
    server.Protocol = Fb_Protocol_Tcp;
    server.Server_Name = job_.Settings.Server_Name;
  } else {
    server.Protocol = Fb_Protocol_Local;
  }
  server.User_Name = job_.Settings.User_Name;
  server.Password = job_.Settings.Password;
  return server;
}

// True means stop, with the message already given. The local protocol needs no server name and
// passes.
bool TDbrevive_Operations::Refuse_Without_Server() {
  if (job_.Settings.Protocol != TDbrevive_Protocol::Tcp || !job_.Settings.Server_Name.isEmpty()) return false;
  // With no server name the services would reach the engine of this process and gbak no
  // database at all: nothing is touched.
  Error(QString::fromUtf8("Δεν έχει δοθεί η διεύθυνση του server (Settings, \"TCP - address\")."));
  return true;
}

// True means stop. An empty path stops silently, since nothing was chosen; a path that is not a
// file gives a message; after that the server name is checked, so callers need no separate check
// of it.
bool TDbrevive_Operations::Refuse_Database(const QString& database) {
  if (database.isEmpty()) return true;
  if (!files_.Is_File(database)) {
    Error(QString::fromUtf8(No_Database_File) + database);
    return true;
  }
  return Refuse_Without_Server();
}

// Sends first and waits afterwards: the pause keeps the work on the database from starting the
// moment the message has left.
void TDbrevive_Operations::Release() {
  lending_.Release();
  clock_.Wait_Ms(Release_Pause_Ms);
}

void TDbrevive_Operations::Take_Back() { lending_.Take_Back(); }

// The folder is made on the first call and reused by later ones. An empty result means it could
// not be made, and callers have to test for that. It is removed with its contents when this object
// goes, as QTemporaryDir does by default.
QString TDbrevive_Operations::Private_Folder() {
  if (!private_folder_) private_folder_ = std::make_unique<QTemporaryDir>();
  return private_folder_->isValid() ? private_folder_->path() : QString();
}

void TDbrevive_Operations::Log_Error_Lines(const QString& text) {
  // Splits at each CR and each LF, so a CRLF leaves an empty line between two texts: "\r\nA\r\nB"
  // becomes "", "", "A", "", "B". The loop below drops only the leading empty ones, and "A", ""
  // and "B" are logged. An empty text logs nothing.
  QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n]")));
  while (!lines.isEmpty() && lines.front().isEmpty()) lines.removeFirst();
  for (const QString& line : lines) output_.Log_Add(line);
}

// True with an empty `file` means that no password file is needed; false means that one is needed
// but could not be written. The caller deletes the file once gbak has ended.
bool TDbrevive_Operations::Password_File(QString& file) {
  file.clear();
  if (!Gbak_Needs_Password_File(job_.Settings)) return true;
  const QString folder = Private_Folder();
  if (folder.isEmpty()) return false;
  file = folder + QStringLiteral("/gbak.pwd");
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    file.clear();
    return false;
  }
  // The permissions given to open count only when the file is created, so they are set again for a
  // file that was already there, and before the password is written.
  out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QByteArray bytes = job_.Settings.Password.toUtf8();
  // A short write or a failed flush counts as failure, so gbak is not started with a cut-off
  // password.
  const bool written = out.write(bytes) == bytes.size() && out.flush();
  out.close();
  if (!written) {
    QFile::remove(file);
    file.clear();
  }
  return written;
}

// Runs gbak to its end on the calling thread, passing its output to the log line by line. The
// command is logged in the form without a password, and the wait box is closed again on both
// paths, also when the program does not start.
bool TDbrevive_Operations::Run_Gbak(const TGbak_Command& command) {
  output_.Log_Add(command.Logged);
  QProcess gbak;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The password never travels in gbak's environment, not even one this process was given.
  environment.remove(QStringLiteral("ISC_PASSWORD"));
  // gbak takes the user name from this variable.
  environment.insert(QStringLiteral("ISC_USER"), job_.Settings.User_Name);
  gbak.setProcessEnvironment(environment);
  // Errors written to stderr arrive in the same stream as the normal output, so one reader sees
  // both and can test each line.
  gbak.setProcessChannelMode(QProcess::MergedChannels);
  // gbak finds end of input at once if it asks a question, instead of waiting for an answer nobody
  // can give.
  gbak.setStandardInputFile(QProcess::nullDevice());
  output_.Show_Wait_Box(true);
  gbak.start(command.Program, command.Arguments);
  bool error_line = false;
  // With `all` false only complete lines are taken and a half-written one stays in the buffer for
  // the next round. With `all` true a last line without a line end is taken too, which is right
  // only after the process has ended.
  auto take_lines = [&](bool all) {
    while (gbak.canReadLine() || (all && gbak.bytesAvailable() > 0)) {
      QString line = QString::fromLocal8Bit(gbak.readLine());
      while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) line.chop(1);
      // One reported failure is remembered for the whole run, because it has to count even when
      // gbak ends with exit code 0.
      if (Is_Gbak_Error_Line(line)) error_line = true;
      output_.Log_Add(line);
    }
  };
  const bool started = gbak.waitForStarted(-1);
  if (started) {
    // Each line as gbak writes it; the wait is the process's own signals.
    while (gbak.state() != QProcess::NotRunning) {
      // Returns as soon as output arrives, or after the time limit so that the loop can see that a
      // silent gbak has ended. The wait also lets QProcess update its state without an event loop.
      gbak.waitForReadyRead(Gbak_Read_Ms);
      take_lines(false);
    }
    gbak.waitForFinished(-1);
    // Output that came between the last read and the end of the process is still in the buffer.
    take_lines(true);
  } else {
    output_.Log_Add(QStringLiteral("gbak: ") + gbak.errorString());
  }
  output_.Show_Wait_Box(false);
  // Success needs all four: the program started, did not crash, returned 0 and printed no error
  // line.
  return started && gbak.exitStatus() == QProcess::NormalExit && gbak.exitCode() == 0 && !error_line;
}

// ----- restore

bool TDbrevive_Operations::Unpack_Source(const QString& source, QString& backup, bool& extracted) {
  // A file that is neither zip nor gz is the backup itself and is used where it lies.
  backup = source;
  // Restore_Database deletes `backup` when this is true, so it must stay false as long as `backup`
  // is the operator's own file.
  extracted = false;
  // Only the part after the last dot counts, in lower case: "Data.gbk.GZ" gives "gz".
  const QString suffix = QFileInfo(source).suffix().toLower();
  if (suffix != QLatin1String("zip") && suffix != QLatin1String("gz")) return true;
  const QString folder = Private_Folder();
  QString stored;
  if (suffix == QLatin1String("zip")) {
    TZip_Listing listing;
    // Stays -1 both for a zip that cannot be listed and for one without a GBK entry; the two end
    // in the same message.
    int gbk = -1;
    if (Zip_List(source, listing)) {
      std::vector<TArchive_Entry_Info> entries;
      for (const TZip_Listed_Entry& entry : listing.Entries) entries.push_back({entry.Name, entry.Modified});
      gbk = First_Gbk_Entry(entries);
    }
    if (gbk >= 0) stored = listing.Entries[static_cast<size_t>(gbk)].Name;
    if (stored.isEmpty() || Safe_Archive_Name(stored).isEmpty()) {
      Error(QString::fromUtf8(Problem) +
            QString::fromUtf8("Δεν βρέθηκε αρχείο .GBK μέσα στο συμπιεσμένο ZIP αρχείο."));
      return false;
    }
    // Entries are written under their base name directly in the private folder: "old/data.gbk"
    // becomes "data.gbk" there. The full stored name is still needed below to find the entry in
    // the zip.
    backup = folder + QLatin1Char('/') + Safe_Archive_Name(stored);
    output_.Log_Add(QStringLiteral("extracting ") + stored);
    output_.Log_Add(QStringLiteral("to ") + backup);
    output_.Log_Add(Blank());
    QString why;
    if (folder.isEmpty() || !Zip_Extract_Entry(source, stored, backup, &why)) output_.Log_Add(why);
  } else {
    // What counts is the name stored in the gzip header, not the name of the .gz file. A gz
    // without a stored name is therefore refused, and FBK is accepted here besides GBK.
    stored = Gz_Original_Name(source);
    if (!Is_Backup_Name(stored) || Safe_Archive_Name(stored).isEmpty()) {
      Error(QString::fromUtf8(Problem) +
            QString::fromUtf8("Δεν βρέθηκε αρχείο .GBK ή FBK μέσα στο συμπιεσμένο GZ αρχείο."));
      return false;
    }
    backup = folder + QLatin1Char('/') + Safe_Archive_Name(stored);
    output_.Log_Add(QStringLiteral("extracting ") + source);
    output_.Log_Add(QStringLiteral("to ") + backup);
    output_.Log_Add(Blank());
    QString why;
    if (folder.isEmpty() || !Gz_Decompress(source, backup, &why)) output_.Log_Add(why);
  }
  // Marks `backup` as an unpacked copy, which is deleted after the restore whether that succeeded
  // or not.
  extracted = true;
  if (!files_.Is_File(backup)) {
    Error(QString::fromUtf8(Problem) + QString::fromUtf8("Δεν βρέθηκε αρχείο που μόλις αποσυμπιέστηκε\r") + backup);
    return false;
  }
  return true;
}

// Swaps the files with two renames: the present database goes to its set-aside name, then the
// restored file takes the database's name. When there is no database yet, only the second rename
// happens.
bool TDbrevive_Operations::Put_In_Place(const QString& restored, const QString& database, bool upgrade) {
  // Must come before the renames, while the old database still stands under its own name as the
  // model.
  files_.Match_Permissions(database, restored);
  if (files_.Exists(database)) {
    QString aside = Set_Aside_Name(database, upgrade);
    // An older set-aside file is deleted to free the name, so only the latest one is kept under
    // it. If it cannot be deleted, for example because it is in use, the numbered fallback name is
    // taken.
    if (files_.Exists(aside) && !files_.Remove(aside)) aside = Fallback_Set_Aside_Name(database, files_);
    QString why;
    if (!files_.Rename(database, aside, &why)) {
      // The restored copy stays beside the live database for the operator.
      Error(QString::fromUtf8("Αδύνατη η μετακίνηση της βάσης\r") + database + QString::fromUtf8("\rσε\r") + aside +
            QLatin1Char('\r') + why);
      return false;
    }
    output_.Log_Add(QString::fromLatin1(Stars));
    output_.Log_Add(QStringLiteral("*** FOUND existing database ") + In_Quotes(database));
    output_.Log_Add(QStringLiteral("*** MOVED to ") + In_Quotes(aside));
    output_.Log_Add(QString::fromLatin1(Stars));
  }
  QString why;
  if (!files_.Rename(restored, database, &why)) {
    Error(QString::fromUtf8("Αδύνατη η μετονομασία του αρχείου\r") + restored + QString::fromUtf8("\rσε\r") + database +
          QLatin1Char('\r') + why);
    return false;
  }
  return true;
}

bool TDbrevive_Operations::Gbak_Restore(const QString& backup, const QString& target, bool upgrade) {
  output_.Log_Add(QStringLiteral("*** USING GBAK.EXE ***"));
  QString password_file;
  if (!Password_File(password_file)) {
    Error(QString::fromUtf8("Δεν γράφτηκε το αρχείο του κωδικού για το gbak."));
    return false;
  }
  TGbak_Restore_Flags flags = job_.Restore;
  // The caller decides, not the job: a restructure passes false even when the upgrade option is
  // set.
  flags.Upgrade = upgrade;
  const bool ok = Run_Gbak(Gbak_Restore_Command(job_.Settings, backup, target, flags, password_file));
  // The password file exists only for the length of the run, successful or not.
  if (!password_file.isEmpty()) QFile::remove(password_file);
  // gbak's own lines in the log say why; the box says that nothing was replaced.
  if (!ok) output_.Show_Message(QStringLiteral("gbak did not restore the backup: the database was not changed."),
                                QStringLiteral("ERROR"));
  return ok;
}

// Restores through the server's backup service instead of a gbak process. False means that the
// service could not be attached or the restore failed, and the message has been shown by then.
bool TDbrevive_Operations::Service_Restore(const QString& backup, const QString& target) {
  FbService service(QStringLiteral("FIB_Restore1"));
  TFBServiceRunningRec outcome;
  if (!Attach_Backup_Service(service, Server(), outcome)) {
    output_.Show_Message(outcome.Message, QStringLiteral("ERROR"));
    return false;
  }
  FbRestoreOptions options;
  // The services' restore keeps its own page settings, whatever the settings tab says.
  options.pageSize = Default_Page_Size;
  options.pageBuffers = Default_Page_Buffers;
  options.validity = job_.Restore.Validity;
  // WIN1253 is the Greek Windows code page, the character set in which the old texts are to be
  // read.
  if (job_.Restore.Fix_Metadata) options.fixMetadataCharset = QStringLiteral("WIN1253");
  if (job_.Restore.Fix_Data) options.fixDataCharset = QStringLiteral("WIN1253");
  const bool ok = service.restore(backup, target, options, [this](const QString& line) { output_.Log_Add(line); });
  // Read before the detach, so that the message is the one of the restore itself.
  const QString why = service.lastError().message();
  service.detach();
  if (!ok) output_.Show_Message(why, QStringLiteral("ERROR"));
  return ok;
}

// Unpacks, restores into a new file and puts that file in place; true only when all three
// succeeded. Unpacking comes before Release, so that a bad archive interrupts nothing and the time
// until Take_Back stays short. No path may leave between Release and Take_Back.
bool TDbrevive_Operations::Restore_Database(const QString& source, const QString& database, bool upgrade) {
  QString backup;
  bool extracted = false;
  bool restored = false;
  if (Unpack_Source(source, backup, extracted)) {
    Release();
    // A new file, so that the present database stays untouched until the restore has ended well.
    const QString target = Restore_Target_Name(database, files_);
    const bool ran = job_.Use_Gbak ? Gbak_Restore(backup, target, upgrade) : Service_Restore(backup, target);
    if (ran)
      restored = Put_In_Place(target, database, upgrade);
    else
      files_.Remove(target);  // a partial file never takes the database's place
    Take_Back();
  }
  if (extracted && files_.Exists(backup)) {
    output_.Log_Add(QStringLiteral("deleting ") + backup);
    files_.Remove(backup);
  }
  if (extracted || restored) output_.Log_Add(Blank());
  return restored;
}

void TDbrevive_Operations::Restore_Click() {
  // Without both files chosen there is nothing to do, and no message is given.
  if (job_.Backup_File.isEmpty() || job_.Database.isEmpty()) return;
  if (Refuse_Without_Server()) return;
  // The upgrade option counts only for a gbak restore; with the services it is passed as false.
  Restore_Database(job_.Backup_File, job_.Database, job_.Use_Gbak && job_.Restore.Upgrade);
}

// ----- restructure

QString TDbrevive_Operations::Restructure_Backup(const QString& database) {
  output_.Log_Clear();
  const QString backup = Restructure_Backup_Name(database, clock_.Now());
  // Stays empty unless the backup was completed; Restructure_Click takes an empty result as the
  // failure.
  QString made;
  if (job_.Use_Gbak) {
    made = Gbak_Backup(database, backup);
  } else {
    FbService service(QStringLiteral("FIB_Backup1"));
    TFBServiceRunningRec outcome;
    if (Attach_Backup_Service(service, Server(), outcome)) {
      QString why;
      if (Run_Service_Backup(service, Server(), database, backup, false,
                             [this](const QString& line) { output_.Log_Add(line); }, why))
        made = backup;
      else
        output_.Show_Message(why, QStringLiteral("ERROR"));
      service.detach();
    } else {
      output_.Show_Message(outcome.Message, QStringLiteral("ERROR"));
    }
  }
  output_.Log_Add(Blank());
  return made;
}

// The order protects the data: the space check and the safety copy come before the backup, and the
// database's name is not touched until the restore of that backup has succeeded. Any earlier
// failure returns with the database still in place.
void TDbrevive_Operations::Restructure_Click() {
  const QString database = job_.Database;
  if (Refuse_Database(database)) return;
  const int64_t size = files_.Size(database);
  // A database of 10 GB is refused with 19 GB free and goes on with 20 GB. The space is measured
  // while an older safety copy may still be there, so what that copy occupies is not counted as
  // free.
  if (!Enough_Space_For_Restructure(size, files_.Free_Bytes(Folder_Of(database)))) {
    Error(Restructure_Space_Message(size));
    return;
  }
  const QString safety = Safety_Copy_Name(database);
  // A safety copy may be left from an earlier run that did not finish. It is removed first, and if
  // that fails the run stops before anything new is written.
  if (files_.Exists(safety) && !files_.Remove(safety)) {
    Error(QString::fromUtf8("Αδύνατη η διαγραφή του αρχείου\r") + safety);
    return;
  }
  if (!files_.Copy(database, safety)) {
    Error(QString::fromUtf8("Αδύνατη η αντιγραφή του πρωτότυπου αρχείου\r") + database + QString::fromUtf8("σε\r") +
          safety);
    return;
  }
  const QString backup = Restructure_Backup(database);
  if (backup.isEmpty()) {
    Error(QString::fromUtf8(Restructure_Failed));
    return;
  }
  if (!Restore_Database(backup, database, false)) return;  // the safety copy and the backup stay
  // Reached only with the new database in place. The replaced one still exists under its set-aside
  // name.
  files_.Remove(safety);
  if (job_.Delete_Restructure_Backup) files_.Remove(backup);
}

// ----- backup

QString TDbrevive_Operations::Gbak_Backup(const QString& database, const QString& backup) {
  output_.Log_Add(QStringLiteral("*** USING GBAK.EXE ***"));
  QString password_file;
  if (!Password_File(password_file)) {
    Error(QString::fromUtf8("Δεν γράφτηκε το αρχείο του κωδικού για το gbak."));
    return QString();
  }
  // From here the result is the backup's path on success and an empty string on failure, which
  // both callers test.
  const bool ok = Run_Gbak(Gbak_Backup_Command(job_.Settings, database, backup, password_file));
  if (!password_file.isEmpty()) QFile::remove(password_file);
  if (ok) {
    // gbak makes its file by the user's umask: the backup holds the whole database.
    files_.Match_Permissions(QString(), backup);
    return backup;
  }
  // A partial file must not be left to be taken for a complete backup.
  files_.Remove(backup);
  return QString();
}

// Makes the backup, zips it if asked and moves it to its folder if it was written elsewhere. The
// variable `file` names the current result at every step. The return value tells only whether the
// backup was made: a failed zip or move shows its message and still gives true.
bool TDbrevive_Operations::Backup_Database(const QString& database, const QString& folder) {
  // The drive's kind is looked up only for a folder the operator chose; otherwise the place gets
  // an empty function.
  TBackup_Place place(folder, job_.Own_Folder ? Drive_Kind : std::function<TDrive_Kind(const QString&)>());
  QString why;
  if (!place.Valid(&why)) {
    output_.Show_Message(why, QStringLiteral("ERROR"));
    return false;
  }
  // The write folder can differ from the wanted one; in that case the finished file is moved at
  // the end.
  QString file = TForm_Backup_Logic::Backup_File_Name(place.Write_Folder(), clock_.Now());
  if (job_.Use_Gbak) {
    if (Gbak_Backup(database, file).isEmpty()) return false;
  } else {
    FbService service(QStringLiteral("FIB_Backup1"));
    TFBServiceRunningRec outcome;
    if (!Attach_Backup_Service(service, Server(), outcome)) {
      output_.Show_Message(outcome.Message, QStringLiteral("ERROR"));
      return false;
    }
    // Cleared only once the service is attached, so a failed attach leaves the earlier log
    // readable.
    output_.Log_Clear();
    const bool ok = Run_Service_Backup(service, Server(), database, file, false,
                                       [this](const QString& line) { output_.Log_Add(line); }, why);
    service.detach();
    if (!ok) {
      output_.Show_Message(why, QStringLiteral("ERROR"));
      return false;
    }
  }
  if (job_.Zip) {
    output_.Log_Add(QStringLiteral(" ** NOW moving to ZIP file **"));
    const QString zip = Zipped_Backup_Name(file);
    QString note;
    const int code = Zip_Backup_File(file, zip, QString(), true,
                                     [this](const TBackup_Bar& bar) { output_.Show_Bar(bar); }, &note, 9);
    if (code == Zip_Ok) {
      // From here the zip is the file to move. After a zip error `file` still names the gbk, which
      // is then moved unzipped.
      file = zip;
      if (!note.isEmpty())
        output_.Log_Add(QStringLiteral(" ** The zip file does not read back (") + note +
                        QStringLiteral("): the gbk file is kept **"));
    } else {
      output_.Show_Message(QStringLiteral("Errornum ") + QString::number(code) + QLatin1Char('\r') +
                               Zip_Error_Text(code),
                           QStringLiteral("ERROR"));
    }
  }
  if (place.Through_Temporary()) {
    // The file keeps its name and only changes its folder.
    QString target = place.Folder() + QLatin1Char('/') + QFileInfo(file).fileName();
    output_.Log_Add(QStringLiteral(" ** NOW moving to ") + target + QStringLiteral(" **"));
    if (place.Move_Into_Place(file, target, &why))
      output_.Log_Add(QStringLiteral(" ** end of BACKUP **"));
    else
      output_.Show_Message(QStringLiteral("MOVE FAILED. The backup file exists in\r") + file, QStringLiteral("ERROR"));
  } else {
    output_.Log_Add(QStringLiteral(" ** end of BACKUP **"));
  }
  output_.Log_Add(Blank());
  return true;
}

void TDbrevive_Operations::Backup_Click() {
  const QString database = job_.Database;
  if (Refuse_Database(database)) return;
  // The operator's own folder comes first, but only when the option is set and the field is
  // filled; then the default folder; then "backup" beside the database, so "/srv/data/shop.fdb"
  // gives "/srv/data/backup".
  QString folder = job_.Settings.Default_Backup_Folder;
  if (job_.Own_Folder && !job_.Own_Dir.isEmpty()) folder = job_.Own_Dir;
  if (folder.isEmpty()) folder = Folder_Of(database) + QStringLiteral("/backup");
  if (!files_.Exists(folder) && !files_.Make_Path(folder)) {
    output_.Show_Message(QString::fromUtf8("Δεν δημιουργήθηκε ο κατάλογος\r") + folder, QStringLiteral("ERROR"));
    return;
  }
  Backup_Database(database, folder);
}

// ----- repair actions

bool TDbrevive_Operations::Run_Validation(const QString& database, unsigned options, TFBServiceRunningRec& outcome) {
  output_.Log_Clear();
  const bool ran = Run_Repair_Service(Server(), database, options,
                                      [this](const QString& line) {
                                        QString text = line;
                                        // Tabs are taken out of a copy, as the service's line is
                                        // const.
                                        text.remove(QLatin1Char('\t'));
                                        output_.Log_Add(text);
                                      },
                                      outcome);
  // On failure no separator is added, because Validation_Click writes the reason directly after
  // its own line.
  if (ran) output_.Log_Add(Blank());
  return ran;
}

// Runs one repair action of the menu with the option bits of its item. A missing choice or file is
// reported in the log here, not in a message as in Refuse_Database.
void TDbrevive_Operations::Validation_Click(const TValidation_Item& item) {
  const QString database = job_.Database;
  if (database.isEmpty()) {
    output_.Log_Add(QStringLiteral("NO DATABASE selected"));
    output_.Log_Add(Blank());
    return;
  }
  if (!files_.Is_File(database)) {
    output_.Log_Add(QStringLiteral("DATABASE not found"));
    output_.Log_Add(Blank());
    return;
  }
  if (Refuse_Without_Server()) return;
  // Success and failure both run on to Take_Back below; a return added between the two would skip
  // it.
  Release();
  TFBServiceRunningRec outcome;
  const QString caption = QString::fromLatin1(item.Caption);
  if (Run_Validation(database, item.Options, outcome)) {
    output_.Log_Add(caption + QStringLiteral(": ok"));
  } else {
    output_.Log_Add(caption + QStringLiteral(": Couldn't start"));
    Log_Error_Lines(outcome.Message);
  }
  output_.Log_Add(Blank());
  Take_Back();
}

// ----- server properties

void TDbrevive_Operations::Statistics_Click() {
  // No database is needed here, since the questions go to the server itself.
  if (Refuse_Without_Server()) return;
  FbServerProperties properties;
  TFBServiceRunningRec outcome;
  // On failure `properties` is not used; the reason is logged inside the frame instead.
  if (!Read_Server_Properties(Server(), properties, outcome)) {
    output_.Log_Add(QStringLiteral("****** Statistics ********"));
    Log_Error_Lines(outcome.Message);
    output_.Log_Add(QStringLiteral("**************************"));
    output_.Log_Add(Blank());
    return;
  }
  for (const QString& line : Server_Properties_Lines(properties)) output_.Log_Add(line);
  for (const QString& name : properties.databaseNames) output_.Log_Add(name);
  output_.Log_Add(Blank());
}

}  // namespace zento::tools
