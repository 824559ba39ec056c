#include "database/db_install_settings.h"

#include <QFileInfo>
#include <QSettings>

namespace zento {

TDb_Install_Settings TDb_Install_Settings::Load(const QString& program_folder) {
  TDb_Install_Settings settings;
  const QString file = program_folder + QStringLiteral("database.ini");
  if (!QFileInfo::exists(file)) return settings;
  QSettings ini(file, QSettings::IniFormat);
  ini.beginGroup(QStringLiteral("Database"));
  settings.Admin_Password = ini.value(QStringLiteral("AdminPassword"), settings.Admin_Password).toString();
  settings.Db_User_Password =
      ini.value(QStringLiteral("DbUserPassword"), settings.Db_User_Password).toString();
  return settings;
}

TDb_Admin_Login Db_Admin_Login(bool embedded, const TDb_Install_Settings& settings) {
  if (embedded) return {};
  return {QStringLiteral("SYSDBA"), settings.Admin_Password};
}

}  // namespace zento
