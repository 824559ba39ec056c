#pragma once
// The database passwords of the installation, shared by every program that opens the
// database: kept in "database.ini" in the program folder (readable by the programs' user
// only), with the shipped values as defaults. Never logged or shown.

#include <QString>

namespace zento {

// The database user that outside programs use to read room states (view ROOM_STATUS) and
// that the workstations log in as (the event history: LOG_VIEW, the rooms view WS_ROOMS,
// and the delete of NEW_LOG rows), and the built-in default of its password setting.
inline constexpr char Db_Reader_User[] = "ZOZAVUDID";
inline constexpr char Db_Reader_Default_Password[] = "k5820417693";

struct TDb_Install_Settings {
  // The server's SYSDBA password; the embedded engine needs none.
  QString Admin_Password = QStringLiteral("quillbrow");
  // The password of the database user that outside readers of room states log in as.
  QString Db_User_Password = QString::fromLatin1(Db_Reader_Default_Password);

  // The settings of "database.ini" in the folder (with its trailing separator; [Database]
  // AdminPassword, DbUserPassword); a missing file or key keeps the default.
  static TDb_Install_Settings Load(const QString& program_folder);
};

// The administrator's login that the engine's services (the backup) take: SYSDBA and the
// password setting for a server; the embedded engine needs none, so none is handed on.
struct TDb_Admin_Login {
  QString User;
  QString Password;
};
TDb_Admin_Login Db_Admin_Login(bool embedded, const TDb_Install_Settings& settings);

}  // namespace zento
