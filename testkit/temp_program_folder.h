#pragma once
// The program folder of an embedded installation for one test: "program" in a temporary
// folder, with the build's engine root folder linked into it as "firebird". While the
// object lives, Program_Folder and Data_Folder name it; afterwards they are as before.

#include <QString>
#include <QTemporaryDir>

namespace zento::testkit {

class TempProgramFolder {
 public:
  TempProgramFolder();
  ~TempProgramFolder();
  TempProgramFolder(const TempProgramFolder&) = delete;
  TempProgramFolder& operator=(const TempProgramFolder&) = delete;

  // Makes the folder and the link and points Program_Folder and Data_Folder at it; false
  // with the reason when it cannot.
  bool make(QString* why = nullptr);
  // The folder, ending in '/'.
  QString path() const { return path_; }

 private:
  QTemporaryDir dir_;
  QString path_;
  QString saved_program_;
  QString saved_data_;
};

}  // namespace zento::testkit
