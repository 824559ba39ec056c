// Scene "backup_window": the backup window after a zipped backup of an empty database of
// its own on the embedded engine, in the Greek texts.

#include "components/form_backup.h"
#include "components/my_check_box.h"
#include "components/gallery/gallery_scenes.h"
#include "core/events/language.h"
#include "core/language.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_client.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

using namespace zento;

// The window with the folder of its database and backups, removed with it.
class TScene_Backup_Form : public TForm_Backup {
 public:
  TScene_Backup_Form(TBackup_Setup setup, std::unique_ptr<QTemporaryDir> folder)
      : TForm_Backup(std::move(setup)), folder_(std::move(folder)) {}

 private:
  std::unique_ptr<QTemporaryDir> folder_;
};

// A new, empty database file.
bool Make_Database(const QString& path) {
  FbConnectParams params;
  params.database = path;
  params.forcedWrites = false;
  FbAttachment attachment;
  return attachment.create(params) && attachment.detach();
}

std::unique_ptr<QWidget> Build() {
  FbClient::useRootFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/firebird"));
  auto folder = std::make_unique<QTemporaryDir>();
  TBackup_Setup setup;
  setup.Database_Name = folder->filePath(QStringLiteral("data.fdb"));
  setup.Program_Folder = folder->path() + QLatin1Char('/');
  setup.Zip_Comment = QStringLiteral("ZENTO_NET\r") + QStringLiteral(ZENTO_VERSION_TEXT);
  Make_Database(setup.Database_Name);
  // Greek texts for this window only: the other scenes keep the language they were given.
  const int language = Active_Language();
  Set_Language(LANG_GREEK);
  auto form = std::make_unique<TScene_Backup_Form>(std::move(setup), std::move(folder));
  Set_Language(language);
  return form;
}

void Shown(QWidget& window) {
  auto& form = static_cast<TForm_Backup&>(window);
  form.Zip_Check->setChecked(true);
  form.SaveBtnClick();
}

const zento::gallery::Scene_Registrar registrar{"backup_window", "the backup window after a zipped backup", Build,
                                                Shown};

}  // namespace
