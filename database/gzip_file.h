#pragma once
// Gzip files (RFC 1952) as backups come in them: the stored file name and time of the
// header, and the data inflated into a file of our choosing (zlib).

#include <QDateTime>
#include <QString>

namespace zento {

struct TGz_Header {
  QString Name;         // FNAME as stored (ISO 8859-1); empty without one
  QDateTime Modified;   // MTIME as local time; invalid when the file stores none (0)
};

// The header of `file`; false (with the reason) when it cannot be read or is no gzip
// header.
bool Read_Gz_Header(const QString& file, TGz_Header& header, QString* why = nullptr);
// The stored name alone; empty when there is none or the header cannot be read.
QString Gz_Original_Name(const QString& file);

// Inflates every member of `file` into `target`, a new file of its owner only (mode
// 0600; a file already there, or a link, is never written through). False with the
// reason when the file is no gzip file, is damaged or ends early (its CRC or length does
// not check), or the target cannot be written; nothing is left at `target` then.
bool Gz_Decompress(const QString& file, const QString& target, QString* why = nullptr);

}  // namespace zento
