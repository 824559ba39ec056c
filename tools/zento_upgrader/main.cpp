// zento_upgrader: replaces the workstation program with a newer file, or only restarts
// it, once it has closed (upgrader_logic.h). Started by the workstation:
//   zento_upgrader CONTACT EXECUTABLE NEWFILE|RESTART
#include <QApplication>

#include <csignal>

#include "tools/zento_upgrader/form_zento_upgrader.h"

int main(int argc, char* argv[]) {
  // It writes on into the output of the program that started it and has ended, whose
  // reader may be gone: a write there must not end it between closing that program and
  // starting it again. The program it starts inherits this too.
  std::signal(SIGPIPE, SIG_IGN);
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
