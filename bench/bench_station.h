#pragma once
// What the benchmarks of the main station share: its database as a first start makes it,
// in a temporary folder that is also the program folder (the embedded engine's root
// folder linked beside it), and a wait that keeps the event loop going.

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include "core/rooms/global_lists.h"
#include "mainwindow/station_database.h"

namespace zento::bench {

// The event loop runs for that long, waiting for its events as the program's own loop
// does (a loop of processEvents calls would spin and take a processor of its own).
inline void Run_Events_For(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

// False, with the reason in error, when the database did not start.
inline bool Start_Station_Database(const QTemporaryDir& dir, std::unique_ptr<StationDatabase>& database,
                                   QString& error) {
  if (!dir.isValid()) {
    error = QStringLiteral("no temporary folder");
    return false;
  }
  Program_Folder = dir.path() + QLatin1Char('/');
  Data_Folder = Program_Folder;
  QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/firebird"),
              Program_Folder + QStringLiteral("firebird"));
  database = std::make_unique<StationDatabase>([] { return true; }, [](int) {});
  if (!database->Start({})) {
    error = database->Failure_Text();
    return false;
  }
  return true;
}

}  // namespace zento::bench
