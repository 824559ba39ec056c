#include "testkit/template_data_module.h"

#include "database/data_module.h"
#include "testkit/template_module.h"

namespace zento::testkit {

TemplateDataModule::TemplateDataModule() = default;

TemplateDataModule::~TemplateDataModule() = default;

bool TemplateDataModule::start(QString* why) {
  const QString data = folder_.path() + QStringLiteral("/data/");
  if (!Place_Template_Copy(copy_, data, why)) return false;
  module_ = std::make_unique<Tdm1>(Template_Module_Setup(programFolder(), data));
  if (module_->Start_Result() == TDb_Start_Result::Connected) return true;
  if (why) *why = QStringLiteral("the data module did not connect to the copy");
  module_.reset();
  return false;
}

}  // namespace zento::testkit
