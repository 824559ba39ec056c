/*
 * Packs files into a zip archive through libzip, compares an entry with a file, lists archives and
 * takes single entries out. While packing, the entries are only queued: zip_close reads and
 * compresses them, and the progress callback runs inside that call on a TClose_Progress held on
 * the packer's stack. The functions that read an archive open it read-only and let it go with
 * zip_discard on every path, as there is nothing to write back. Packing answers an archive code;
 * the reading functions answer false and put a text in `why` if the caller gave one.
 */
#include "database/zip_archive.h"

#include "platform/write_all.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>
#include <zlib.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zento {

namespace zip_archive {

// The progress of one zip_close over the files of a batch: libzip reports the fraction
// of the whole, which is turned back into each file's start and steps.
struct TClose_Progress {
  // Sink and Entries are borrowed from the caller of Zip_Files and must outlive zip_close.
  const TZip_Progress* Sink = nullptr;
  const std::vector<TZip_Entry>* Entries = nullptr;
  // Sizes and Starts run parallel to Entries. Files of 100, 0 and 300 bytes give Starts 0, 100,
  // 100 and Total 400.
  std::vector<int64_t> Sizes;
  std::vector<int64_t> Starts;  // the bytes of the files before each
  int64_t Total = 0;
  int Current = -1;  // the file whose start was told last
};

// Tells each start once and in order, since Current only grows. With Starts 0 and 100 and a Total
// of 400, fraction 0 tells the first file and 0.25 (100 bytes done) the second. An empty file is
// told together with the one after it, as both start at the same byte.
void Tell_Starts_Up_To(TClose_Progress& state, double fraction) {
  const double done = fraction * static_cast<double>(state.Total);
  // A file has started once the bytes of the files before it are done.
  while (state.Current + 1 < static_cast<int>(state.Starts.size()) &&
         static_cast<double>(state.Starts[state.Current + 1]) <= done) {
    ++state.Current;
    if (state.Sink->File_Start)
      state.Sink->File_Start((*state.Entries)[state.Current].File, state.Sizes[state.Current]);
  }
}

void On_Close_Progress(zip_t*, double fraction, void* user) {
  auto& state = *static_cast<TClose_Progress*>(user);
  const int before = state.Current;
  Tell_Starts_Up_To(state, fraction);
  // A call that told a start is not counted as a step as well, and the opening call at fraction 0
  // is no step.
  if (state.Current == before && fraction > 0.0 && state.Sink->Update) state.Sink->Update();
}

int Code_Of(zip_error_t* error) { return Zip_Code_Of_Libzip_Error(zip_error_code_zip(error)); }

int Code_Of_Archive(zip_t* archive) { return Code_Of(zip_get_error(archive)); }

// An empty file of its owner only, that libzip then fills: libzip keeps the mode of the
// file it replaces, so the archive never exists readable for others.
bool Make_Private_File(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  ::unlink(name.constData());
  // O_EXCL makes the open fail if something took the name again after the unlink, and the mode
  // 0600 holds from the moment the file exists.
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// The text of a libzip open error.
QString Open_Error_Text(int open_error) {
  // A failed zip_open leaves no archive to ask, only a number, so a temporary error object
  // supplies the text. It is copied into the QString before zip_error_fini releases it.
  zip_error_t error;
  zip_error_init_with_code(&error, open_error);
  const QString text = QString::fromUtf8(zip_error_strerror(&error));
  zip_error_fini(&error);
  return text;
}

// Always answers false, so that a caller can set the reason and return in one statement.
bool Fail(QString* why, const QString& text) {
  if (why) *why = text;
  return false;
}

}  // namespace zip_archive

// Several libzip errors share one archive code: a CRC error and a file that is no zip both become
// Zip_Code_Structure (3). Codes not named here fall to Zip_Code_Internal.
int Zip_Code_Of_Libzip_Error(int libzip_error) {
  switch (libzip_error) {
    case ZIP_ER_OK: return Zip_Ok;
    case ZIP_ER_EOF: return Zip_Code_Eof;
    case ZIP_ER_MULTIDISK:
    case ZIP_ER_CRC:
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_COMPRESSED_DATA: return Zip_Code_Structure;
    case ZIP_ER_MEMORY: return Zip_Code_Memory;
    case ZIP_ER_CANCELLED: return Zip_Code_Aborted;
    case ZIP_ER_TMPOPEN: return Zip_Code_Temp_File;
    case ZIP_ER_SEEK:
    case ZIP_ER_READ:
    case ZIP_ER_TELL: return Zip_Code_Read;
    case ZIP_ER_RENAME:
    case ZIP_ER_CLOSE:
    case ZIP_ER_WRITE:
    case ZIP_ER_REMOVE:
    case ZIP_ER_RDONLY: return Zip_Code_Write;
    case ZIP_ER_OPEN:
    case ZIP_ER_EXISTS:
    case ZIP_ER_INUSE: return Zip_Code_Create;
    case ZIP_ER_INVAL:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_OPNOTSUPP: return Zip_Code_Bad_Options;
    case ZIP_ER_NOENT: return Zip_Code_File_Not_Found;
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return Zip_Code_Password;
    default: return Zip_Code_Internal;  // ZIP_ER_ZIPCLOSED, ZIP_ER_ZLIB, ZIP_ER_INTERNAL ...
  }
}

// Checks and measures the files, queues them in a private .part file, lets zip_close do the
// packing and renames the result over the target. Until that rename an older archive of the same
// name stays untouched.
int Zip_Files(const QString& archive_name, const std::vector<TZip_Entry>& entries, const QString& comment,
              const TZip_Progress* progress, int level) {
  if (entries.empty()) return Zip_Code_Nothing_To_Do;
  zip_archive::TClose_Progress state;
  state.Sink = progress;
  state.Entries = &entries;
  for (const TZip_Entry& entry : entries) {
    const QFileInfo info(entry.File);
    // Checked before anything is created, so a missing file or a folder in the list ends the call
    // with nothing on disk to remove.
    if (!info.isFile()) return Zip_Code_File_Not_Found;
    state.Sizes.push_back(info.size());
    state.Starts.push_back(state.Total);
    state.Total += info.size();
  }

  // Packed under a name of its own beside the target and renamed over it when complete.
  const QString part = archive_name + QStringLiteral(".part");
  if (!zip_archive::Make_Private_File(part)) return Zip_Code_Create;
  const QByteArray part_name = QFile::encodeName(part);
  int open_error = 0;
  // ZIP_CREATE is not needed, as Make_Private_File has just made the file; ZIP_TRUNCATE has libzip
  // take it as an empty archive.
  zip_t* archive = zip_open(part_name.constData(), ZIP_TRUNCATE, &open_error);
  if (!archive) {
    ::unlink(part_name.constData());
    return Zip_Code_Of_Libzip_Error(open_error);
  }
  // For failures while the archive is still open. The code is worked out before the call, because
  // zip_discard frees the archive that holds the error.
  auto give_up = [&](int code) {
    zip_discard(archive);
    ::unlink(part_name.constData());
    return code;
  };
  for (const TZip_Entry& entry : entries) {
    // Offset 0 and length -1 take the whole file.
    zip_source_t* source = zip_source_file(archive, QFile::encodeName(entry.File).constData(), 0, -1);
    if (!source) return give_up(zip_archive::Code_Of_Archive(archive));
    const QByteArray name = entry.Name_In_Archive.toUtf8();
    // With ZIP_FL_OVERWRITE a second entry of the same name replaces the first instead of failing.
    const zip_int64_t index = zip_file_add(archive, name.constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // The archive owns the source only after a successful add; until then it has to be freed
      // here.
      zip_source_free(source);
      return give_up(zip_archive::Code_Of_Archive(archive));
    }
    // Any level outside 1..9 leaves libzip's default compression in place.
    if (level >= 1 && level <= 9 &&
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                 static_cast<zip_uint32_t>(level)) < 0)
      return give_up(zip_archive::Code_Of_Archive(archive));
  }
  if (!comment.isEmpty()) {
    // The comment's length field in a zip has 16 bits, so at most 65535 bytes of the text are
    // kept.
    const QByteArray text = comment.toUtf8();
    if (zip_set_archive_comment(archive, text.constData(), static_cast<zip_uint16_t>(std::min<qsizetype>(
                                                              text.size(), 0xFFFF))) < 0)
      return give_up(zip_archive::Code_Of_Archive(archive));
  }
  if (progress) {
    // About one step every 32 KB, as the bar counts them.
    const double precision = state.Total > 0 ? std::clamp(32768.0 / static_cast<double>(state.Total), 0.0001, 0.5) : 0.5;
    // The precision is the fraction between two calls: a batch of 1 MiB gives 32768 / 1048576 =
    // 0.03125, about 32 steps. The clamp gives batches up to 64 KB two steps and caps huge ones at
    // about 10000.
    zip_register_progress_callback_with_state(archive, precision, zip_archive::On_Close_Progress, nullptr, &state);
    // Tells the first file's start before zip_close begins its work.
    zip_archive::Tell_Starts_Up_To(state, 0.0);
  }
  if (zip_close(archive) < 0) {
    // A failed zip_close leaves the archive open, so its error can still be read and give_up must
    // discard it.
    const int code = zip_archive::Code_Of_Archive(archive);
    return give_up(code);
  }
  if (progress) {
    // Fraction 1 makes the done bytes equal Total, so every start not told yet comes out before
    // the end of the batch, trailing empty files included.
    zip_archive::Tell_Starts_Up_To(state, 1.0);
    if (progress->End_Of_Batch) progress->End_Of_Batch();
  }
  // The .part file lies in the target's folder, so this is a rename within one directory that
  // replaces the old archive in one step. End_Of_Batch has been told by now; only the return value
  // says whether the archive is in place.
  if (std::rename(part_name.constData(), QFile::encodeName(archive_name).constData()) != 0) {
    ::unlink(part_name.constData());
    return Zip_Code_Write;
  }
  return Zip_Ok;
}

// Reads in pieces of 1 MiB, so a large backup is never held whole in memory. `crc` is set only
// after the last piece and stays 0 on failure, while `size` may then hold a partial count. An
// empty file gives 0 for both.
bool File_Crc32(const QString& file_name, uint32_t& crc, int64_t& size) {
  QFile file(file_name);
  crc = 0;
  size = 0;
  if (!file.open(QIODevice::ReadOnly)) return false;
  uLong sum = crc32(0L, Z_NULL, 0);
  QByteArray buffer(1 << 20, Qt::Uninitialized);
  for (;;) {
    const qint64 got = file.read(buffer.data(), buffer.size());
    if (got < 0) return false;
    if (got == 0) break;
    sum = crc32(sum, reinterpret_cast<const Bytef*>(buffer.constData()), static_cast<uInt>(got));
    size += got;
  }
  crc = static_cast<uint32_t>(sum);
  return true;
}

// Goes from cheap to costly: the size and CRC in the directory are compared with the file's first,
// and only then is the entry unpacked. As libzip checks the unpacked data against the stored CRC,
// which equals the file's, the bytes need no comparing one by one.
bool Zip_Holds_File(const QString& archive_name, const QString& name, const QString& file, QString* why) {
  auto fail = [why](const QString& text) {
    if (why) *why = text;
    return false;
  };
  uint32_t crc = 0;
  int64_t size = 0;
  if (!File_Crc32(file, crc, size)) return fail(QStringLiteral("cannot read ") + file);
  int open_error = 0;
  zip_t* archive = zip_open(QFile::encodeName(archive_name).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &open_error);
  if (!archive) {
    zip_error_t error;
    zip_error_init_with_code(&error, open_error);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return fail(text);
  }
  auto close_and_fail = [&](const QString& text) {
    zip_discard(archive);
    return fail(text);
  };
  zip_stat_t stat;
  zip_stat_init(&stat);
  const QByteArray entry_name = name.toUtf8();
  if (zip_stat(archive, entry_name.constData(), 0, &stat) < 0) return close_and_fail(QStringLiteral("no entry ") + name);
  // A field of zip_stat_t means something only when its bit in `valid` is set, so an unknown size
  // counts as a difference.
  if (!(stat.valid & ZIP_STAT_SIZE) || static_cast<int64_t>(stat.size) != size)
    return close_and_fail(QStringLiteral("the stored size differs"));
  if (!(stat.valid & ZIP_STAT_CRC) || stat.crc != crc) return close_and_fail(QStringLiteral("the stored CRC differs"));
  zip_file_t* entry = zip_fopen_index(archive, stat.index, 0);
  if (!entry) return close_and_fail(QString::fromUtf8(zip_strerror(archive)));
  QByteArray buffer(1 << 20, Qt::Uninitialized);
  int64_t read_back = 0;
  for (;;) {
    // The data itself is dropped; reading to the end is what lets libzip finish its CRC check.
    const zip_int64_t got = zip_fread(entry, buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
    if (got < 0) {
      const QString text = QString::fromUtf8(zip_file_strerror(entry));
      zip_fclose(entry);
      return close_and_fail(text);
    }
    if (got == 0) break;
    read_back += got;
  }
  // zip_fclose answers the CRC check of the data read.
  const int closed = zip_fclose(entry);
  zip_discard(archive);
  if (closed != 0) return fail(QStringLiteral("the stored data does not read back"));
  if (read_back != size) return fail(QStringLiteral("the stored data is shorter than the file"));
  return true;
}

bool Zip_List(const QString& archive_name, TZip_Listing& listing, QString* why) {
  // Cleared first, so a failed call leaves an empty listing and not the previous one.
  listing = TZip_Listing();
  int open_error = 0;
  zip_t* archive = zip_open(QFile::encodeName(archive_name).constData(), ZIP_RDONLY, &open_error);
  if (!archive) return zip_archive::Fail(why, zip_archive::Open_Error_Text(open_error) + QStringLiteral(": ") + archive_name);
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // An entry whose details can't be read is left out, so a position in Entries need not be its
    // index in the archive.
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS, &stat) < 0) continue;
    TZip_Listed_Entry entry;
    if (stat.valid & ZIP_STAT_NAME) entry.Name = QString::fromUtf8(stat.name);
    if (stat.valid & ZIP_STAT_SIZE) entry.Size = static_cast<int64_t>(stat.size);
    // A stored date of 0 (no date) reads back as a time before 1980.
    if ((stat.valid & ZIP_STAT_MTIME) && stat.mtime > 315532800) entry.Modified = QDateTime::fromSecsSinceEpoch(stat.mtime);
    listing.Entries.push_back(std::move(entry));
  }
  // The comment is taken by its length and not up to a zero byte.
  int length = 0;
  if (const char* comment = zip_get_archive_comment(archive, &length, ZIP_FL_ENC_GUESS); comment && length > 0)
    listing.Comment = QString::fromUtf8(comment, length);
  zip_discard(archive);
  return true;
}

// The order matters for `target`: the entry is found and opened before the file is created, so an
// unknown name leaves nothing behind. From the creation on, each failure removes the file.
bool Zip_Extract_Entry(const QString& archive_name, const QString& name, const QString& target, QString* why) {
  int open_error = 0;
  zip_t* archive = zip_open(QFile::encodeName(archive_name).constData(), ZIP_RDONLY, &open_error);
  if (!archive) return zip_archive::Fail(why, zip_archive::Open_Error_Text(open_error) + QStringLiteral(": ") + archive_name);
  const QByteArray entry_name = name.toUtf8();
  const zip_int64_t index = zip_name_locate(archive, entry_name.constData(), ZIP_FL_ENC_GUESS);
  if (index < 0) {
    zip_discard(archive);
    return zip_archive::Fail(why, QStringLiteral("no entry ") + name + QStringLiteral(" in ") + archive_name);
  }
  zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
  if (!entry) {
    const QString text = QString::fromUtf8(zip_strerror(archive));
    zip_discard(archive);
    return zip_archive::Fail(why, text);
  }
  const QByteArray target_name = QFile::encodeName(target);
  // With O_EXCL an existing file or link makes the open fail. That path must not unlink `target`,
  // since the file there is not this call's own.
  const int out = ::open(target_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (out < 0) {
    const QString text = QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(": ") + target;
    zip_fclose(entry);
    zip_discard(archive);
    return zip_archive::Fail(why, text);
  }
  // For failures after this call created the file. The entry has to be closed before, as each
  // caller does, and the error text taken before that.
  auto give_up = [&](const QString& text) {
    ::close(out);
    ::unlink(target_name.constData());
    zip_discard(archive);
    return zip_archive::Fail(why, text);
  };
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const zip_int64_t got = zip_fread(entry, buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
    if (got < 0) {
      const QString text = QString::fromUtf8(zip_file_strerror(entry));
      zip_fclose(entry);
      return give_up(text);
    }
    if (got == 0) break;
    if (!Write_All(out, buffer.data(), static_cast<std::size_t>(got))) {
      // errno is read first, because the closing calls that follow may change it.
      const QString text = QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(": ") + target;
      zip_fclose(entry);
      return give_up(text);
    }
  }
  // zip_fclose answers the CRC check of the data read.
  if (zip_fclose(entry) != 0) return give_up(QStringLiteral("the stored data of ") + name + QStringLiteral(" is damaged"));
  // fsync brings out write errors that the system would otherwise report late or not at all. Its
  // result is kept so that the descriptor is closed in either case.
  const bool synced = ::fsync(out) == 0;
  // give_up can't serve here: the descriptor is already closed, and it would close it a second
  // time.
  if (::close(out) != 0 || !synced) {
    ::unlink(target_name.constData());
    zip_discard(archive);
    return zip_archive::Fail(why, QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(": ") + target);
  }
  zip_discard(archive);
  return true;
}

}  // namespace zento
