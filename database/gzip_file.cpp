#include "database/gzip_file.h"

#include "database/gzip_header.h"
#include "platform/write_all.h"

#include <QFile>

#include <zlib.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace zento {

namespace gzip_file {

bool Fail(QString* why, const QString& text) {
  if (why) *why = text;
  return false;
}

}  // namespace gzip_file

bool Read_Gz_Header(const QString& file_name, TGz_Header& header, QString* why) {
  header = TGz_Header();
  QFile file(file_name);
  if (!file.open(QIODevice::ReadOnly)) return gzip_file::Fail(why, file.errorString() + QStringLiteral(": ") + file_name);
  const QByteArray bytes = file.read(static_cast<qint64>(Gz_Header_Max));
  TGz_Header_Fields fields;
  switch (Parse_Gz_Header(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()),
                          fields)) {
    case TGz_Header_Result::Ok: break;
    case TGz_Header_Result::Too_Short:
      return gzip_file::Fail(why, QStringLiteral("the gzip header ends early: ") + file_name);
    case TGz_Header_Result::Not_Gzip:
      return gzip_file::Fail(why, QStringLiteral("not a gzip file: ") + file_name);
  }
  header.Name = QString::fromLatin1(fields.Name.data(), static_cast<qsizetype>(fields.Name.size()));
  if (fields.Mtime != 0) header.Modified = QDateTime::fromSecsSinceEpoch(fields.Mtime);
  return true;
}

QString Gz_Original_Name(const QString& file) {
  TGz_Header header;
  return Read_Gz_Header(file, header) ? header.Name : QString();
}

bool Gz_Decompress(const QString& file, const QString& target, QString* why) {
  TGz_Header header;
  if (!Read_Gz_Header(file, header, why)) return false;
  const QByteArray target_name = QFile::encodeName(target);
  const int out = ::open(target_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (out < 0) return gzip_file::Fail(why, QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(": ") + target);
  auto give_up = [&](const QString& text) {
    ::close(out);
    ::unlink(target_name.constData());
    return gzip_file::Fail(why, text);
  };
  gzFile in = gzopen(QFile::encodeName(file).constData(), "rb");
  if (!in) return give_up(QStringLiteral("cannot open ") + file);
  gzbuffer(in, 1 << 17);
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const int got = gzread(in, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (got < 0) {
      int code = 0;
      const QString text = QString::fromLatin1(gzerror(in, &code));
      gzclose_r(in);
      return give_up(QStringLiteral("the gzip data is damaged (") + text + QStringLiteral("): ") + file);
    }
    if (got == 0) break;
    if (!Write_All(out, buffer.data(), static_cast<std::size_t>(got))) {
      const QString text = QString::fromLocal8Bit(std::strerror(errno));
      gzclose_r(in);
      return give_up(text + QStringLiteral(": ") + target);
    }
  }
  // An end in the middle of a member (a cut file) shows only here.
  const int closed = gzclose_r(in);
  if (closed != Z_OK) return give_up(QStringLiteral("the gzip file ends early: ") + file);
  const bool synced = ::fsync(out) == 0;
  const int sync_error = errno;
  if (::close(out) != 0 || !synced) {
    ::unlink(target_name.constData());
    return gzip_file::Fail(why, QString::fromLocal8Bit(std::strerror(synced ? errno : sync_error)) +
                                    QStringLiteral(": ") + target);
  }
  return true;
}

}  // namespace zento
