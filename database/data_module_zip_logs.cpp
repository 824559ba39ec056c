/*
 * Packs the log files of the program folder, together with the day's statistics page, into one zip
 * archive named after the day.
 */
#include "database/data_module.h"

#include "database/zip_archive.h"
#include "platform/date_time.h"

#include <QDir>
#include <QFileInfo>

namespace zento {

namespace data_module_zip_logs {

// A file of the folder itself, not a link to somewhere else.
bool Is_Own_File(const QFileInfo& info) { return info.isFile() && !info.isSymLink(); }

}  // namespace data_module_zip_logs

// Hands the archive's path back through file_name, which is set whatever the result. The day is
// part of the name, so a second call on the same day uses the same path.
int Tdm1::Zip_Logs(QString& file_name) {
  const QString day = To_QDate(Date()).toString(QStringLiteral("ddMMyy"));
  const QDir folder(setup_.Program_Folder);
  file_name = folder.filePath(QStringLiteral("zip_logs") + day + QStringLiteral(".zip"));
  std::vector<TZip_Entry> entries;
  // Hidden and system files are asked for as well, and the order by name keeps the archive's
  // entries in a steady order.
  const QFileInfoList logs = folder.entryInfoList({QStringLiteral("*.log")}, QDir::Files | QDir::System | QDir::Hidden,
                                                  QDir::Name);
  for (const QFileInfo& info : logs)
    if (data_module_zip_logs::Is_Own_File(info)) entries.push_back({info.filePath(), info.fileName()});
  // Only today's page is looked for; if it does not exist, the archive is made without it.
  const QFileInfo stats(folder.filePath(QStringLiteral("stats_") + day + QStringLiteral(".htm")));
  if (data_module_zip_logs::Is_Own_File(stats)) entries.push_back({stats.filePath(), stats.fileName()});
  return Zip_Files(file_name, entries, QString());
}

}  // namespace zento
