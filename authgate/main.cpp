// authgate: the RADIUS access service of the guests' Internet access, run by systemd.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>


#include <cstdio>
#include <exception>

#include "authgate/dravost_radius_service.h"
#include "authgate/radius_database.h"
#include "authgate/radius_log.h"
#include "authgate/service_manager.h"
#include "authgate/systemd_notify.h"
#include "database/fb/fb_client.h"
#include "platform/stop_signal_watcher.h"

namespace {

using namespace zento::radius;

// Every line goes to standard error with its level: systemd keeps it in the journal.
void say(LogLevel level, const QString& text) { Log_To_Stderr(level, text); }

QString withSeparator(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// radius.ini and the default database live in the program folder; tests give one of their
// own.
QString programFolder() {
  const QString overridden = qEnvironmentVariable("ZENTO_PROGRAM_FOLDER");
  if (!overridden.isEmpty()) return withSeparator(QFileInfo(overridden).absoluteFilePath());
  return withSeparator(QCoreApplication::applicationDirPath());
}

int installOrRemove(const ServiceCommandLine& line) {
  TServiceManager manager;
  if (line.install) {
    // The service runs as the owner of the program folder, who also owns the database and
    // runs the main station; a folder of root's leaves it to root.
    const QFileInfo folder(QCoreApplication::applicationDirPath());
    const QString user = folder.ownerId() != 0 ? folder.owner() : QString();
    if (!manager.Install(QCoreApplication::applicationFilePath(), user)) {
      say(LogLevel::Error, manager.lastError());
      return 1;
    }
    if (line.start && !manager.Start_Service()) {
      say(LogLevel::Error, QStringLiteral("installed, but not started: ") + manager.lastError());
      return 1;
    }
    if (!line.silent)
      say(LogLevel::Info, QStringLiteral("%1 installed%2 (%3)")
              .arg(QString::fromLatin1(Service_Display_Name), line.start ? QStringLiteral(" and started") : QString(),
                   manager.unitPath()));
    return 0;
  }
  if (!manager.Uninstall()) {
    say(LogLevel::Error, manager.lastError());
    return 1;
  }
  if (!line.silent) say(LogLevel::Info, QStringLiteral("%1 removed").arg(QString::fromLatin1(Service_Display_Name)));
  return 0;
}

int runService(QCoreApplication& app, const ServiceCommandLine& line) {
  TTcpDaemon::Options options;
  options.programFolder = programFolder();
  options.embedded = Is_Embedded_Installation(withSeparator(QCoreApplication::applicationDirPath()));
  options.authPort = line.authPort;
  options.acctPort = line.acctPort;
  options.logHook = Log_To_Stderr;
  options.verbose = line.verbose;

  TDravost_Radius_Service service(std::move(options));
  service.setStatusLine([](const QString& status) { say(LogLevel::Notice, status); });

  // A stop goes through the daemon's Stop (storing what it holds); the engine is shut down
  // only at the end. Watched before the first load, so a stop that comes while the database
  // is opened waits for the event loop instead of ending the process in the middle.
  zento::StopSignalWatcher stop_signals;
  QObject::connect(&stop_signals, &zento::StopSignalWatcher::stopRequested, &app, [&] {
    Systemd_Notify("STOPPING=1");
    service.ServiceStop();
    QCoreApplication::quit();
  });
  QString error;
  if (!service.ServiceStart(&error)) {
    say(LogLevel::Error, QStringLiteral("the service did not start: ") + error);
    return 1;
  }
  say(LogLevel::Info, QStringLiteral("listening on UDP ports %1 and %2")
          .arg(service.daemon().authPort())
          .arg(service.daemon().acctPort()));
  Systemd_Notify("READY=1");
  const int code = app.exec();
  service.ServiceStop();
  zento::FbClient::shutdown();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    QCoreApplication app(argc, argv);
    // Before the first database call: the embedded engine's root beside this program (an
    // installation through the server has none, and the call then changes nothing).
    zento::FbClient::useRootFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/firebird"));
    QCoreApplication::setApplicationName(QString::fromLatin1(Application_Title));

    const ServiceCommandLine line = Parse_Command_Line(app.arguments().mid(1));
    if (!line.error.isEmpty()) {
      say(LogLevel::Error, line.error);
      std::fprintf(stderr,
                   "usage: authgate [-install [-start] | -uninstall] [-silent]\n"
                   "       authgate [--auth-port N] [--acct-port N] [--verbose]\n");
      return 2;
    }
    if (line.install || line.uninstall) return installOrRemove(line);
    return runService(app, line);
  } catch (const std::exception& e) {
    say(LogLevel::Error, QString::fromLocal8Bit(e.what()));
  } catch (...) {
    say(LogLevel::Error, QStringLiteral("unexpected failure"));
  }
  return 1;
}
