// The recipient groups list over a copy of the template database with two groups, and
// the editor of one of them.
#include <QCoreApplication>

#include <memory>

#include "admin/windows/form_an_email.h"
#include "admin/windows/form_emails.h"
#include "components/gallery/gallery_scenes.h"
#include "core/events/language.h"
#include "database/data_module.h"
#include "testkit/template_data_module.h"

namespace zento {
namespace {

testkit::TemplateDataModule* Scene_Module() {
  static testkit::TemplateDataModule* module = [] {
    if (qEnvironmentVariableIsEmpty("FIREBIRD"))
      qputenv("FIREBIRD", (QCoreApplication::applicationDirPath() + QStringLiteral("/firebird")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("ZENTO_BIN_DIR"))
      qputenv("ZENTO_BIN_DIR", QCoreApplication::applicationDirPath().toLocal8Bit());
    auto* m = new testkit::TemplateDataModule;
    if (m->start()) {
      m->module().Exec_In_Trans(QStringLiteral("insert into EMAILS (AA, NAME, ADDRESS, GS_SHOW, ENABLED) values "
                                               "(1, 'reception', 'desk@hotel.test', 536870915, 1)"));
      m->module().Exec_In_Trans(QStringLiteral("insert into EMAILS (AA, NAME, ADDRESS, GS_SHOW, ENABLED) values "
                                               "(2, 'technic', 'tech@hotel.test;boss@hotel.test', 2304, 0)"));
    }
    return m;
  }();
  return module;
}

const gallery::Scene_Registrar groups{"email_groups", "recipient groups: two groups", [] {
                                        Set_Language(LANG_ENGLISH);
                                        Scene_Module();
                                        auto form = std::make_unique<TForm_Emails>();
                                        form->Open_List();
                                        return std::unique_ptr<QWidget>(std::move(form));
                                      }};
const gallery::Scene_Registrar group{"an_email", "recipient group editor", [] {
                                       Set_Language(LANG_ENGLISH);
                                       Scene_Module();
                                       auto form = std::make_unique<TForm_an_Email>();
                                       form->Open_Group(1, QString());
                                       return std::unique_ptr<QWidget>(std::move(form));
                                     }};

}  // namespace
}  // namespace zento
