// The recipient groups list over a copy of the template database with two groups, and
// the editor of one of them.
#include <QCoreApplication>

#include <memory>

#include "admin/windows/form_an_email.h"
#include "admin/windows/form_emails.h"
#include "components/gallery/gallery_scenes.h"
#include "core/events/language.h"
#include "database/data_module.h"
#include "database/email_group_edit.h"
#include "testkit/template_data_module.h"

namespace zento {
namespace {

// Seeds a copy of the template database with two recipient groups, then opens the list window or
// the editor over it. Both scenes go through Scene_Module, whose static initialiser runs once per
// process, so building both scenes does not store the groups twice. The editor scene reads
// first_group, which that initialiser fills, so Scene_Module has to run before Open_Group.
int32_t first_group = 0;

testkit::TemplateDataModule* Scene_Module() {
  static testkit::TemplateDataModule* module = [] {
    // Both variables are set before start() and only when empty, so a value given from outside
    // wins over the program's own folder.
    if (qEnvironmentVariableIsEmpty("FIREBIRD"))
      qputenv("FIREBIRD", (QCoreApplication::applicationDirPath() + QStringLiteral("/firebird")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("ZENTO_BIN_DIR"))
      qputenv("ZENTO_BIN_DIR", QCoreApplication::applicationDirPath().toLocal8Bit());
    auto* m = new testkit::TemplateDataModule;
    // When start() fails, no groups are written and first_group stays 0; the module is returned
    // all the same and later calls do not try again.
    if (m->start()) {
      TEmail_Group_Edit edit(m->module());
      first_group = edit.Save(0, {QStringLiteral("reception"), QStringLiteral("desk@hotel.test"), 536870915, true});
      edit.Save(0, {QStringLiteral("technic"), QStringLiteral("tech@hotel.test;boss@hotel.test"), 2304, false});
    }
    // Nothing here deletes the module, so it lives until the process ends and outlasts the
    // windows.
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
                                       form->Open_Group(first_group, QString());
                                       return std::unique_ptr<QWidget>(std::move(form));
                                     }};

}  // namespace
}  // namespace zento
