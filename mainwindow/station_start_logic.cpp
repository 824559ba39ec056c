#include "mainwindow/station_start_logic.h"

#include <QSettings>
#include <QStringList>

namespace zento {

TLayouts_Settings Read_Layouts(const QString& path, const TLayouts_Settings& current) {
  QSettings file(path, QSettings::IniFormat);
  TLayouts_Settings read;
  bool ok = false;
  const int language = file.value(QStringLiteral("LANGUAGE/FLAG"), current.Language).toInt(&ok);
  read.Language = ok && language >= 0 && language <= 2 ? language : current.Language;
  read.Inject = file.value(QStringLiteral("ROOMS/INJECT"), true).toBool();
  read.Minima_Show = file.value(QStringLiteral("ROOMS/MINIMA_SHOW"), current.Minima_Show).toBool();
  read.Help_Address = file.value(QStringLiteral("HELP/ADDRESS"), current.Help_Address).toString();
  return read;
}

void Write_Layouts_Language(const QString& path, int language) {
  QSettings file(path, QSettings::IniFormat);
  file.setValue(QStringLiteral("LANGUAGE/FLAG"), language);
}

QByteArray Read_Window_Placement(const QString& path) {
  QSettings file(path, QSettings::IniFormat);
  return file.value(QStringLiteral("TForm1/Placement")).toByteArray();
}

void Write_Window_Placement(const QString& path, const QByteArray& placement) {
  QSettings file(path, QSettings::IniFormat);
  file.setValue(QStringLiteral("TForm1/Placement"), placement);
}

QString Station_Caption(const QString& title, const QString& short_version) {
  return title + QStringLiteral(" [") + short_version + QLatin1Char(']');
}

QString Server_Version_Error(const QString& hex_version) {
  const QStringList groups = hex_version.split(u':');
  unsigned numbers[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4 && i < groups.size(); ++i) numbers[i] = groups[i].toUInt(nullptr, 16);
  const unsigned major = numbers[0];
  const unsigned minor = numbers[1];
  if (major > 2 || (major == 2 && minor >= 1)) return {};
  return QStringLiteral("Firebird Server's version %1.%2.%3.%4\nShould be at least 2.1")
      .arg(major)
      .arg(minor)
      .arg(numbers[2])
      .arg(numbers[3]);
}

}  // namespace zento
