/*
 * Works out the user's autostart file, builds its text with the program path quoted in, and
 * writes, finds or deletes that file. The location is recomputed on each call, so setting and
 * removing meet on the same file while the environment stays unchanged.
 */
#include "admin/windows/autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zento {

QString Autostart_File() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
  return base + QStringLiteral("/autostart/zentonet.desktop");
}

QString Desktop_Exec_Of(const QString& program_path) {
  static const QString reserved = QStringLiteral(" \t\"'\\><~|&;$*?#()`");
  bool quote = false;
  QString inner;
  for (QChar c : program_path) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return {};
    if (reserved.contains(c)) quote = true;
    // Inside double quotes these four take a backslash.
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') inner += QLatin1Char('\\');
    inner += c;
    if (c == u'%') inner += QLatin1Char('%');  // a field code otherwise
  }
  // With a dollar sign in it, /opt/a$b gets one backslash and quotes here, and the replace below
  // doubles that backslash; a backslash in the path itself ends as four.
  QString exec = quote ? QLatin1Char('"') + inner + QLatin1Char('"') : inner;
  // The value is a string of the entry: its own backslashes are escaped once more.
  exec.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  return exec;
}

QString Autostart_Entry(const QString& program_path) {
  return QStringLiteral("[Desktop Entry]\nType=Application\nName=ZENTO_NET\nExec=") + Desktop_Exec_Of(program_path) +
         QStringLiteral("\nX-GNOME-Autostart-enabled=true\n");
}

bool Autostart_Exists() { return QFileInfo::exists(Autostart_File()); }

bool Set_Autostart(const QString& program_path) {
  // An empty path, like one with a control character, gives an empty Exec and stops before the
  // disk is touched.
  if (Desktop_Exec_Of(program_path).isEmpty()) return false;
  const QString file_name = Autostart_File();
  if (!QDir().mkpath(QFileInfo(file_name).absolutePath())) return false;
  // A write error is remembered and makes commit fail, and until commit replaces it an earlier
  // entry stays whole.
  QSaveFile file(file_name);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(Autostart_Entry(program_path).toUtf8());
  return file.commit();
}

bool Remove_Autostart() {
  const QString file_name = Autostart_File();
  // With no entry there, the removal counts as done.
  return !QFileInfo::exists(file_name) || QFile::remove(file_name);
}

QString Autostart_Label(bool exists) {
  return exists ? QStringLiteral("The program will run automatically when the desktop session starts")
                : QStringLiteral("The program will NOT run automatically when the desktop session starts");
}

}  // namespace zento
