#pragma once
// What the database maintenance window decides, without widgets: its working settings,
// the rules of its tabs and of the settings tab, the three choosers, the file names the
// operations form beside the database, gbak's command lines, the free-space rule of a
// restructure, the repair options of the menu and the place of the please-wait box.
//
// The decisions look at the file system and the clock only through the seams below, so
// that a test can give a disk that is full, a file that cannot be deleted or a fixed time.
//
// On this system "gbak.exe" is Debian's program `gbak` (valid when the chosen file exists,
// is executable and is named exactly "gbak"); the client library is the system's
// libfbclient the program is built with, so the library choice is kept but does nothing.

#include "components/color_logic.h"
#include "platform/date_time.h"

#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace zento::tools {

// ===== the seams

// The file system the tool works on.
class TDbrevive_Files {
 public:
  virtual ~TDbrevive_Files() = default;
  // A file or folder of that name.
  virtual bool Exists(const QString& path) = 0;
  virtual bool Is_File(const QString& path) = 0;
  virtual bool Is_Executable_File(const QString& path) = 0;
  virtual int64_t Size(const QString& path) = 0;
  // The bytes free for this user on the file system that holds `folder`; 0 when unknown.
  virtual int64_t Free_Bytes(const QString& folder) = 0;
  // False when the file is still there afterwards (a missing file counts as removed).
  virtual bool Remove(const QString& path) = 0;
  // Renames within one file system, replacing `to`.
  virtual bool Rename(const QString& from, const QString& to, QString* why = nullptr) = 0;
  // Copies, replacing `to`, readable by its owner only.
  virtual bool Copy(const QString& from, const QString& to, QString* why = nullptr) = 0;
  // Makes the folder with its missing parents.
  virtual bool Make_Path(const QString& folder) = 0;
  // Gives `file` the permissions of `model` (owner only when there is no model).
  virtual void Match_Permissions(const QString& model, const QString& file) = 0;
};
// The system's own.
TDbrevive_Files& System_Files();

class TDbrevive_Clock {
 public:
  virtual ~TDbrevive_Clock() = default;
  virtual TDateTime Now() = 0;
  // Lets the time pass on the operation's thread (the pause after the release datagram).
  virtual void Wait_Ms(int ms) = 0;
};
TDbrevive_Clock& System_Clock();

// ===== working settings

enum class TDbrevive_Protocol { Local, Tcp };
// The three radio buttons of the protocol group.
enum class TProtocol_Choice { Local, Tcp_Localhost, Tcp_Address };

inline constexpr int Default_Page_Size = 16384;
inline constexpr int Default_Page_Buffers = 2048;
inline constexpr int Min_Page_Buffers = 256;
inline constexpr int Max_Page_Buffers = 20000;

struct TDbrevive_Settings {
  // The library choice of the settings tab: kept, shown, without effect here.
  bool Client_Specific = false;
  QString Client_File;
  TDbrevive_Protocol Protocol = TDbrevive_Protocol::Tcp;
  QString Server_Name = QStringLiteral("localhost");
  // The installation's database account ("database.ini"); never stored, logged or shown.
  QString User_Name = QStringLiteral("SYSDBA");
  QString Password;
  int Page_Size = Default_Page_Size;
  int Page_Buffers = Default_Page_Buffers;
  QString Gbak_Path;
  bool Gbak_Valid = false;
  // The database's folder + "backup".
  QString Default_Backup_Folder;
  // The last folders of the database, backup-file and gbak choosers.
  QString Dir1, Dir2, Dir3;
  // Whether Label1 showed on the RESTORE tab.
  bool Label_Visible = false;
};

// The protocol and server a radio button of the protocol group chooses; `address` is the
// address field's text.
void Apply_Protocol_Choice(TDbrevive_Settings& settings, TProtocol_Choice choice, const QString& address);
// The address field changed: the server name follows it only with "TCP - address".
void Address_Changed(TDbrevive_Settings& settings, TProtocol_Choice choice, const QString& address);
// The page size of the combo's item (4096, 8192, 16384; another index keeps the default).
int Page_Size_Of_Index(int index);
int Page_Buffers_In_Range(int value);

// Whether `path` is a gbak the tool may run: an executable file named exactly "gbak".
bool Is_Valid_Gbak(const QString& path, TDbrevive_Files& files);
// Debian's gbak when it is there, else empty.
QString Default_Gbak_Path(TDbrevive_Files& files);

// ===== the tabs

enum class TDbrevive_Tab { Restore = 0, Restructure = 1, Backup_Check = 2, Settings = 3 };
enum class TSave_Action { Save_Click, Menu, Server_Properties };

inline constexpr TColor Restore_Window_Color = 10929861;
inline constexpr TColor Backup_Window_Color = 10930085;
inline constexpr TColor Other_Tab_Color = 4681839;
inline constexpr int Unselected_Tab_Drop = 2;

// What the controls show on a tab.
struct TDbrevive_Tab_View {
  QString Save_Caption;
  TSave_Action Save_Action = TSave_Action::Save_Click;
  // The Greek remarks of BACKUP / CHECK as SaveBtn's hint; empty: none.
  QString Save_Hint;
  // The settings tab lays its panel over the other controls, which keep their state.
  bool Settings_Panel = false;
  TColor Window_Color = Restore_Window_Color;
  bool Backup_Row = false;
  bool Label1 = false;
  // The database row at the top, where the backup-file row stands on RESTORE.
  bool Database_Row_Top = false;
  QString Database_Caption;
  bool Dest_Group = false;
  bool Zip_After = false;
  bool Delete_Restructure_Backup = false;
  bool Validity = false;
  bool Upgrade = false;
  bool Fix_Fss = false;
  bool Gbak_Button = false;
  bool Gbak_Not_Valid = false;
};

// The rules of the tab with the gbak choice and the remembered Label1 state. On the
// settings tab only the button, the panel and the gbak controls are decided.
TDbrevive_Tab_View Tab_View(TDbrevive_Tab tab, bool use_gbak, bool gbak_valid, bool label_visible);

// The tab's caption; its colours: the selected tab on red, the others on 4681839 two
// pixels lower, the text white and centred.
QString Tab_Caption(TDbrevive_Tab tab);
TColor Tab_Color(bool selected);

// ===== the choosers

// What a chooser's dialog opens with.
struct TDbrevive_File_Dialog {
  QString Caption;
  QString Folder;
  QString Filter;  // Qt's form: "Name (*.x);;Name (*.y)"
  QString Selected_Filter;
  QString Default_Suffix;
  bool Must_Exist = true;
};
TDbrevive_File_Dialog Backup_File_Dialog(const TDbrevive_Settings& settings);
TDbrevive_File_Dialog Database_File_Dialog(const TDbrevive_Settings& settings);
TDbrevive_File_Dialog Gbak_File_Dialog(const TDbrevive_Settings& settings);
// A chosen name without an extension gets the dialog's default one.
QString With_Default_Suffix(const QString& file, const QString& suffix);

// What the backup file chooser makes of a chosen file.
struct TBackup_File_Decision {
  bool Accepted = false;
  // The refusal's message (caption "ΛΑΘΟΣ"); the dialog opens again.
  QString Message;
  bool Label_Visible = false;
  QString Label_Markup;
  // The label's plain text, its hint.
  QString Label_Hint;
};

// What an archive holds, as the chooser reads it (the real readers by default).
struct TArchive_Entry_Info {
  QString Name;
  QDateTime Modified;  // invalid: none stored
};
struct TArchive_Readers {
  // False when the zip cannot be listed.
  std::function<bool(const QString& file, std::vector<TArchive_Entry_Info>& entries, QString& comment)> List_Zip;
  // False when the gzip header cannot be read.
  std::function<bool(const QString& file, TArchive_Entry_Info& stored)> Read_Gz;
};
TArchive_Readers System_Archive_Readers();

TBackup_File_Decision Decide_Backup_File(const QString& file, const TArchive_Readers& readers);

// The first entry of a listing whose extension is GBK (letter case ignored); -1 for none.
int First_Gbk_Entry(const std::vector<TArchive_Entry_Info>& entries);
// A gzip's stored name is a backup: its extension is GBK or FBK.
bool Is_Backup_Name(const QString& name);

// What the database chooser makes of a chosen file: refused with its message, or the
// database with its default backup folder (the own folder follows when it was empty).
struct TDatabase_File_Decision {
  bool Accepted = false;
  QString Message;
  QString Database;
  QString Default_Backup_Folder;
};
TDatabase_File_Decision Decide_Database_File(const QString& file);

// What the gbak chooser makes of a chosen file.
struct TGbak_File_Decision {
  bool Valid = false;
  QString Message;  // refused: "Πρέπει να βρείτε το gbak", the dialog opens again
};
TGbak_File_Decision Decide_Gbak_File(const QString& file, TDbrevive_Files& files);

// The folder of a file, the chooser's memory.
QString Folder_Of(const QString& file);
// The folder shortened with an ellipsis to the width, as def_dest_label shows it.
using TText_Width = std::function<int(const QString&)>;
QString Shortened_Folder(const QString& folder, int width, const TText_Width& text_width);

// ===== names beside the database

// The name an archive entry or a gzip's stored name gets in the private folder: its base
// name only; empty when nothing usable is left (empty, "." or "..").
QString Safe_Archive_Name(const QString& stored_name);

QString Set_Aside_Name(const QString& database, bool upgrade);
// The first free name of the form name + ".old" + n + ".fdb" in the database's folder.
QString Fallback_Set_Aside_Name(const QString& database, TDbrevive_Files& files);
// The new file a restore goes into before it takes the database's place.
QString Restore_Target_Name(const QString& database, TDbrevive_Files& files);
QString Safety_Copy_Name(const QString& database);
QString Restructure_Backup_Name(const QString& database, TDateTime now);
QString Zipped_Backup_Name(const QString& backup);

// ===== gbak

struct TGbak_Restore_Flags {
  bool Validity = true;
  bool Fix_Metadata = false;
  bool Fix_Data = false;
  bool Upgrade = false;
};

// A gbak run: the program, its arguments, and the command line as the log shows it
// (paths quoted, no password in either).
struct TGbak_Command {
  QString Program;
  QStringList Arguments;
  QString Logged;
};

// gbak's database path, as the log shows it and as gbak takes it: server + ":" + the
// file in double quotes with TCP and a server name, else the quoted file. Empty with TCP
// and no server name (no gbak run may be made then).
QString Gbak_Database_Text(const TDbrevive_Settings& settings, const QString& file);
QString Gbak_Database_Argument(const TDbrevive_Settings& settings, const QString& file);
// The password goes to a server only, in a file of its own (gbak's -FETCH_PASSWORD).
bool Gbak_Needs_Password_File(const TDbrevive_Settings& settings);

TGbak_Command Gbak_Restore_Command(const TDbrevive_Settings& settings, const QString& backup, const QString& target,
                                   const TGbak_Restore_Flags& flags, const QString& password_file = QString());
TGbak_Command Gbak_Backup_Command(const TDbrevive_Settings& settings, const QString& database, const QString& backup,
                                  const QString& password_file = QString());
// A line of gbak's output that reports a failure.
bool Is_Gbak_Error_Line(const QString& line);

// ===== restructure

// The drive must have at least twice the database's size free; exactly twice is enough.
bool Enough_Space_For_Restructure(int64_t database_size, int64_t free_bytes);
QString Restructure_Space_Message(int64_t database_size);

// ===== the menu's repair actions

struct TValidation_Item {
  const char* Caption;
  unsigned Options;  // isc_spb_rpr_* bits
};
// "Limbo", "Check DB", "Mend DB", "Sweep DB", "Validate DB", "Validate Full" in order.
const std::vector<TValidation_Item>& Validation_Items();
extern const char* const Backup_Menu_Caption;
extern const char* const Server_Properties_Caption;

// ===== the please-wait box

// Centred over the main window and just above it; below it when it does not fit above;
// always inside the work area; without a main window, the work area's bottom-right corner.
QPoint Wait_Box_Place(QSize box, const QRect* main_window, const QRect& work_area);

// ===== texts

// "Database utilities (FDB)" + " - Έκδοση: " + the version.
QString Dbrevive_Caption(const QString& version);
extern const char* const Msg_Caption_Error;  // "ΛΑΘΟΣ"

}  // namespace zento::tools
