/*
 * Each call opens the file, writes one line, flushes and closes it again; Start truncates the file
 * and Step appends to it.
 */
#include "mainwindow/destroy_log.h"

#include <QFile>

#include "platform/cp1253.h"

namespace zento {

bool TDestroy_Log::Start(const QString& short_version, const QDateTime& now) {
  // The time is appended only when the version line was written, as && stops at the first failure.
  return Write(QStringLiteral("Zento net Version: ") + short_version, false) &&
         Write(now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), true);
}

bool TDestroy_Log::Step(const QString& text, const QTime& now) {
  return Write(text + now.toString(QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char(']'), true);
}

bool TDestroy_Log::Write(const QString& line, bool append) {
  QFile file(path_);
  const QIODevice::OpenMode mode =
      QIODevice::WriteOnly | QIODevice::Text | (append ? QIODevice::Append : QIODevice::Truncate);
  if (!file.open(mode)) return false;
  return file.write(Cp1253_Encode(line) + "\n") >= 0 && file.flush();
}

}  // namespace zento
