#include "testkit/template_data_module.h"

#include <QDir>
#include <QFile>

#include "database/data_module.h"

namespace zento::testkit {

TemplateDataModule::TemplateDataModule() = default;

TemplateDataModule::~TemplateDataModule() = default;

bool TemplateDataModule::start(QString* why) {
  if (!copy_.copyTemplate(why)) return false;
  const QString data = folder_.path() + QStringLiteral("/data/");
  if (!QDir(folder_.path()).mkpath(QStringLiteral("data")) || !QFile::copy(copy_.path(), data + QStringLiteral("data.fdb"))) {
    if (why) *why = QStringLiteral("cannot copy the template into ") + data;
    return false;
  }
  QFile::setPermissions(data + QStringLiteral("data.fdb"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  Tdm1::TSetup setup;
  setup.Program_Folder = programFolder();
  setup.Data_Folder = data;
  setup.Embedded = true;
  setup.Forced_Writes = false;
  setup.Create_Schema = [](FbAttachment&) { return false; };
  setup.Upgrade_Schema = [](Tdm1&) { return true; };
  module_ = std::make_unique<Tdm1>(std::move(setup));
  if (module_->Start_Result() == TDb_Start_Result::Connected) return true;
  if (why) *why = QStringLiteral("the data module did not connect to the copy");
  module_.reset();
  return false;
}

}  // namespace zento::testkit
