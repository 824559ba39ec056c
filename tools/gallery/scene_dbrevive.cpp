// Scenes "dbrevive_restore", "dbrevive_restructure", "dbrevive_backup" and
// "dbrevive_settings": the maintenance window on each of its four tabs, with a database and
// a zipped backup of the scene's own folder chosen and a few log lines.

#include "components/gallery/gallery_scenes.h"
#include "components/my_edit.h"
#include "tools/dbrevive/form_dbrevive.h"

#include <QListWidget>
#include <QTemporaryDir>

namespace {

using namespace zento::tools;

// The window with the folder of its settings, removed with it.
class TScene_Dbrevive_Form : public TForm1 {
 public:
  // The base takes the setup while the parameter still owns the folder, so the folder exists as
  // the window is built.
  TScene_Dbrevive_Form(TDbrevive_Setup setup, std::unique_ptr<QTemporaryDir> folder)
      : TForm1(std::move(setup)), folder_(std::move(folder)) {}

 private:
  std::unique_ptr<QTemporaryDir> folder_;
};

std::unique_ptr<QWidget> Build_Dbrevive() {
  auto folder = std::make_unique<QTemporaryDir>();
  TDbrevive_Setup setup;
  // QTemporaryDir gives its path without a trailing separator, which Program_Folder must have. The
  // path is read here because the folder is moved away in the next statement.
  setup.Program_Folder = folder->path() + QLatin1Char('/');
  auto form = std::make_unique<TScene_Dbrevive_Form>(std::move(setup), std::move(folder));
  // The edits are filled directly instead of through the chooser clicks, and the scene creates
  // none of the files named.
  form->GBK_Edit->SetTextNoEvent(QStringLiteral("/srv/zento/backup/Day_2026_12_17_23_00_04.zip"));
  form->FDB_Edit->SetTextNoEvent(QStringLiteral("/srv/zento/DATA.FDB"));
  form->MyEdit3->SetTextNoEvent(QStringLiteral("/media/usb/backup"));
  // The two adjacent literals of the command join into one string, so the log gets five lines.
  for (const char* line : {"*** USING GBAK.EXE ***", "\"/usr/bin/gbak\" -v -g -t \"/srv/zento/DATA.FDB\" "
                                                     "\"/srv/zento/backup/Day_2026_12_18_06_30_05.gbk\"",
                           "gbak: readied database /srv/zento/DATA.FDB for backup",
                           "gbak:creating file /srv/zento/backup/Day_2026_12_18_06_30_05.gbk", " ** end of BACKUP **"})
    form->Log_Box->addItem(QString::fromUtf8(line));
  return form;
}

// The cast is unchecked and holds because these scenes all build their window with Build_Dbrevive.
// The enum value serves as the tab index, so both must keep the same order.
void Show_Tab(QWidget& window, TDbrevive_Tab tab) {
  static_cast<TForm1&>(window).Tab1->setCurrentIndex(static_cast<int>(tab));
}

// The registrars are namespace-scope objects, constructed without a call from here. The four share
// one builder and differ in the tab their last argument selects.
const zento::gallery::Scene_Registrar restore_registrar{
    "dbrevive_restore", "the maintenance window on RESTORE", Build_Dbrevive,
    [](QWidget& window) { Show_Tab(window, TDbrevive_Tab::Restore); }};
const zento::gallery::Scene_Registrar restructure_registrar{
    "dbrevive_restructure", "the maintenance window on RESTRUCTURE", Build_Dbrevive,
    [](QWidget& window) { Show_Tab(window, TDbrevive_Tab::Restructure); }};
const zento::gallery::Scene_Registrar backup_registrar{
    "dbrevive_backup", "the maintenance window on BACKUP / CHECK after a backup", Build_Dbrevive,
    [](QWidget& window) { Show_Tab(window, TDbrevive_Tab::Backup_Check); }};
const zento::gallery::Scene_Registrar settings_registrar{
    "dbrevive_settings", "the maintenance window on Settings", Build_Dbrevive,
    [](QWidget& window) { Show_Tab(window, TDbrevive_Tab::Settings); }};

}  // namespace
