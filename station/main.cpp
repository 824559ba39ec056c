// ZENTO_CS: the main station.
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <memory>

#include "core/core_start.h"
#include "core/rooms/global_lists.h"
#include "core/services/service_slot.h"
#include "database/fb/fb_client.h"
#include "station/adapters/station_key_card_windows.h"
#include "mainwindow/firebird_exists.h"
#include "mainwindow/form1.h"
#include "mainwindow/station_database.h"
#include "pms/pms_link.h"
#include "platform/exclusive_lock.h"
#include "platform/single_instance.h"
#include "platform/stop_signal_watcher.h"
#include "platform/window_platform.h"

namespace {

// The program's key for the one-instance check; it never changes between versions.
const char Application_Guid[] = "8C0BBE4B-8DF8-48B8-8D42-79B40A6C6946";
const char Application_Title[] = "ZENTO CS";
// Beside the database: one main station per database, also when two computers (or two
// lock folders) see one data folder.
const char Database_Lock_Name[] = "ZENTO_CS.lock";

// The folder of the running program, also before the application object exists.
QString Executable_Folder() {
  return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}

void say(const QString& text) { std::fprintf(stderr, "%s: %s\n", Application_Title, qPrintable(text)); }

// Another main station runs: it is asked to come to the front when this user can reach it,
// and this start ends either way.
int endBesideRunningStation(const QString& why, const zento::LockHolder& holder) {
  const bool raised = !holder.contact.isEmpty() && zento::SingleInstance::askToFront(holder.contact);
  say(why + QStringLiteral(" (%1): ").arg(holder.describe()) +
      (raised ? QStringLiteral("brought it to the front") : QStringLiteral("it cannot be reached from here")));
  return 0;
}

int runMainStation(int argc, char** argv, zento::SingleInstance& instance, bool platform_chosen) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QString::fromLatin1(Application_Title));
  say(zento::windowPlatformLine(QGuiApplication::platformName(), platform_chosen));

  // A stop from the system closes the main window exactly as the operator does; one that
  // comes before the window exists ends the start.
  zento::StopSignalWatcher stop_signals;
  zento::TForm1* main_form = nullptr;
  bool stop_requested = false;
  QObject::connect(&stop_signals, &zento::StopSignalWatcher::stopRequested, &app, [&] {
    if (main_form) {
      main_form->close();
    } else {
      stop_requested = true;
      QCoreApplication::quit();
    }
  });

  zento::Core_Start(QCoreApplication::applicationFilePath());
  // The data folder is known now; the database lock comes before anything opens it.
  zento::Apply_Data_Folder_Argument(QCoreApplication::arguments().mid(1));
  zento::ExclusiveLock database_lock(zento::Data_Folder + QString::fromLatin1(Database_Lock_Name));
  switch (database_lock.tryLock()) {
    case zento::ExclusiveLock::Outcome::Acquired:
      database_lock.setHolder(zento::LockHolder::thisProcess(instance.serverPath()));
      break;
    case zento::ExclusiveLock::Outcome::Held:
      zento::Core_End();
      return endBesideRunningStation(
          QStringLiteral("the database in %1 is in use by another main station").arg(zento::Data_Folder),
          database_lock.holder());
    case zento::ExclusiveLock::Outcome::Failed:
      // A data folder this user may not write to (the database server's own, say): the
      // lock of the computer still keeps a second station out here.
      say(database_lock.errorText() + QStringLiteral("; a main station elsewhere on this database is not kept out"));
      break;
  }

  if (!instance.listen()) say(QStringLiteral("later starts cannot reach this one: ") + instance.errorText());

  int exit_code = 0;
  {
    // The PMS interfaces outlive the window that steps and frees the link.
    zento::TPms_Link pms_link;
    zento::TService_Install<zento::TPmsInterfacesService> pms_installed{pms_link};
    // The key card popups and the encoder setup of the window's encoders and icons.
    zento::TStation_Key_Card_Windows key_card_windows;
    zento::TService_Install<zento::TKeyCardWindowsService> key_card_windows_installed{key_card_windows};
    zento::TForm1 form;
    QObject::connect(&instance, &zento::SingleInstance::activationRequested, &form, [&] {
      std::fprintf(stderr, "%s: another start asked this one to come to the front\n",
                   Application_Title);
      // Not before the database is there: the window is then shown at the end of the start.
      if (main_form) main_form->bringToFront();
    });
    // Made after the window, so freed before it: the window hears the database's last lines.
    zento::StationDatabase database;
    // In a server installation the check window shows the tries.
    database.Use_Server_Check([] {
      return zento::CheckFirebirdServer(zento::StationDatabase::Server_Port, QStringLiteral("127.0.0.1"),
                                        zento::StationDatabase::Server_Tries);
    });
    if (!form.FormCreate(database)) {
      // The main window is never shown without its database.
      if (!database.Failure_Text().isEmpty())
        std::fprintf(stderr, "%s: %s\n", Application_Title, qPrintable(database.Failure_Text()));
      exit_code = 1;
    } else if (!stop_requested) {
      // Stage two runs from the event loop, then the window shows.
      main_form = &form;
      exit_code = app.exec();
    }
    main_form = nullptr;
    // The workstations' connections, then the workstation port, and the room connection
    // threads end before the SQL thread and the data module go.
    form.FormDestroy();
    database.Stop();
  }
  instance.stopListening();
  zento::Core_End();
  // Last: the database client's and the engine's threads end before the program does.
  zento::FbClient::shutdown();
  return exit_code;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // Before anything calls the client library: the embedded engine's root beside this
    // program (a server installation has none, and nothing changes then).
    zento::FbClient::useRootFolder(Executable_Folder() + QStringLiteral("/firebird"));
    const bool platform_chosen = zento::chooseWindowPlatform();
    zento::SingleInstance instance(QString::fromLatin1(Application_Guid));
    switch (instance.acquire()) {
      case zento::SingleInstance::Outcome::First:
        return runMainStation(argc, argv, instance, platform_chosen);
      case zento::SingleInstance::Outcome::AlreadyRunning: {
        QCoreApplication app(argc, argv);
        return endBesideRunningStation(QStringLiteral("a main station already runs on this computer"),
                                       instance.holder());
      }
      case zento::SingleInstance::Outcome::Failed:
        // Not the exit code of success: whoever started the program must see it failed.
        std::fprintf(stderr, "%s: the one-instance check failed: %s\n", Application_Title,
                     qPrintable(instance.errorText()));
        return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", Application_Title, error.what());
  } catch (...) {
    std::fprintf(stderr, "%s: unexpected failure\n", Application_Title);
  }
  return 1;
}
