/*
 * Reads a file's size through QFileInfo without opening it, and answers the platform question with
 * a constant.
 */
#include "core/routines/file_routines.h"

#include <QFileInfo>

namespace zento {

int64_t Get_File_Size(const QString& file_name) {
  if (file_name.isEmpty()) return -1;
  const QFileInfo info(file_name);
  if (!info.exists() || !info.isFile()) return -1;
  return info.size();
}

bool Is_Wine() { return false; }

}  // namespace zento
