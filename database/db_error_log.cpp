#include "database/db_error_log.h"

#include "platform/format_settings.h"

#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace zento {

namespace {

std::mutex log_mutex;

const QString Crlf = QStringLiteral("\r\n");

// The engine's texts one a line, each ended with a full stop.
QString serverMessage(const FbError& error) {
  QStringList lines;
  for (QString text : error.messages) {
    text = text.trimmed();
    if (text.isEmpty()) continue;
    if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    lines << text;
  }
  return lines.join(Crlf);
}

bool isStatementClass(const QString& class_name) {
  return class_name == QLatin1String("FbStatement") || class_name == QLatin1String("FbResultSet");
}

}  // namespace

QString Db_Error_Log_Block(TDateTime time, const QString& app_title, const QString& app_version,
                           const FbError& error, const QString& class_name,
                           const QString& object_name, TDb_Error_Log_Format format) {
  const qsizetype dot = object_name.lastIndexOf(QLatin1Char('.'));
  const QString owner = dot < 0 ? QString() : object_name.left(dot);
  const QString name = dot < 0 ? object_name : object_name.mid(dot + 1);

  QString block;
  const auto line = [&block](const QString& text) { block += text + Crlf; };
  // The station writes the time and the program on one line, the workstation on two.
  const QString when = Format_Date_Time(QStringLiteral("ddd dd/mm/yyyy HH:NN:SS"), time);
  const QString program = app_title + QLatin1Char(' ') + app_version;
  if (format == TDb_Error_Log_Format::Full) {
    line(when + QLatin1Char(' ') + program);
  } else {
    line(when);
    line(program);
  }
  line(QStringLiteral("-----------------------------------------------------"));
  line(error.sqlMessage);
  line(QStringLiteral("############"));
  line(serverMessage(error));
  if (format == TDb_Error_Log_Format::Full) {
    line(QString());
    line(QStringLiteral("Sender.ClassName = ") + class_name);
    line(QStringLiteral("Sender.Name = ") + name);
    if (isStatementClass(class_name)) line(QStringLiteral("Owner.Name = ") + owner);
    line(QStringLiteral("ConstraintName = ") + error.constraintName);
    line(QStringLiteral("ExceptionNumber = ") + QString::number(error.exceptionNumber));
  }
  line(QStringLiteral("*****************************************************"));
  line(QString());
  return block;
}

bool Append_Db_Error_Log(const QString& folder, const QString& block, qint64 max_size) {
  std::lock_guard lock(log_mutex);
  const QString path = folder + QStringLiteral("db_errors.log");
  const QFileInfo info(path);
  if (info.exists() && info.size() > max_size) {
    const QString old = folder + QStringLiteral("db_errors.old");
    QFile::remove(old);
    QFile::rename(path, old);
  }
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  const QByteArray bytes = block.toUtf8();
  return file.write(bytes) == bytes.size();
}

}  // namespace zento
