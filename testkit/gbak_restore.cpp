#include "testkit/gbak_restore.h"

#include "database/fb/fb_attachment.h"
#include "database/schema_upgrade.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace zento::testkit {

QString Gbak_Binary() {
  const QString found = QStandardPaths::findExecutable(QStringLiteral("gbak"));
  return found.isEmpty() && QFile::exists(QStringLiteral("/usr/bin/gbak")) ? QStringLiteral("/usr/bin/gbak")
                                                                         : found;
}

bool Gbak_Restore(const QString& backup, const QString& database, QString* why) {
  const QString gbak = Gbak_Binary();
  if (gbak.isEmpty()) {
    if (why) *why = QStringLiteral("gbak is not installed");
    return false;
  }
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(gbak, {QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), backup, database});
  const bool ended = process.waitForFinished(60000);
  if (!ended) process.kill();
  if (!ended || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    if (why) *why = QStringLiteral("gbak: ") + QString::fromLocal8Bit(process.readAll());
    return false;
  }
  return true;
}

bool Restored_Schema_Version(const QString& backup, const QString& folder, int32_t& version, QString* why) {
  version = 0;
  const QString database = QDir(folder).filePath(QStringLiteral("restored.fdb"));
  QFile::remove(database);
  if (!Gbak_Restore(backup, database, why)) return false;
  FbAttachment attachment;
  FbConnectParams params;
  params.database = database;
  FbError error;
  if (!attachment.attach(params) || !readSchemaVersion(attachment, version, &error)) {
    if (why) *why = attachment.lastError().message() + error.message();
    return false;
  }
  return attachment.detach();
}

}  // namespace zento::testkit
