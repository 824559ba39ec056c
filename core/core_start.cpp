#include "core/core_start.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryFile>

#include <cstdlib>

#include "core/events/event_codes.h"
#include "core/rooms/global_lists.h"
#include "core/keys/ko_data.h"
#include "core/events/language.h"
#include "core/rooms/room_grid_columns.h"

namespace zento {

namespace {

bool core_started = false;

QString With_Separator(const QString& folder) {
  QString path = QDir::cleanPath(folder);
  if (!path.endsWith(u'/')) path += u'/';
  return path;
}

// True when a file can be made in the folder (its permission bits alone say too little:
// a read-only mount or root's rights change the answer).
bool Can_Write_In(const QString& folder) {
  if (!QFileInfo(folder).isDir()) return false;
  QTemporaryFile probe(folder + QStringLiteral(".zento-write-probe-XXXXXX"));
  return probe.open();
}

QString Writable_Folder(const QString& folder) {
  if (QDir().mkpath(folder) && Can_Write_In(With_Separator(folder))) return With_Separator(folder);
  return {};
}

// The program folder when a file can be written there; else a work folder beside it;
// else the user's data folder. Empty when none can be written.
QString Choose_Data_Folder(const QString& program_folder) {
  if (Can_Write_In(program_folder)) return program_folder;
  QString folder = Writable_Folder(program_folder + QStringLiteral("../zento-data"));
  if (folder.isEmpty())
    folder = Writable_Folder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  return folder;
}

QString Choose_Program_Folder(const QString& program_file) {
  const QString overridden = qEnvironmentVariable("ZENTO_PROGRAM_FOLDER");
  if (!overridden.isEmpty()) return With_Separator(QFileInfo(overridden).absoluteFilePath());
  return With_Separator(QFileInfo(program_file).absolutePath());
}

}  // namespace

void Core_Start(const QString& program_file) {
  if (core_started) return;
  core_started = true;

  Program_Folder = Choose_Program_Folder(program_file);
  Data_Folder = Choose_Data_Folder(Program_Folder);
  if (Data_Folder.isEmpty()) Data_Folder = Program_Folder;  // the writes there then report it
  Computer_Name = QSysInfo::machineHostName();

  // The general-purpose generator (back-off delays and the like); secrets never use it.
  std::srand(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()));

  // The events-list images before any GS_SHOW mask; disconnections are not logged
  // until the settings window says so, in every run.
  Init_Event_Images();
  Store_Disconnections = false;

  Make_Global_Lists();
  Init_Room_Grid_Columns();

  Set_Language(LANG_ENGLISH);
}

void Core_End() {
  if (!core_started) return;
  core_started = false;

  Clear_KO_List();
  Free_Global_Lists();

  Data_Folder.clear();
  Program_Folder.clear();
  Computer_Name.clear();
}

}  // namespace zento
