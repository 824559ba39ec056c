/*
 * Renames a file over its target, and falls back to a copy when the two lie on different file
 * systems. The fallback fills and syncs a ".part" file beside the target, renames that over the
 * target and removes the source last. Whichever step fails, its reason goes into the caller's
 * `why` when one is given.
 */
#include "platform/file_move.h"

#include "platform/write_all.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace zento {

namespace file_move {

bool Fail(QString* why, const QString& text) {
  if (why) *why = text;
  return false;
}

QString Errno_Text(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool Copy_Then_Rename(const QString& from, const QString& to, QString* why) {
  QFile source(from);
  if (!source.open(QIODevice::ReadOnly)) return Fail(why, source.errorString());
  const QByteArray part = QFile::encodeName(to + QStringLiteral(".part"));
  // A leftover ".part" file is emptied and reused; a link of that name makes the open fail instead
  // of being written through.
  const int fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Fail(why, Errno_Text(errno));
  QByteArray buffer(1 << 20, Qt::Uninitialized);
  bool ok = true;
  QString reason;
  for (;;) {
    const qint64 got = source.read(buffer.data(), buffer.size());
    if (got < 0) {
      ok = false;
      reason = source.errorString();
      break;
    }
    if (got == 0) break;
    if (!Write_All(fd, buffer.constData(), static_cast<std::size_t>(got))) {
      ok = false;
      reason = Errno_Text(errno);
      break;
    }
  }
  // Synced before the rename: otherwise a crash could leave the target's name on data that never
  // reached the disk.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    reason = Errno_Text(errno);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    reason = Errno_Text(errno);
  }
  if (ok && std::rename(part.constData(), QFile::encodeName(to).constData()) != 0) {
    ok = false;
    reason = Errno_Text(errno);
  }
  if (!ok) {
    ::unlink(part.constData());
    return Fail(why, reason);
  }
  source.close();
  if (!QFile::remove(from)) return Fail(why, QStringLiteral("the copy is made, but the source stays: ") + from);
  return true;
}

}  // namespace file_move

bool Move_File_Replacing(const QString& from, const QString& to, QString* why) {
  if (!QFileInfo(from).isFile()) return file_move::Fail(why, QStringLiteral("no such file: ") + from);
  if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
  // EXDEV means the paths are on different file systems, where a rename cannot work; other errors
  // are reported as they are.
  if (errno != EXDEV) return file_move::Fail(why, file_move::Errno_Text(errno));
  return file_move::Copy_Then_Rename(from, to, why);
}

}  // namespace zento
