// The operators window over a copy of the template database with three operators and no
// administrator (the red warning shows), the operator editor of one of them with the
// events list, the same editor locked by another attachment, and the rights window of an
// operator with a few rights; in English, and the rights window in Greek.
#include <QCoreApplication>
#include <QTimer>

#include <memory>

#include "components/gallery/gallery_scenes.h"
#include "components/my_edit.h"
#include "core/events/language.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/operator_row_edit.h"
#include "people/windows/form_a_user.h"
#include "people/windows/form_user_rights.h"
#include "people/windows/form_users.h"
#include "testkit/template_data_module.h"

namespace zento {
namespace {

struct TScene_Database {
  testkit::TemplateDataModule module;
  bool up = false;
  int32_t anna = 0;
};

TScene_Database& Scene_Database() {
  static TScene_Database* scene = [] {
    if (qEnvironmentVariableIsEmpty("FIREBIRD"))
      qputenv("FIREBIRD", (QCoreApplication::applicationDirPath() + QStringLiteral("/firebird")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("ZENTO_BIN_DIR"))
      qputenv("ZENTO_BIN_DIR", QCoreApplication::applicationDirPath().toLocal8Bit());
    auto* s = new TScene_Database;
    s->up = s->module.start();
    if (s->up) {
      Tdm1& dm = s->module.module();
      s->anna = dm.Insert_Operator("anna", "pw", false, false, 0x3F);
      dm.Insert_Operator("nikos", "pw", false, false);
      dm.Insert_Operator("olga", "pw", false, true);
      for (const Tdm1::TRights_Command_Row& command : dm.Read_Rights_Commands(s->anna, false))
        if (command.COMMAND_ID == 1 || command.COMMAND_ID == 2 || command.COMMAND_ID == 16 ||
            command.COMMAND_ID == 18 || command.COMMAND_ID == 29)
          dm.Save_User_Allow(s->anna, command.AA, true);
    }
    return s;
  }();
  return *scene;
}

std::unique_ptr<QWidget> Build_Users() {
  Set_Language(LANG_ENGLISH);
  Scene_Database();
  auto form = std::make_unique<TForm_Users>();
  form->Open_List();
  return form;
}

std::unique_ptr<QWidget> Build_Editor(bool locked) {
  Set_Language(LANG_ENGLISH);
  Settings.MULTI_USER = true;
  Settings.PU_GSSHOW = true;
  TScene_Database& scene = Scene_Database();
  auto form = std::make_unique<TForm_a_user>();
  if (!scene.up || !form->Open_User(scene.anna, QString())) return form;
  if (locked) {
    // Another transaction holds the row while the operator types.
    auto holder = std::make_shared<TOperator_Row_Edit>(scene.module.module());
    // The first change comes once the editor is shown, so that the lock message shows over it.
    TForm_a_user* editor = form.get();
    if (holder->Lock(scene.anna) == TOperator_Row_Edit::TLock::Locked)
      QTimer::singleShot(300, editor, [editor] { editor->MyDBEdit2->setText(QStringLiteral("annaa")); });
    QObject::connect(form.get(), &QObject::destroyed, [holder] { holder->Release(); });
  }
  return form;
}

std::unique_ptr<QWidget> Build_Rights(int language) {
  Set_Language(language);
  Settings.MULTI_USER = false;
  TScene_Database& scene = Scene_Database();
  auto form = std::make_unique<TForm_User_Rights>(nullptr, scene.anna);
  form->Fill();
  return form;
}

const gallery::Scene_Registrar users{"users", "operators window: three operators, no administrator", Build_Users};
const gallery::Scene_Registrar editor{"a_user", "operator editor with the events list",
                                      [] { return Build_Editor(false); }};
const gallery::Scene_Registrar editor_locked{"a_user_locked", "operator editor, row held elsewhere",
                                             [] { return Build_Editor(true); }};
const gallery::Scene_Registrar rights{"user_rights", "rights window, a few rights ticked",
                                      [] { return Build_Rights(LANG_ENGLISH); }};
const gallery::Scene_Registrar rights_el{"user_rights_el", "rights window in Greek",
                                         [] { return Build_Rights(LANG_GREEK); }};

}  // namespace
}  // namespace zento
