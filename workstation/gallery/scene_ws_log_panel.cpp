// The event-history panel over a small database of its own (the history's tables and views
// only), showing a fire alarm, program starts, keys and cleaners' visits in their colours.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "components/gallery/gallery_scenes.h"
#include "testkit/history_demo_database.h"
#include "workstation/client_settings.h"
#include "workstation/dm1.h"
#include "workstation/windows/log_panel.h"
#include "workstation/ws_model.h"

namespace {

using namespace zento;

QString Scene_Folder() {
  static QTemporaryDir dir;
  return dir.path() + QLatin1Char('/');
}

// The panel and its data module, which outlives it.
class Log_Panel_Scene : public QWidget {
 public:
  Log_Panel_Scene() : dm(Scene_Folder()) {
    panel = new ws::TLog_Panel(dm, Scene_Folder(), this);
    resize(960, 560);
    panel->setGeometry(rect());
  }
  ~Log_Panel_Scene() override { delete panel; }
  ws::Tdm1 dm;
  ws::TLog_Panel* panel = nullptr;
};

std::unique_ptr<QWidget> Build_Log_Panel() {
  if (qEnvironmentVariableIsEmpty("FIREBIRD"))
    qputenv("FIREBIRD", (QCoreApplication::applicationDirPath() + QStringLiteral("/firebird")).toLocal8Bit());
  ws::Model_Init();
  QDir(Scene_Folder()).mkpath(QStringLiteral("firebird"));
  const QString path = Scene_Folder() + QStringLiteral("history.fdb");
  if (!QFile::exists(path)) testkit::Make_History_Demo_Database(path);
  ws::Reset_Client_Settings(Scene_Folder());
  ws::Server_Addr = QStringLiteral("127.0.0.1");
  ws::DB_Path = path;
  ws::Log_Checks = 0x0FFFFFFF;
  auto scene = std::make_unique<Log_Panel_Scene>();
  ws::TLog_Panel& panel = *scene->panel;
  panel.Set_Language(0);
  if (panel.Open_History()) {
    panel.Logic().Checks = 0x0FFFFFFF;
    panel.Logic().Show();
  }
  return scene;
}

const zento::gallery::Scene_Registrar log_panel_registrar{"ws_log_panel", "the event history with every category",
                                                          Build_Log_Panel};

}  // namespace
