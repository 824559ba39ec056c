// dbrevive: the database maintenance window (form_dbrevive.h). Its settings file
// "dbrevive.ini" and the installation's "database.ini" and "radius.ini" are in the
// program folder: the program's own folder, or ZENTO_PROGRAM_FOLDER for tests.
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <exception>

#include "database/fb/fb_client.h"
#include "platform/window_platform.h"
#include "tools/dbrevive/form_dbrevive.h"

namespace {

QString Dbrevive_Program_Folder() {
  const QString overridden = qEnvironmentVariable("ZENTO_PROGRAM_FOLDER");
  const QString folder = overridden.isEmpty() ? QCoreApplication::applicationDirPath()
                                              : QFileInfo(overridden).absoluteFilePath();
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

}  // namespace

int main(int argc, char** argv) {
  try {
    zento::chooseWindowPlatform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dbrevive"));
    // Before the first database call: the embedded engine's root beside this program (an
    // installation through the server has none, and the call then changes nothing).
    zento::FbClient::useRootFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/firebird"));
    int code = 0;
    {
      zento::tools::TDbrevive_Setup setup;
      setup.Program_Folder = Dbrevive_Program_Folder();
      zento::tools::TForm1 form(setup);
      form.show();
      code = app.exec();
    }
    zento::FbClient::shutdown();
    return code;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "dbrevive: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "dbrevive: unexpected failure\n");
  }
  return 1;
}
