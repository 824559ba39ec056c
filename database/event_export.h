#pragma once
// The export of a period's events into a new archive database, and their delete from the
// main one. The archive is made with page size 16384 and character set WIN1253, its six
// domains and its NEW_LOG table; the rows are copied with their event and room texts as
// they read now (a commit every 300 rows), the five indexes made after them. The export
// reads the highest AA of the period first and copies and deletes only up to it, so an
// event logged meanwhile stays; it deletes only when the archive holds as many rows as it
// copied, and nothing on any error before. Runs on its caller's thread with attachments
// of its own.

#include <QString>

#include <cstdint>
#include <functional>

#include "database/fb/fb_connect_params.h"
#include "database/log_filter.h"

namespace zento {

// The archive's page size.
constexpr int Event_Archive_Page_Size = 16384;
// The rows between two commits of the archive (and two progress reports).
constexpr int Event_Export_Commit_Rows = 300;

struct TEvent_Export_Result {
  bool Ok = false;
  QString Error;
  int64_t Copied = 0;
  int64_t Deleted = 0;
  bool Indexed = false;
  // The phases' times in milliseconds: copy, indexes, delete, clean-up.
  int64_t Copy_Ms = 0, Index_Ms = 0, Delete_Ms = 0, Clean_Ms = 0;
};

class TEvent_Export {
 public:
  // The texts of a row as they read now: the event text of a code, the room text of a
  // room's AA (empty for none).
  std::function<QString(int code)> Event_Text;
  std::function<QString(int32_t room_aa)> Room_Text;
  // The export's debug lines ("domain d_vchar100 created" ...), the rows copied every 300,
  // the index step (1..5), the start of the delete.
  std::function<void(const QString& line)> Debug;
  std::function<void(int64_t rows)> Progress;
  std::function<void(int step)> Indexing;
  std::function<void()> Erasing;

  // Creates the archive (it must not exist) from archive's database name with the main
  // connection's user and password, copies period's events of the main database and
  // deletes them there.
  TEvent_Export_Result Run(const FbConnectParams& main, const FbConnectParams& archive, const TLog_Filter& period);
};

// The database name of an archive file for the main connection: the plain path for an
// embedded database, the main connection's host + ":" + path through a server.
FbConnectParams Event_Archive_Params(const FbConnectParams& main, const QString& file);

}  // namespace zento
