#pragma once
// The operations of the database maintenance window: restore, restructure, backup, the
// repair actions of the menu and the server's properties, through the services of the
// client library or with Debian's gbak. Each runs to its end in one call, on a thread of
// its own (the window's worker), and tells the window what happens through
// TDbrevive_Output; around the work on the database file as a whole (restore, the restore
// step of a restructure, the repair actions) authgate lends the database out and takes it
// back, whatever the outcome.
//
// Where the tool keeps the live database safe:
// - a restore (either way) goes into a new file beside the database; only when it has
//   succeeded is the live file set aside under its "before_restore_" name and the new one
//   renamed into place; a failed restore removes the new file and leaves the live one;
// - gbak has succeeded only when it ended normally with status 0 and wrote no
//   "gbak: ERROR" line; otherwise nothing is deleted (a restructure keeps its safety copy
//   and its backup);
// - TCP with no server name is refused before any file is touched;
// - an archive entry or a gzip's stored name becomes only a base name inside a private
//   folder of the operation (mode 0700), removed at its end;
// - gbak gets the user in ISC_USER and, for a server, the password in a file of the
//   private folder (mode 0600, -FETCH_PASSWORD), never on its command line or in its
//   environment; no log line holds the password.

#include "components/form_backup_logic.h"
#include "tools/dbrevive/dbrevive_logic.h"

#include <QString>

#include <functional>
#include <memory>

class QTemporaryDir;

namespace zento::tools {

// What an operation tells the window; called on the operation's thread.
class TDbrevive_Output {
 public:
  virtual ~TDbrevive_Output() = default;
  virtual void Log_Clear() = 0;
  // Appends the line and selects it.
  virtual void Log_Add(const QString& line) = 0;
  // A message box with an OK button (the caption "ΛΑΘΟΣ" shows the error icon); returns
  // once it was closed.
  virtual void Show_Message(const QString& text, const QString& caption) = 0;
  virtual void Show_Bar(const TBackup_Bar& bar) = 0;
  // The please-wait box while gbak runs.
  virtual void Show_Wait_Box(bool shown) = 0;
};

// Lends the database out of authgate (release) and takes it back.
class TAuthgate_Lending {
 public:
  virtual ~TAuthgate_Lending() = default;
  virtual void Release() = 0;
  virtual void Take_Back() = 0;
};

// The control datagrams to authgate on this computer, with the key and the port of
// "radius.ini" in the program folder (its trailing separator). The socket is made on the
// thread that sends and closed when the object goes; a datagram that cannot be sent is
// given up, as nothing waits for an answer.
class TRadius_Lending final : public TAuthgate_Lending {
 public:
  explicit TRadius_Lending(const QString& program_folder);
  ~TRadius_Lending() override;
  void Release() override;
  void Take_Back() override;

 private:
  struct TState;
  QString program_folder_;
  std::unique_ptr<TState> state_;
};

// What the window hands an operation: its state at the click.
struct TDbrevive_Job {
  TDbrevive_Settings Settings;
  // use_gbak_check checked, with a valid gbak.
  bool Use_Gbak = false;
  QString Backup_File;  // GBK_Edit
  QString Database;     // FDB_Edit
  // Validity_Check, the two FSS boxes, and gbak_upgrade_check while it shows.
  TGbak_Restore_Flags Restore;
  bool Delete_Restructure_Backup = false;  // TBXCheckBox1
  bool Own_Folder = false;                 // Radio1 (else Radio0, the default folder)
  QString Own_Dir;                         // MyEdit3
  bool Zip = false;                        // ZipAfter_Check, shown and checked
};

// Milliseconds authgate is given to let go of the database before the work starts.
inline constexpr int Release_Pause_Ms = 100;

class TDbrevive_Operations {
 public:
  TDbrevive_Operations(TDbrevive_Job job, TDbrevive_Output& output, TAuthgate_Lending& lending,
                       TDbrevive_Files& files = System_Files(), TDbrevive_Clock& clock = System_Clock());
  ~TDbrevive_Operations();
  TDbrevive_Operations(const TDbrevive_Operations&) = delete;
  TDbrevive_Operations& operator=(const TDbrevive_Operations&) = delete;

  // The buttons and menu items.
  void Restore_Click();
  void Restructure_Click();
  void Backup_Click();
  void Validation_Click(const TValidation_Item& item);
  void Statistics_Click();

  // The steps, for the buttons above and for tests.
  // True when the database was restored from `source` (a .gbk, .fbk, .zip or .gz).
  bool Restore_Database(const QString& source, const QString& database, bool upgrade);
  // The backup of a restructure, or empty when it did not succeed.
  QString Restructure_Backup(const QString& database);
  // The backup written, or empty when gbak did not succeed.
  QString Gbak_Backup(const QString& database, const QString& backup);
  bool Run_Validation(const QString& database, unsigned options, TFBServiceRunningRec& outcome);

  // The kind of drive a folder lives on; tests give a mount table of their own.
  std::function<TDrive_Kind(const QString& folder)> Drive_Kind = System_Drive_Kind_Of;

 private:
  // A restore into `target`, a new file; true when it succeeded.
  bool Gbak_Restore(const QString& backup, const QString& target, bool upgrade);
  bool Service_Restore(const QString& backup, const QString& target);
  // Sets the live database aside and renames the restored file into its place.
  bool Put_In_Place(const QString& restored, const QString& database, bool upgrade);
  // Extracts the backup of a .zip or .gz into the private folder; `source` unchanged for
  // another file. False (with its message shown) when there is none.
  bool Unpack_Source(const QString& source, QString& backup, bool& extracted);
  bool Backup_Database(const QString& database, const QString& folder);
  bool Run_Gbak(const TGbak_Command& command);
  // A file holding the password for gbak's -FETCH_PASSWORD, when one is needed.
  bool Password_File(QString& file);
  QString Private_Folder();
  bool Refuse_Without_Server();
  // True when the operation on `database` must not run: none is selected, its file is
  // missing (an error shown) or no server is named (as Refuse_Without_Server).
  bool Refuse_Database(const QString& database);
  TFBServerRec Server() const;
  void Log_Error_Lines(const QString& text);
  void Release();
  void Take_Back();
  void Error(const QString& text) { output_.Show_Message(text, QString::fromUtf8(Msg_Caption_Error)); }

  TDbrevive_Job job_;
  TDbrevive_Output& output_;
  TAuthgate_Lending& lending_;
  TDbrevive_Files& files_;
  TDbrevive_Clock& clock_;
  std::unique_ptr<QTemporaryDir> private_folder_;
};

}  // namespace zento::tools
