/*
 * Appends single lines to the two logs of the PMS link and rotates them by size. Each logging call
 * checks the size, renames the older files if needed and only then appends. The log is opened and
 * closed for each line, so no descriptor stays on a file that has been renamed.
 */
#include "pms/fias_log_files.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include "core/rooms/global_lists.h"
#include "core/routines/file_routines.h"
#include "core/routines/peer_text.h"
#include "platform/cp1253.h"

namespace zento {
namespace {

// Appends the line, creating the file with mode 0640; errors lose the line.
void Append_Line(const QString& file_name, const QString& line) {
  const QByteArray path = QFile::encodeName(file_name);
  const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0640);
  if (fd < 0) return;
  const QByteArray bytes = Cp1253_Encode(line) + '\n';
  qsizetype written = 0;
  // write may take only part of the bytes, so the loop goes on from where it stopped; an error
  // ends it and the rest of the line is lost.
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
    if (n <= 0) break;
    written += n;
  }
  ::close(fd);
}

// A file of exactly the limit still takes a line, so a log can end up longer than the limit by its
// last line.
bool Too_Big(const QString& file_name) { return Get_File_Size(file_name) > Fias_Log_Size_Limit; }

}  // namespace

QString Fias_Cmd_Log_Name(const QString& folder, int generation) {
  const QString name = generation == 0 ? QStringLiteral("fias_cmd.log") : QStringLiteral("fias_cmd.%1.log").arg(generation);
  return QDir(folder).filePath(name);
}

QString Fias_PMS_Log_Name(const QString& folder, bool old) {
  return QDir(folder).filePath(old ? QStringLiteral("OLD_fias_pms.log") : QStringLiteral("fias_pms.log"));
}

QString Fias_Log_Stamp(TDateTime when) {
  // m is the month and n the minutes.
  int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
  Decode_Date_Time(when, y, m, d, h, n, s, ms);
  return QString::asprintf("%02d/%02d/%04d %02d:%02d:%02d", d, m, y, h, n, s);
}

void Log_Cmd_Line(const QString& folder, const QString& text) {
  const QString log = Fias_Cmd_Log_Name(folder);
  if (Too_Big(log)) {
    // QFile::rename does not overwrite an existing file. So generation 5 is removed first and the
    // others move up from the top: 4 to 5, 3 to 4, 2 to 3, 1 to 2, and last the log itself to 1.
    QFile::remove(Fias_Cmd_Log_Name(folder, Fias_Cmd_Log_Generations));
    for (int g = Fias_Cmd_Log_Generations - 1; g >= 1; --g)
      QFile::rename(Fias_Cmd_Log_Name(folder, g), Fias_Cmd_Log_Name(folder, g + 1));
    QFile::rename(log, Fias_Cmd_Log_Name(folder, 1));
  }
  Append_Line(log, Fias_Log_Stamp(Now()) + QLatin1Char(' ') + Escape_Peer_Text(text));
}

void Log_PMS_Line(const QString& folder, const QString& text) {
  const QString log = Fias_PMS_Log_Name(folder);
  if (Too_Big(log)) {
    // The old copy has to go first, or the rename would fail and the log would keep growing.
    QFile::remove(Fias_PMS_Log_Name(folder, true));
    QFile::rename(log, Fias_PMS_Log_Name(folder, true));
  }
  const QString safe = Escape_Peer_Text(text);
  Append_Line(log, safe.startsWith(QLatin1String("==")) ? safe : Fias_Log_Stamp(Now()) + QLatin1Char(' ') + safe);
}

void Log_FIAS_PMS_Line(const QString& text) { Log_PMS_Line(Program_Folder, text); }

}  // namespace zento
