#include "testkit/template_module.h"

#include <QDir>
#include <QFile>

namespace zento::testkit {

bool Place_Template_Copy(TempDatabase& copy, const QString& data_folder, QString* why) {
  if (!copy.copyTemplate(why)) return false;
  const QString target = QDir(data_folder).filePath(QStringLiteral("data.fdb"));
  if (!QDir().mkpath(data_folder) || !QFile::copy(copy.path(), target)) {
    if (why) *why = QStringLiteral("cannot place the template copy as ") + target;
    return false;
  }
  QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return true;
}

Tdm1::TSetup Template_Module_Setup(const QString& program_folder, const QString& data_folder) {
  Tdm1::TSetup setup;
  setup.Program_Folder = program_folder;
  setup.Data_Folder = data_folder;
  setup.Embedded = true;
  setup.Forced_Writes = false;
  setup.App_Title = QStringLiteral("ZENTO_CS");
  setup.App_Version = QStringLiteral("1.0");
  setup.Create_Schema = [](FbAttachment&) { return false; };
  setup.Upgrade_Schema = [](Tdm1&) { return true; };
  return setup;
}

}  // namespace zento::testkit
