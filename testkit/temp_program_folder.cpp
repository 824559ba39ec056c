#include "testkit/temp_program_folder.h"

#include <QDir>
#include <QFile>

#include "core/rooms/global_lists.h"

namespace zento::testkit {

TempProgramFolder::TempProgramFolder() : saved_program_(Program_Folder), saved_data_(Data_Folder) {}

TempProgramFolder::~TempProgramFolder() {
  Program_Folder = saved_program_;
  Data_Folder = saved_data_;
}

bool TempProgramFolder::make(QString* why) {
  auto fail = [why](const QString& text) {
    if (why) *why = text;
    return false;
  };
  if (!dir_.isValid() || !QDir(dir_.path()).mkpath(QStringLiteral("program")))
    return fail(QStringLiteral("no temporary folder"));
  path_ = dir_.filePath(QStringLiteral("program")) + QLatin1Char('/');
  // ZENTO_BIN_DIR: the build's programs, beside which the engine's root folder is.
  const QString root = qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/firebird");
  if (!QFile::link(root, path_ + QStringLiteral("firebird")))
    return fail(QStringLiteral("cannot link the engine's root folder ") + root);
  Program_Folder = path_;
  Data_Folder = path_;
  return true;
}

}  // namespace zento::testkit
