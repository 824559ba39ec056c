#include "authgate/radius_log.h"

#include <QRegularExpression>

#include <cstdio>

namespace zento::radius {

QByteArray Journal_Lines(LogLevel level, const QString& text) {
  static const QRegularExpression line_break(QStringLiteral("\r\n|\r|\n"));
  const QByteArray prefix = '<' + QByteArray::number(static_cast<int>(level)) + '>';
  QByteArray lines;
  for (const QString& line : text.split(line_break)) lines += prefix + line.toUtf8() + '\n';
  return lines;
}

void Log_To_Stderr(LogLevel level, const QString& text) {
  const QByteArray lines = Journal_Lines(level, text);
  std::fwrite(lines.constData(), 1, static_cast<size_t>(lines.size()), stderr);
  std::fflush(stderr);
}

}  // namespace zento::radius
