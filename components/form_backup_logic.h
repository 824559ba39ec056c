#pragma once
// What the backup window (form_backup.h) decides and does, without widgets: the
// server to talk to, the backup with its zip archive and its move onto a removable or
// network folder, the sweep and the server's properties, the zip bar and the window's
// stored choices.
//
// The backup is written straight into its folder when that folder is on a fixed disk or
// a RAM disk; otherwise (a USB stick, a network share) it is made in a private
// temporary folder (mode 0700) and moved when complete. Backup and zip files are made
// readable by their owner only: they hold the whole database. In an embedded
// installation the engine of this process writes the backup (the station's own
// attachments stay open: the engine shares the file); through a server the backup
// travels over the service connection and this process writes the file, so that it
// reaches our private folder although the server's process could not write there. The
// server gives no verbose listing that way.
//
// The ".gbk" is deleted after zipping only when the archive was closed without error and
// read back with the file's size and CRC. The administrator's password is sent to a
// server only and never logged or shown.

#include "platform/date_time.h"
#include "platform/drive_kind.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QTemporaryDir;

namespace zento {

class FbAttachment;
class FbService;
struct FbServerProperties;

// The server of a service call.
struct TFBServerRec {
  QString Server_Name;  // empty: the engine of this process
  uint8_t Protocol = 0;  // Fb_Protocol_Tcp or Fb_Protocol_Local
  QString User_Name;
  QString Password;  // never logged or shown
};
constexpr uint8_t Fb_Protocol_Tcp = 0;
constexpr uint8_t Fb_Protocol_Local = 3;

// How a service call ended.
struct TFBServiceRunningRec {
  uint8_t Result_Code = 0;
  QString Message;
};
constexpr uint8_t Fb_Service_Other_Error = 0;
constexpr uint8_t Fb_Service_Ran = 1;
constexpr uint8_t Fb_Service_Attach_Error = 2;
constexpr uint8_t Fb_Service_Run_Error = 3;

// The window's texts in one language.
struct TBackup_Window_Texts {
  const char* Title;
  const char* Zip_Box;
  const char* Erase_Box;
  const char* Close_Button;
  const char* Start_Button;
  const char* Tools_Button;
};
extern const TBackup_Window_Texts Backup_Window_Greek_Texts;
extern const TBackup_Window_Texts Backup_Window_English_Texts;
// The texts the language switch Backup_Window_English chooses (core/events/language.h):
// English in every language but Greek.
const TBackup_Window_Texts& Backup_Window_Texts();

// Texts that stay as they are in every language.
extern const char* const Backup_Folder_Dialog_Title;
extern const char* const Backup_Tools_Hint;
extern const char* const Sweep_Menu_Caption;
extern const char* const Server_Properties_Menu_Caption;

// The zip bar: hidden except while packing.
struct TBackup_Bar {
  int Min = 1;
  int Max = 10;
  int Position = 1;
  bool Visible = false;
  bool operator==(const TBackup_Bar&) const = default;
};

// The bar's rule for the zip progress events.
class TZip_Bar_Logic {
 public:
  // A file begins: 1..2 for a file under 64 KB, else one step per 32 KB.
  void File_Start(int64_t size);
  // One step while below the end.
  void Update();
  // Back to 1..10, hidden.
  void End_Of_Batch();
  const TBackup_Bar& Bar() const { return bar_; }

 private:
  TBackup_Bar bar_;
};

// The steps a backup window shares with the maintenance tool, each on its own: the
// service's attach, the backup file, the zip of a backup, the backup's private folder on
// a removable or network drive, the repair action and the server's properties. The
// handlers run on the caller's thread.
using TBackup_Line_Handler = std::function<void(const QString& line)>;

// Attaches the service to the server of the record (TCP: the named server; local: the
// engine of this process). On failure the outcome holds the attach error (state 2 for a
// server's error, 0 for another) with its text.
bool Attach_Backup_Service(FbService& service, const TFBServerRec& server, TFBServiceRunningRec& outcome);

// Backs up `database_file` (as the service's host sees it) into `file`, readable by its
// owner only, with the service attached to the record's server: through a named server the
// backup travels over the service connection and this process writes the file (no
// listing then); on the engine of this process the engine writes it, each line of its
// listing to `on_line`. A failed backup leaves no file; `why` then holds the reason
// (never a password).
bool Run_Service_Backup(FbService& attached, const TFBServerRec& server, const QString& database_file,
                        const QString& file, bool transportable, const TBackup_Line_Handler& on_line, QString& why);

// Packs `gbk_file` into the new archive `zip_file` (the comment when not empty; deflate
// level 1..9, 0 libzip's default), the bar following each progress step: the archive code
// (Zip_Ok when made). With erase_gbk the
// .gbk goes only once the archive reads back with its size and CRC; `note` otherwise
// tells why it stayed.
int Zip_Backup_File(const QString& gbk_file, const QString& zip_file, const QString& comment, bool erase_gbk,
                    const std::function<void(const TBackup_Bar&)>& on_bar, QString* note = nullptr,
                    int level = 0);

// Where a backup into `folder` is written: in place on a fixed disk or a RAM disk, else in
// a private temporary folder (mode 0700) and moved there when complete.
class TBackup_Place {
 public:
  TBackup_Place(const QString& folder, const std::function<TDrive_Kind(const QString&)>& drive_kind);
  ~TBackup_Place();
  TBackup_Place(const TBackup_Place&) = delete;
  TBackup_Place& operator=(const TBackup_Place&) = delete;

  // False (with the reason) when the private folder could not be made.
  bool Valid(QString* why = nullptr) const;
  // The folder the backup is written into now.
  QString Write_Folder() const;
  // The backup is written elsewhere first and moved afterwards.
  bool Through_Temporary() const { return temporary_ != nullptr; }
  // The chosen folder.
  const QString& Folder() const { return folder_; }
  // Moves `file` (written in Write_Folder) into the chosen folder, replacing; true when it
  // is there. A failed move keeps the private folder and the file for the operator.
  bool Move_Into_Place(const QString& file, QString& target, QString* why = nullptr);

 private:
  QString folder_;
  std::unique_ptr<QTemporaryDir> temporary_;
};

// Runs the repair action with the options (isc_spb_rpr_* bits) on the database, each
// output line to `on_line`. The outcome: state 1 when it
// ran to its end; else 2 (attach), 3 (while running) or 0 (another error) with the text.
bool Run_Repair_Service(const TFBServerRec& server, const QString& database, unsigned options,
                        const TBackup_Line_Handler& on_line, TFBServiceRunningRec& outcome);

// The server's properties as the log shows them: the configuration and the identity, each
// block ending in a blank line, then the head of the databases block up to the number of
// databases (the caller adds the databases in use and the blank line in its order).
QStringList Server_Properties_Lines(const FbServerProperties& properties);
// The properties of the record's server; false with the outcome's text when they cannot
// be read.
bool Read_Server_Properties(const TFBServerRec& server, FbServerProperties& properties,
                            TFBServiceRunningRec& outcome);

// What the logic needs of its window.
class TBackup_View {
 public:
  virtual ~TBackup_View() = default;
  virtual void Log_Clear() = 0;
  // Appends the line and makes it the selected one.
  virtual void Log_Add(const QString& line) = 0;
  // The three buttons and the options panel.
  virtual void Set_Controls_Enabled(bool enabled) = 0;
  virtual void Show_Bar(const TBackup_Bar& bar) = 0;
  // An error box (error icon, OK).
  virtual void Show_Error(const QString& text, const QString& caption) = 0;
  // Repaints the log and the bar while a service or the zip runs.
  virtual void Process_Messages() = 0;
};

// What the caller gives the window.
struct TBackup_Setup {
  QString Ini_File;
  // The connection's database name: "host:path" through a server, a plain path embedded.
  QString Database_Name;
  QString User_Name = QStringLiteral("SYSDBA");
  QString Password;  // never logged or shown
  QString Zip_Comment;
  bool Local_Mode = false;
  // The program folder, with a trailing separator.
  QString Program_Folder;
};

// What the window's controls hold.
struct TBackup_Choice {
  bool Own_Folder = false;  // Radio1 checked (else Radio0, the default folder)
  QString Own_Dir;
  bool Zip = false;        // the zip box, checked
  bool Erase_Gbk = false;  // the erase box, checked
  bool operator==(const TBackup_Choice&) const = default;
};

class TForm_Backup_Logic {
 public:
  TForm_Backup_Logic(TBackup_Setup setup, TBackup_View& view);
  ~TForm_Backup_Logic();
  TForm_Backup_Logic(const TForm_Backup_Logic&) = delete;
  TForm_Backup_Logic& operator=(const TForm_Backup_Logic&) = delete;

  const TBackup_Setup& Setup() const { return setup_; }
  // The "Server:" label: the host part of the connection, empty in local mode or for the
  // embedded engine.
  QString Server_Text() const;
  // The database file, as the service's host sees it.
  QString Database_File() const;
  // The program folder + "backup", without a trailing separator.
  QString Default_Folder() const;
  // Makes the default folder when it is missing.
  bool Make_Default_Folder() const;
  // A backup was made since the window opened.
  bool Backup_Made() const { return backup_made_; }

  // The server of the services: local mode the engine here and the local protocol,
  // otherwise the server label and TCP; the window's user and password.
  TFBServerRec Server_Rec() const;

  // "Day_" + yyyy_mm_dd_hh_nn_ss + ".gbk" in the folder.
  static QString Backup_File_Name(const QString& folder, TDateTime now);

  // The backup of the START button, from the controls' choice.
  void SaveBtnClick(const TBackup_Choice& choice);
  // The sweep of the menu item with this caption.
  void Limbo1Click(const QString& caption);
  // The server's properties into the log.
  void Statistics1Click();
  // The repair service with the options (isc_spb_rpr_* bits) on the database: clears the
  // log and appends each output line. True when the output was read to its end.
  bool Run_Validation(const TFBServerRec& server, const QString& database, unsigned options,
                      TFBServiceRunningRec& outcome);

  // The choice stored in the ini file (section "Backup"); an empty own folder becomes
  // the default folder.
  TBackup_Choice Load_Choice() const;
  void Save_Choice(const TBackup_Choice& choice) const;

  // The kind of drive a folder lives on; tests give a mount table of their own.
  std::function<TDrive_Kind(const QString& folder)> Drive_Kind = System_Drive_Kind_Of;

 private:
  bool Run_Backup(const QString& file);
  // Zips the file beside it; true when the archive was made (and the .gbk erased when asked
  // and the archive read back intact).
  bool Zip_Backup(const QString& gbk_file, const QString& zip_file, bool erase_gbk);
  void Log_Lines(const QString& text);

  TBackup_Setup setup_;
  TBackup_View& view_;
  bool backup_made_ = false;
};

// While it lives, the connection is closed (when it was open), and opened again with the
// user and password afterwards: the window's local mode.
class TBackup_Connection_Pause {
 public:
  TBackup_Connection_Pause(FbAttachment* connection, bool pause, const QString& user, const QString& password);
  ~TBackup_Connection_Pause();
  TBackup_Connection_Pause(const TBackup_Connection_Pause&) = delete;
  TBackup_Connection_Pause& operator=(const TBackup_Connection_Pause&) = delete;

 private:
  FbAttachment* connection_ = nullptr;
  QString database_;
  QString user_;
  QString password_;
};

}  // namespace zento
