/*
 * Looks up a requested file name in a fixed table and stores the received bytes under the program
 * folder. The table entry alone decides the local name and the kind; saving then replaces the
 * target whole or not at all.
 */
#include "workstation/served_files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <array>

namespace zento::ws {

namespace {

constexpr std::array<TServed_File, 6> Served_Files{{
    {"RerezaDE_zentonet.foo", "", TServed_Kind::Program},
    {"ZENTO_UPGRADER.EXE", "zento_upgrader", TServed_Kind::Upgrader},
    {"HMEROLOG.FRF", "hmerolo.frf", TServed_Kind::Template},
    {"INTERNET.FRF", "internet.frf", TServed_Kind::Template},
    {"INTERNET1.FRF", "internet1.frf", TServed_Kind::Template},
    {"GROUPS.FRF", "gr_print.frf", TServed_Kind::Template},
}};

}  // namespace

std::optional<TServed_File> Served_File_Of(const QString& public_name) {
  for (const TServed_File& file : Served_Files)
    if (public_name.compare(QLatin1String(file.Public_Name), Qt::CaseInsensitive) == 0) return file;
  return std::nullopt;
}

QString Served_Base_Name(const QString& line) {
  // lastIndexOf gives -1 when a separator is missing, so a bare name has a cut of -1 and mid(0)
  // returns it whole. For "a/b\c.frf" the cut is 3 and "c.frf" is left.
  const qsizetype cut = std::max(line.lastIndexOf(QLatin1Char('/')), line.lastIndexOf(QLatin1Char('\\')));
  return line.mid(cut + 1);
}

QString Served_Local_Path(const TServed_File& file, const QString& program_folder) {
  const QString name = file.Kind == TServed_Kind::Program ? QString::fromLatin1(New_Program_Name)
                                                          : QString::fromLatin1(file.Local_Name);
  return QDir(program_folder).filePath(name);
}

bool Save_Served_File(const QString& path, const QByteArray& bytes, bool executable, QString* error) {
  QSaveFile file(path);
  const QFileDevice::Permissions mode =
      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther |
      (executable ? QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther : QFileDevice::Permissions());
  // The chain stops at the first failure, and a short write counts as one. The mode is set while
  // the file is still temporary, so the target never appears under its final name without it.
  bool ok = file.open(QIODevice::WriteOnly) && file.setPermissions(mode) && file.write(bytes) == bytes.size();
  if (ok) {
    ok = file.commit();
  } else {
    file.cancelWriting();
  }
  if (!ok && error) *error = file.errorString();
  // The rename keeps the temporary file's mode; set it again in case umask changed it.
  if (ok) QFile::setPermissions(path, mode);
  return ok;
}

}  // namespace zento::ws
