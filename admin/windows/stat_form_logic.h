#pragma once
// The statistics page of the main station for support: the page's spans, escaping and
// document, the body built from facts gathered once (system_information.h and the
// database's statistics), the texts of the window and the names of its files.

#include <QString>

#include <cstdint>
#include <vector>

#include "database/database_statistics.h"
#include "platform/date_time.h"

namespace zento {

// The viewer's default font size (px), the page's base size.
constexpr int Stats_Default_Font_Size = 13;

enum TStats_Span_Flag : int { Span_Bold = 1, Span_Italic = 2, Span_Underline = 4, Span_Strike = 8 };

constexpr uint32_t Stats_Blue = 0x0000FF;
constexpr uint32_t Stats_Black = 0x000000;
constexpr uint32_t Stats_Red = 0xFF0000;
constexpr uint32_t Stats_Green = 0x008000;
constexpr uint32_t Stats_Maroon = 0x800000;

// "&" first, so that no replacement is escaped twice; a line feed becomes "<br>".
QString Stats_Html_Escape(const QString& text);
// prefix + <span style="..."> + escaped text + </span> + suffix; nothing for an empty text.
// rgb is 0xRRGGBB; size is px.
QString Html_Span(const QString& prefix, const QString& text, const QString& suffix, int flags, int size,
                  uint32_t rgb, int default_size = Stats_Default_Font_Size);
// The whole document, lines separated by carriage returns.
QString Stats_Html_Page(const QString& title, const QString& body, int default_size = Stats_Default_Font_Size);
// The page as the viewer shows it: a table caption becomes a bold paragraph above the
// table (the viewer draws no captions). The saved file keeps the page as built.
QString Stats_Viewer_Html(const QString& page);

struct TStats_Address {
  QString Address;
  QString Mask;  // empty: no mask for this address
  bool Down = false;  // 0.0.0.0, or its interface is down
};

// Removable, remote, CD-ROM and RAM disks are marked; the others are not.
enum class TStats_Disk_Kind { Fixed, Removable, Remote, Cdrom, Ramdisk, Unknown };

struct TStats_Disk {
  QString Name;  // the mount point
  int64_t Free = -1;  // negative: not known, the disk is left out
  TStats_Disk_Kind Kind = TStats_Disk_Kind::Fixed;
};

struct TStatistics_Facts {
  TDateTime Now = No_Date;
  TDatabase_Statistics Database;
  QString Os;             // product name and kernel
  int64_t Ram = 0;        // total physical memory in bytes
  QString Kernel;         // kernel version
  QString Computer_Name;
  std::vector<TStats_Address> Addresses;
  std::vector<TStats_Disk> Disks;
  int64_t Database_File_Size = -1;  // negative: not known
  QString Application_Title;
  QString Version;
  bool Has_Install = false;
  TDateTime Install = No_Date;
  bool Has_Upgrade = false;
  TDateTime Upgrade = No_Date;
  int Db_Ver = 0;
};

QString Build_Statistics_Body(const TStatistics_Facts& facts, int default_size = Stats_Default_Font_Size);

// folder (ending with "/") + "stats_" + ddmmyy + ".htm".
QString Stats_File_Name(const QString& folder, TDateTime today);

// Texts by language index (0 English, 2 German, any other Greek).
QString Stats_Caption(int language);
QString Stats_Dates_Caption(int language);
QString Stats_Email_Caption(int language);
QString Stats_Save_Caption(int language);
QString Stats_Close_Caption(int language);

// The mail of the page: subject, body and the files attached (the page, and the archive
// only when the logs go with it and it was packed).
constexpr char Stats_Mail_Subject[] = "zento_net log";
constexpr char Stats_No_Mail_Account[] = "No mail client account installed.";
QString Stats_Mail_Body(const QString& page);
std::vector<QString> Stats_Mail_Files(const QString& stats_file, const QString& archive, bool with_logs,
                                      bool archive_packed);

// The message of a save: the archive's name, or the archive error.
QString Stats_Zip_Message(int code, const QString& archive);

}  // namespace zento
