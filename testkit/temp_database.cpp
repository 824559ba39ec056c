#include "testkit/temp_database.h"

#include "database/fb/fb_attachment.h"

#include <QFile>
#include <QFileInfo>

namespace zento::testkit {

TempDatabase::TempDatabase() : path_(dir_.filePath(QStringLiteral("data.fdb"))) {}

QString TempDatabase::templatePath() {
  const QString set = qEnvironmentVariable("ZENTO_TEMPLATE_DB");
  if (!set.isEmpty()) return set;
  return QFileInfo(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/../testdata/template.fdb"))
      .absoluteFilePath();
}

FbConnectParams TempDatabase::params() const {
  FbConnectParams params;
  params.database = path_;
  params.forcedWrites = false;
  return params;
}

bool TempDatabase::copyTemplate(QString* why) {
  const QString source = templatePath();
  if (!dir_.isValid()) {
    if (why) *why = QStringLiteral("no temporary folder: ") + dir_.errorString();
    return false;
  }
  if (!QFileInfo::exists(source)) {
    if (why)
      *why = QStringLiteral("no template database at %1 (made by the CTest fixture database_template_db)")
                 .arg(source);
    return false;
  }
  QFile::remove(path_);
  if (!QFile::copy(source, path_)) {
    if (why) *why = QStringLiteral("cannot copy %1 to %2").arg(source, path_);
    return false;
  }
  // The engine opens the file for reading and writing.
  QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return true;
}

bool TempDatabase::create(QString* why) {
  if (!dir_.isValid()) {
    if (why) *why = QStringLiteral("no temporary folder: ") + dir_.errorString();
    return false;
  }
  QFile::remove(path_);
  FbAttachment attachment;
  if (!attachment.create(params()) || !attachment.detach()) {
    if (why) *why = attachment.lastError().message();
    return false;
  }
  return true;
}

}  // namespace zento::testkit
