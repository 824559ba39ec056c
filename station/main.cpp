// ZENTO_CS: the main station.
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "admin/grid_print/general_print_module.h"
#include "admin/report_functions/my_function_library_logic.h"
#include "core/core_start.h"
#include "core/rooms/global_lists.h"
#include "core/services/service_slot.h"
#include "database/data_module.h"
#include "database/fb/fb_client.h"
#include "mainwindow/firebird_exists.h"
#include "mainwindow/firebird_exists_logic.h"
#include "mainwindow/station_database.h"
#include "pms/pms_link.h"
#include "platform/exclusive_lock.h"
#include "platform/single_instance.h"
#include "platform/stop_signal_watcher.h"
#include "platform/window_platform.h"
#include "station/station_form.h"
#include "station/station_services.h"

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

// --help and --version: the text on standard output, before anything starts.
enum class TInfo_Request { None, Help, Version };

TInfo_Request Info_Request(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) return TInfo_Request::Help;
    if (std::strcmp(argv[i], "--version") == 0) return TInfo_Request::Version;
  }
  return TInfo_Request::None;
}

void Print_Help() {
  std::printf(
      "Usage: ZENTO_CS [DATA_FOLDER]\n"
      "The main station: the room grids, the link to the room controllers and the\n"
      "workstation server, on the database data.fdb of its data folder.\n"
      "\n"
      "  DATA_FOLDER  the folder of the database; without it (or when it is not a\n"
      "               folder) the program's folder, or the first writable of\n"
      "               ../zento-data beside it and the user's data folder\n"
      "  --help       shows this text and ends\n"
      "  --version    shows the program's version and ends\n");
}

// The exit status of a start that another main station kept out: not success, so that
// whoever started it sees that it did not run.
constexpr int Refused_Exit_Code = 1;

// Another main station runs: it is asked to come to the front when this user can reach it,
// and this start ends either way.
int endBesideRunningStation(const QString& why, const zento::LockHolder& holder) {
  const bool raised = !holder.contact.isEmpty() && zento::SingleInstance::askToFront(holder.contact);
  say(why + QStringLiteral(" (%1): ").arg(holder.describe()) +
      (raised ? QStringLiteral("brought it to the front") : QStringLiteral("it cannot be reached from here")));
  return Refused_Exit_Code;
}

// One of the 1000 steps of the pause between two tries of the database server check:
// 10 ms (10 s a pause). ZENTO_SERVER_RETRY_MS shortens the pause, for tests only.
int serverCheckWaitStepMs() {
  bool given = false;
  const int pause_ms = qEnvironmentVariableIntValue("ZENTO_SERVER_RETRY_MS", &given);
  if (!given || pause_ms < 0 || pause_ms >= zento::StationDatabase::Server_Retry_Ms)
    return zento::TFirebird_Check_Thread::Wait_Step_Ms;
  return pause_ms / zento::TFirebird_Check_Thread::Wait_Steps;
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
  // The data folder is known now; the database lock comes before anything opens it. An
  // argument that names no folder is told of, and the start goes on in the default one.
  const QString not_a_folder = zento::Apply_Data_Folder_Argument(QCoreApplication::arguments().mid(1));
  if (!not_a_folder.isEmpty())
    say(QStringLiteral("the data folder argument \"%1\" is not a folder; the data folder stays %2")
            .arg(not_a_folder, zento::Data_Folder));
  zento::ExclusiveLock database_lock(zento::Data_Folder + QString::fromLatin1(Database_Lock_Name));
  switch (database_lock.tryLock()) {
    case zento::ExclusiveLock::Outcome::Acquired:
      database_lock.setHolder(zento::LockHolder::thisProcess(instance.serverPath()));
      break;
    case zento::ExclusiveLock::Outcome::Held: {
      // Named before the core model's end forgets the folder.
      const QString why =
          QStringLiteral("the database in %1 is in use by another main station").arg(zento::Data_Folder);
      zento::Core_End();
      return endBesideRunningStation(why, database_lock.holder());
    }
    case zento::ExclusiveLock::Outcome::Failed:
      // A data folder this user may not write to (the database server's own, say), or one
      // every user may write to, where a lock proves nothing: the lock of the computer
      // still keeps a second station out here.
      say(database_lock.errorText() + QStringLiteral("; a main station elsewhere on this database is not kept out"));
      break;
  }

  if (!instance.listen()) say(QStringLiteral("later starts cannot reach this one: ") + instance.errorText());

  // The grids' printing, exports and layout files, for every window of the program.
  zento::Start_General_Print_Module(zento::Program_Folder);
  // The functions every report template of the station may call.
  zento::TMyFunctionLibrary report_functions;
  zento::Register_Report_Functions(&report_functions);
  int exit_code = 0;
  {
    // The PMS interfaces outlive the window that steps and frees the link.
    zento::TPms_Link pms_link;
    // Every service the program installs goes through one table (station_services.h); it
    // outlives the window and takes out what is left before the PMS interfaces go.
    zento::TStation_Services services;
    services.Providers.Pms_Interfaces = &pms_link;
    services.Install_Step(zento::TStation_Step::Program);
    zento::TStation_Form form(services);
    QObject::connect(&instance, &zento::SingleInstance::activationRequested, &form, [&] {
      std::fprintf(stderr, "%s: another start asked this one to come to the front\n",
                   Application_Title);
      // Not before the database is there: the window is then shown at the end of the start.
      if (main_form) main_form->bringToFront();
    });
    // Made after the window, so freed before it: the window hears the database's last lines.
    zento::StationDatabase database;
    // In a server installation the check window shows the tries.
    database.Use_Server_Check([wait_step_ms = serverCheckWaitStepMs()] {
      return zento::CheckFirebirdServer(zento::StationDatabase::Server_Port, QStringLiteral("127.0.0.1"),
                                        zento::StationDatabase::Server_Tries, wait_step_ms);
    });
    database.Use_Data_Module_Install([&services](zento::Tdm1* module) {
      services.Providers.Data_Module = module;
      if (module)
        services.Install_Step(zento::TStation_Step::Database);
      else
        services.Remove_Step(zento::TStation_Step::Database);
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
  zento::End_General_Print_Module();
  zento::Unregister_Report_Functions(&report_functions);
  instance.stopListening();
  zento::Core_End();
  // Last: the database client's and the engine's threads end before the program does.
  zento::FbClient::shutdown();
  return exit_code;
}

}  // namespace

int main(int argc, char** argv) {
  // Nothing starts for these: no lock, no database, no window.
  switch (Info_Request(argc, argv)) {
    case TInfo_Request::Help:
      Print_Help();
      return 0;
    case TInfo_Request::Version:
      std::printf("%s %s\n", Application_Title, ZENTO_VERSION_TEXT);
      return 0;
    case TInfo_Request::None:
      break;
  }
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
