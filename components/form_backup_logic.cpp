/*
 * Makes a database backup, optionally zips it, and moves it into the chosen folder; it also runs
 * repair actions and reads server properties. SaveBtnClick drives the main path: TBackup_Place
 * picks the folder to write in, Run_Backup attaches a service and fills the .gbk, Zip_Backup may
 * pack it, and Move_Into_Place brings one result file home. The free functions need no window and
 * report through a result, a reason text or an outcome record; TForm_Backup_Logic turns these into
 * TBackup_View calls. Work runs synchronously, so the progress handlers call Process_Messages to
 * keep the window painted.
 */
#include "components/form_backup_logic.h"

#include "core/events/language.h"
#include "core/routines/text_routines.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_connect_params.h"
#include "database/fb/fb_service.h"
#include "database/zip_archive.h"
#include "platform/file_move.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace zento {

// Filled by position: the order must follow the fields of TBackup_Window_Texts, here and in the
// English table.
const TBackup_Window_Texts Backup_Window_Greek_Texts = {
    "Αντίγραφα ασφαλείας",
    "Μετά το backup, συμπίεση σε zip αρχείο",
    "Μετά την δημιουργία του zip διαγραφή του gbk",
    "[Esc] Κλείσιμο",
    "Εναρξη",
    "Εργαλεία βάσης",
};

const TBackup_Window_Texts Backup_Window_English_Texts = {
    "BACKUP",
    "After backup, compress to a zip file",
    "After making zip, erase gbk file",
    "[Esc] Close",
    "START",
    "SWEEP",
};

// Hands out a reference to one of two constant tables, so a caller that keeps it does not follow a
// later language switch and has to ask again.
const TBackup_Window_Texts& Backup_Window_Texts() {
  return Backup_Window_English ? Backup_Window_English_Texts : Backup_Window_Greek_Texts;
}

const char* const Backup_Folder_Dialog_Title = "Κατάλογος αποθήκευσης αντιγράφων ασφαλείας";
const char* const Backup_Tools_Hint =
    "Αν το backup αποτύχει, η βάση μπορεί να επισκευαστεί με το πρόγραμμα συντήρησης dbrevive:\n"
    "κλείστε το πρόγραμμα, ανοίξτε το dbrevive και επιλέξτε επισκευή (validation) και μετά backup και restore.";
const char* const Sweep_Menu_Caption = "Sweep DB";
const char* const Server_Properties_Menu_Caption = "Server Properties";

namespace form_backup_logic {

const char* const Ini_Section = "Backup";
// Below this size File_Start uses a fixed range of 1..2. It is exactly two steps of Step_Bytes, so
// the division takes over at 65536 / 32768 = 2 without a jump.
constexpr int64_t Small_File = 65536;
constexpr int64_t Step_Bytes = 32768;

// QSettings reads the slash as a group separator, so "Zip" becomes "Backup/Zip", the key Zip in
// section [Backup].
QString Ini_Key(const char* name) { return QString::fromLatin1(Ini_Section) + QLatin1Char('/') + QLatin1String(name); }

// Keeps a trailing slash from being doubled: "/data" and "/data/" both give "/data/", ready for a
// file name to be appended.
QString With_Separator(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// An empty file of its owner only, for the engine to fill: it keeps the mode of the
// file it writes into.
bool Make_Private_File(const QString& path, QString& why) {
  QFile file(path);
  // The permissions given to open count only when the file is created; Truncate empties one that
  // already exists.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    why = file.errorString() + QStringLiteral(": ") + path;
    return false;
  }
  // A file that was there keeps its old mode through the open: set it.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return true;
}

}  // namespace form_backup_logic

// A 40000 byte file gets the range 1..2 at position 1, so one Update fills it. A file of 1000000
// bytes gets 1..30, as 1000000 / 32768 rounds down to 30. The cap at INT32_MAX keeps the cast to
// int in range for huge files.
void TZip_Bar_Logic::File_Start(int64_t size) {
  using namespace form_backup_logic;
  bar_.Min = 1;
  bar_.Max = size < Small_File ? 2 : static_cast<int>(std::min<int64_t>(size / Step_Bytes, INT32_MAX));
  // A file smaller than one step starts at the end of its bar, since no full step would move it
  // there.
  bar_.Position = size < Step_Bytes ? 2 : 1;
  bar_.Visible = true;
}

void TZip_Bar_Logic::Update() {
  // Further progress events at the end leave the position at Max, so extra steps from rounding the
  // size down do no harm.
  if (bar_.Position < bar_.Max) ++bar_.Position;
}

void TZip_Bar_Logic::End_Of_Batch() { bar_ = TBackup_Bar(); }

// The outcome is written only on failure; on success the caller sets its own result code. After
// true the caller holds an attached service and detaches it when done.
bool Attach_Backup_Service(FbService& service, const TFBServerRec& server, TFBServiceRunningRec& outcome) {
  FbServiceParams params;
  // The local protocol is the engine of this process; TCP goes to the named server.
  if (server.Protocol == Fb_Protocol_Tcp) params.server = server.Server_Name;
  params.user = server.User_Name;
  params.password = server.Password;
  if (service.attach(params)) return true;
  // A nonzero iscCode marks an error reported by the database engine; without one the failure
  // counts as another error.
  outcome.Result_Code = service.lastError().iscCode != 0 ? Fb_Service_Attach_Error : Fb_Service_Other_Error;
  outcome.Message = service.lastError().message();
  return false;
}

// Needs a service that is already attached and leaves it attached. `why` is filled on failure
// only, so callers read it after false.
bool Run_Service_Backup(FbService& service, const TFBServerRec& server, const QString& database_file,
                        const QString& file, bool transportable, const TBackup_Line_Handler& on_line, QString& why) {
  bool ok = false;
  // Both conditions matter: a TCP record with an empty server name takes the engine branch below,
  // just as a local record does.
  if (server.Protocol == Fb_Protocol_Tcp && !server.Server_Name.isEmpty()) {
    // The server sends the backup here and this process writes the file.
    QFile out(file);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
      out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      ok = service.backupToClient(database_file, out, transportable);
      // flush stands first so that it runs even after a failed backup. Buffered data that cannot
      // be written, for example on a full disk, turns a finished transfer into a failure.
      ok = out.flush() && ok;
      out.close();
      // The service's own error comes first; when it has none, the failure came from writing the
      // file, and the file's error text is used.
      if (!ok) why = service.lastError().isSet() ? service.lastError().message() : out.errorString();
    } else {
      why = out.errorString() + QStringLiteral(": ") + file;
    }
  } else if (form_backup_logic::Make_Private_File(file, why)) {
    ok = service.backup(database_file, file, on_line, transportable);
    if (!ok) why = service.lastError().message();
  }
  // A half-written backup must not pass for one.
  if (!ok) QFile::remove(file);
  return ok;
}

// The three progress events change one local bar, and each hands its new state to on_bar, which
// may be empty. The result speaks of the archive alone: when the read-back check fails, the code
// is still Zip_Ok and only `note` tells.
int Zip_Backup_File(const QString& gbk_file, const QString& zip_file, const QString& comment, bool erase_gbk,
                    const std::function<void(const TBackup_Bar&)>& on_bar, QString* note, int level) {
  TZip_Bar_Logic bar;
  TZip_Progress progress;
  auto show = [&] {
    if (on_bar) on_bar(bar.Bar());
  };
  progress.File_Start = [&](const QString&, int64_t size) {
    bar.File_Start(size);
    show();
  };
  progress.Update = [&] {
    bar.Update();
    show();
  };
  progress.End_Of_Batch = [&] {
    bar.End_Of_Batch();
    show();
  };
  std::vector<TZip_Entry> entries;
  // The entry is stored under the bare file name, without its folder. The read-back check below
  // looks it up by that same name, so the two must change together. A missing .gbk leaves the list
  // empty.
  if (QFileInfo::exists(gbk_file)) entries.push_back({gbk_file, QFileInfo(gbk_file).fileName()});
  const int code = Zip_Files(zip_file, entries, comment, &progress, level);
  if (code != Zip_Ok) {
    // Resets the bar here as well, so that it does not stay visible when packing stops before its
    // End_Of_Batch event.
    bar.End_Of_Batch();
    show();
    return code;
  }
  if (erase_gbk) {
    QString why;
    if (Zip_Holds_File(zip_file, QFileInfo(gbk_file).fileName(), gbk_file, &why))
      QFile::remove(gbk_file);
    else if (note)
      *note = why;
  }
  return Zip_Ok;
}

// An empty drive_kind means that no check is wanted: the folder is written directly, whatever
// drive it is on. The temporary folder is made here, so callers ask Valid before using
// Write_Folder.
TBackup_Place::TBackup_Place(const QString& folder, const std::function<TDrive_Kind(const QString&)>& drive_kind)
    : folder_(folder) {
  if (drive_kind && drive_kind(folder) != TDrive_Kind::Fixed) {
    // QTemporaryDir replaces the XXXXXX with random characters, so each run gets a folder of its
    // own. It deletes the folder with its contents when this object goes, unless Move_Into_Place
    // turns that off.
    temporary_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zento_backup_XXXXXX"));
    if (temporary_->isValid())
      QFile::setPermissions(temporary_->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
}

// Defined here because the header only forward-declares QTemporaryDir, and unique_ptr needs the
// complete type to delete it.
TBackup_Place::~TBackup_Place() = default;

bool TBackup_Place::Valid(QString* why) const {
  // Without a temporary folder there is nothing that could have failed here; the chosen folder
  // itself is not tested.
  if (!temporary_ || temporary_->isValid()) return true;
  if (why) *why = temporary_->errorString();
  return false;
}

QString TBackup_Place::Write_Folder() const { return temporary_ ? temporary_->path() : folder_; }

// `target` is set in every case, also on failure. For a folder written directly the file is
// already there, so the call succeeds without moving anything.
bool TBackup_Place::Move_Into_Place(const QString& file, QString& target, QString* why) {
  target = form_backup_logic::With_Separator(folder_) + QFileInfo(file).fileName();
  if (!temporary_) return true;
  if (Move_File_Replacing(file, target, why)) return true;
  // The copy stays in the private folder, and the operator is told where.
  temporary_->setAutoRemove(false);
  return false;
}

bool Run_Repair_Service(const TFBServerRec& server, const QString& database, unsigned options,
                        const TBackup_Line_Handler& on_line, TFBServiceRunningRec& outcome) {
  outcome = TFBServiceRunningRec();
  // Success is assumed up front; a failed attach or a failed run overwrites it.
  outcome.Result_Code = Fb_Service_Ran;
  FbService service(QStringLiteral("FIB_Validation1"));
  if (!Attach_Backup_Service(service, server, outcome)) return false;
  const bool ran = service.repair(database, options, on_line);
  if (!ran) {
    outcome.Result_Code = service.lastError().iscCode != 0 ? Fb_Service_Run_Error : Fb_Service_Other_Error;
    outcome.Message = service.lastError().message();
  }
  // The error text is taken before this detach, so it describes the repair and not the closing of
  // the service.
  service.detach();
  return ran;
}

QStringList Server_Properties_Lines(const FbServerProperties& properties) {
  const QString blank = QStringLiteral(" ");
  QStringList lines{
      QStringLiteral("**** SERVER configuration ****"),
      QStringLiteral("Base location: ") + properties.baseLocation,
      QStringLiteral("Msg File location: ") + properties.messageLocation,
      QStringLiteral("Security File location: ") + properties.securityDatabase,
      blank,
      QStringLiteral("**** SERVER identity ****"),
      QStringLiteral("Server Version: ") + properties.version,
      QStringLiteral("Server implementation: ") + properties.implementation,
      blank,
      QStringLiteral("**** DATABASES Info ****"),
      QStringLiteral("Number of Attachments: ") + QString::number(properties.attachments),
      QStringLiteral("Number of Databases: ") + QString::number(properties.databases),
  };
  return lines;
}

// The outcome starts at code 0 and becomes Fb_Service_Ran only after a complete read. Unlike
// Run_Repair_Service, a failed read is reported as Fb_Service_Run_Error whatever its iscCode.
bool Read_Server_Properties(const TFBServerRec& server, FbServerProperties& properties,
                            TFBServiceRunningRec& outcome) {
  outcome = TFBServiceRunningRec();
  FbService service(QStringLiteral("FIB_Server_Properties1"));
  if (!Attach_Backup_Service(service, server, outcome)) return false;
  const bool read = service.serverProperties(properties);
  if (!read) {
    outcome.Result_Code = Fb_Service_Run_Error;
    outcome.Message = service.lastError().message();
  } else {
    outcome.Result_Code = Fb_Service_Ran;
  }
  service.detach();
  return read;
}

// The view is held by reference and must outlive this object.
TForm_Backup_Logic::TForm_Backup_Logic(TBackup_Setup setup, TBackup_View& view)
    : setup_(std::move(setup)), view_(view) {}

TForm_Backup_Logic::~TForm_Backup_Logic() = default;

QString TForm_Backup_Logic::Server_Text() const {
  return setup_.Local_Mode ? QString() : fbDatabaseHost(setup_.Database_Name);
}

QString TForm_Backup_Logic::Database_File() const { return fbDatabasePath(setup_.Database_Name); }

QString TForm_Backup_Logic::Default_Folder() const {
  return form_backup_logic::With_Separator(setup_.Program_Folder) + QStringLiteral("backup");
}

// mkpath also creates missing parent folders and returns true when the folder already exists.
bool TForm_Backup_Logic::Make_Default_Folder() const { return QDir().mkpath(Default_Folder()); }

// In local mode Server_Name stays empty, which sends Run_Service_Backup down its engine branch.
TFBServerRec TForm_Backup_Logic::Server_Rec() const {
  TFBServerRec server;
  if (setup_.Local_Mode) {
    server.Protocol = Fb_Protocol_Local;
  } else {
    server.Server_Name = Server_Text();
    server.Protocol = Fb_Protocol_Tcp;
  }
  server.User_Name = setup_.User_Name;
  server.Password = setup_.Password;
  return server;
}

// Fields run from year to second with leading zeros, 9:05:07 giving "09_05_07", so sorting by name
// sorts by time. Two backups in one folder within the same second would get the same name.
// SaveBtnClick relies on the four-character ending.
QString TForm_Backup_Logic::Backup_File_Name(const QString& folder, TDateTime now) {
  return form_backup_logic::With_Separator(folder) + QStringLiteral("Day_") +
         To_QDateTime(now).toString(QStringLiteral("yyyy_MM_dd_HH_mm_ss")) + QStringLiteral(".gbk");
}

void TForm_Backup_Logic::Log_Lines(const QString& text) {
  // Splits because the view takes one line per call; an empty text still adds one empty line.
  for (const QString& line : text.split(QLatin1Char('\n'))) view_.Log_Add(line);
}

// The log is cleared only after the attach succeeded, so a failed attach leaves the earlier log
// readable. Errors are shown here, and callers need only stop on false.
bool TForm_Backup_Logic::Run_Backup(const QString& file) {
  FbService service(QStringLiteral("FIB_Backup1"));
  TFBServiceRunningRec outcome;
  const TFBServerRec server = Server_Rec();
  if (!Attach_Backup_Service(service, server, outcome)) {
    view_.Show_Error(outcome.Message, QStringLiteral("ERROR"));
    return false;
  }
  view_.Log_Clear();
  QString why;
  const bool ok = Run_Service_Backup(service, server, Database_File(), file, true,
                                     [this](const QString& line) {
                                       view_.Log_Add(line);
                                       view_.Process_Messages();
                                     },
                                     why);
  service.detach();
  if (!ok) {
    view_.Show_Error(why, QStringLiteral("ERROR"));
    return false;
  }
  backup_made_ = true;
  return true;
}

// True means that the archive exists, even when the .gbk had to be kept; that case is only logged.
// SaveBtnClick uses the result to choose which file to move.
bool TForm_Backup_Logic::Zip_Backup(const QString& gbk_file, const QString& zip_file, bool erase_gbk) {
  view_.Log_Add(QStringLiteral(" ** NOW moving to ZIP file **"));
  QString note;
  const int code = Zip_Backup_File(gbk_file, zip_file, setup_.Zip_Comment, erase_gbk,
                                   [this](const TBackup_Bar& bar) {
                                     view_.Show_Bar(bar);
                                     view_.Process_Messages();
                                   },
                                   &note);
  if (code != Zip_Ok) {
    view_.Show_Error(QStringLiteral("Errornum ") + QString::number(code) + QLatin1Char('\r') + Zip_Error_Text(code),
                     QStringLiteral("ERROR"));
    return false;
  }
  if (!note.isEmpty())
    view_.Log_Add(QStringLiteral(" ** The zip file does not read back (") + note + QStringLiteral("): the gbk file is kept **"));
  return true;
}

// Controls are disabled first because Process_Messages lets window events in during the work, and
// a second START must not begin then. Every way out has to enable them again.
void TForm_Backup_Logic::SaveBtnClick(const TBackup_Choice& choice) {
  view_.Set_Controls_Enabled(false);
  // Folder: the own one, through a private temporary folder when it is not on a fixed
  // disk or a RAM disk; else the default one.
  TBackup_Place place(choice.Own_Folder ? choice.Own_Dir : Default_Folder(),
                      choice.Own_Folder ? Drive_Kind : std::function<TDrive_Kind(const QString&)>());
  QString why;
  if (!place.Valid(&why)) {
    view_.Show_Error(why, QStringLiteral("ERROR"));
    view_.Set_Controls_Enabled(true);
    return;
  }
  const QString gbk_file = Backup_File_Name(place.Write_Folder(), Now());
  if (!Run_Backup(gbk_file)) {
    view_.Set_Controls_Enabled(true);
    return;
  }

  // Stays the .gbk when zipping is off or fails, so a good backup still reaches its folder without
  // an archive.
  QString to_move = gbk_file;
  if (choice.Zip) {
    // Cuts the four characters of ".gbk", so "Day_x.gbk" becomes "Day_x.zip" in the same folder.
    const QString zip_file = gbk_file.left(gbk_file.size() - 4) + QStringLiteral(".zip");
    if (Zip_Backup(gbk_file, zip_file, choice.Erase_Gbk)) to_move = zip_file;
  }

  if (place.Through_Temporary()) {
    view_.Log_Add(QStringLiteral(" ** NOW moving to ") + place.Folder() + QStringLiteral(" **"));
    view_.Process_Messages();
    QString target;
    if (place.Move_Into_Place(to_move, target)) {
      view_.Log_Add(QStringLiteral(" *** END OF BACKUP ***"));
    } else {
      // Names to_move, the path in the temporary folder, because a failed move leaves the file
      // there.
      view_.Show_Error(QStringLiteral("MOVE FAILED. The backup file exists in") + QLatin1Char('\r') + to_move,
                       QStringLiteral("ERROR"));
    }
  } else {
    view_.Log_Add(QStringLiteral(" *** END OF BACKUP ***"));
  }
  view_.Set_Controls_Enabled(true);
}

bool TForm_Backup_Logic::Run_Validation(const TFBServerRec& server, const QString& database, unsigned options,
                                        TFBServiceRunningRec& outcome) {
  view_.Log_Clear();
  return Run_Repair_Service(server, database, options,
                            [this](const QString& line) {
                              view_.Log_Add(line);
                              view_.Process_Messages();
                            },
                            outcome);
}

// Run_Validation clears the log first, so the closing line with the caption comes after the
// sweep's own output.
void TForm_Backup_Logic::Limbo1Click(const QString& caption) {
  TFBServiceRunningRec outcome;
  if (Run_Validation(Server_Rec(), Database_File(), fb_repair::Sweep, outcome)) {
    view_.Log_Add(caption + QStringLiteral(": ok"));
  } else {
    view_.Log_Add(caption + QStringLiteral(": Couldn't start"));
    Log_Lines(outcome.Message);
  }
}

// Adds to the log without clearing it. The database names go last because Server_Properties_Lines
// ends with their count.
void TForm_Backup_Logic::Statistics1Click() {
  FbServerProperties properties;
  TFBServiceRunningRec outcome;
  if (!Read_Server_Properties(Server_Rec(), properties, outcome)) return;
  for (const QString& line : Server_Properties_Lines(properties)) view_.Log_Add(line);
  view_.Log_Add(QStringLiteral(" "));
  for (const QString& name : properties.databaseNames) view_.Log_Add(name);
}

TBackup_Choice TForm_Backup_Logic::Load_Choice() const {
  using form_backup_logic::Ini_Key;
  TBackup_Choice choice;
  if (!setup_.Ini_File.isEmpty()) {
    const QSettings ini(setup_.Ini_File, QSettings::IniFormat);
    choice.Own_Dir = ini.value(Ini_Key("Own_Dir")).toString();
    choice.Zip = ini.value(Ini_Key("Zip")).toBool();
    choice.Erase_Gbk = ini.value(Ini_Key("Erase_Gbk")).toBool();
    // The own folder needs Radio1 set and Radio0 not set. Missing or contradictory values, such as
    // both true, therefore fall back to the default folder.
    choice.Own_Folder = ini.value(Ini_Key("Radio1")).toBool() && !ini.value(Ini_Key("Radio0"), false).toBool();
  }
  if (choice.Own_Dir.isEmpty()) choice.Own_Dir = Default_Folder();
  return choice;
}

// Writes the two radio keys as opposites, which is what Load_Choice expects. Without an ini file
// name nothing is stored.
void TForm_Backup_Logic::Save_Choice(const TBackup_Choice& choice) const {
  using form_backup_logic::Ini_Key;
  if (setup_.Ini_File.isEmpty()) return;
  QSettings ini(setup_.Ini_File, QSettings::IniFormat);
  ini.setValue(Ini_Key("Own_Dir"), choice.Own_Dir);
  ini.setValue(Ini_Key("Zip"), choice.Zip);
  ini.setValue(Ini_Key("Erase_Gbk"), choice.Erase_Gbk);
  ini.setValue(Ini_Key("Radio0"), !choice.Own_Folder);
  ini.setValue(Ini_Key("Radio1"), choice.Own_Folder);
  // Writes the values out now, without waiting for the settings object to go.
  ini.sync();
}

TBackup_Connection_Pause::TBackup_Connection_Pause(FbAttachment* connection, bool pause, const QString& user,
                                                   const QString& password)
    : user_(user), password_(password) {
  // connection_ stays null when there is nothing to pause, and the destructor then opens nothing.
  // A connection that was closed before stays closed.
  if (!pause || !connection || !connection->isAttached()) return;
  connection_ = connection;
  // Read before the detach, as the destructor needs the name to open the same database again.
  database_ = connection->databaseName();
  connection_->detach();
}

// Uses the stored pointer, so the attachment must outlive this object.
TBackup_Connection_Pause::~TBackup_Connection_Pause() {
  if (!connection_) return;
  FbConnectParams params;
  params.database = database_;
  params.user = user_;
  params.password = password_;
  connection_->attach(params);
}

}  // namespace zento
