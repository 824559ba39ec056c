// zento_upgrader: replaces the workstation program with a newer file, or only restarts
// it, once it has closed (upgrader_logic.h). Started by the workstation:
//   zento_upgrader CONTACT EXECUTABLE NEWFILE|RESTART
#include <QApplication>

#include "tools/zento_upgrader/form_zento_upgrader.h"

int main(int argc, char* argv[]) {
  // Without a display the window runs on Qt's offscreen platform.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zento_upgrader"));
  zento::tools::TUpgrader_System system;
  zento::tools::TUpgrader_Log log(zento::tools::Upgrader_Log_Path());
  zento::tools::TForm_Zento_Upgrader form(QApplication::arguments().mid(1), system, log);
  form.exec();
  return 0;
}
