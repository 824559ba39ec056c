#pragma once
// Zip archives on libzip, answering the archive codes of Zip_Error_Text
// (core/routines/text_routines.h): 0 success, else the code of what went wrong.
//
// An archive is made readable and writable by its owner only (it holds backups of the
// database or the program's logs), and it replaces a file of the same name only once it
// is complete.

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace zento {

constexpr int Zip_Ok = 0;
// The archive codes used here (texts in Zip_Error_Text).
constexpr int Zip_Code_Eof = 2;
constexpr int Zip_Code_Structure = 3;
constexpr int Zip_Code_Memory = 4;
constexpr int Zip_Code_Internal = 5;
constexpr int Zip_Code_Aborted = 9;
constexpr int Zip_Code_Temp_File = 10;
constexpr int Zip_Code_Read = 11;
constexpr int Zip_Code_Nothing_To_Do = 12;
constexpr int Zip_Code_Missing_Archive = 13;
constexpr int Zip_Code_Write = 14;
constexpr int Zip_Code_Create = 15;
constexpr int Zip_Code_Bad_Options = 16;
constexpr int Zip_Code_File_Not_Found = 18;
constexpr int Zip_Code_Password = -5;

// The archive code of a libzip error code (ZIP_ER_*).
int Zip_Code_Of_Libzip_Error(int libzip_error);

// What packing tells while it runs, in the order it happens: each file's start with its
// size, the steps of its packing, and the end of the whole batch.
struct TZip_Progress {
  std::function<void(const QString& file, int64_t size)> File_Start;
  std::function<void()> Update;
  std::function<void()> End_Of_Batch;
};

struct TZip_Entry {
  QString File;             // the file to pack
  QString Name_In_Archive;  // its name in the archive, relative to the archive's root
};

// Packs the files (deflated, at the level 1..9; 0: libzip's default) into `archive` with
// the comment (none when empty). An empty list packs nothing and answers
// Zip_Code_Nothing_To_Do. On failure no archive of that name is left behind by this call.
int Zip_Files(const QString& archive, const std::vector<TZip_Entry>& entries, const QString& comment,
              const TZip_Progress* progress = nullptr, int level = 0);

// Whether `archive` opens, is consistent, and holds `name` with the size and CRC-32 of
// `file`, its stored data reading back to the end without a CRC error. `why` gets the
// reason of a false answer.
bool Zip_Holds_File(const QString& archive, const QString& name, const QString& file, QString* why = nullptr);

// One entry of an archive as its central directory lists it.
struct TZip_Listed_Entry {
  QString Name;        // as stored, relative to the archive's root (it may hold "../")
  QDateTime Modified;  // local time; invalid when the entry stores none
  int64_t Size = 0;    // uncompressed
};

struct TZip_Listing {
  std::vector<TZip_Listed_Entry> Entries;  // in the archive's order
  QString Comment;                         // the archive's comment; empty without one
};

// The entries and the comment of `archive`; false (with the reason) when it is no zip
// archive or cannot be read.
bool Zip_List(const QString& archive, TZip_Listing& listing, QString* why = nullptr);

// Writes the stored data of the entry `name` into `target`, a new file of its owner
// only (mode 0600; a file already there, or a link, is never written through), reading
// it to its end so that its CRC is checked. On any failure nothing is left at `target`.
bool Zip_Extract_Entry(const QString& archive, const QString& name, const QString& target, QString* why = nullptr);

// The CRC-32 of a file's content; false when it cannot be read.
bool File_Crc32(const QString& file, uint32_t& crc, int64_t& size);

}  // namespace zento
