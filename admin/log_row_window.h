#pragma once
// The rows the event log's grid holds: a window of at most a fixed number of rows over
// a filter's events, newest first, moved by pages read by AA (rows older than the
// oldest held, newer than the newest held) and dropped at the other end, so that
// scrolling through a million events never holds more than the window nor counts them.
// Ctrl+Home and Ctrl+End jump to the newest and the oldest page. It also keeps the
// highest AA it has read since the query opened: the bound of the viewer's delete.

#include <QList>

#include <cstdint>
#include <functional>

#include "database/event_log_pages.h"

namespace zento {

class TLog_Row_Window {
 public:
  // older(before_aa, limit): newest first, older than before_aa (0 the newest);
  // newer(after_aa, limit): oldest first, newer than after_aa (0 the oldest).
  using Reader = std::function<QList<TLog_Row>(int32_t aa, int limit)>;
  TLog_Row_Window(Reader older, Reader newer, int page = 250, int max_rows = Log_Page_Max);

  // The newest page (the query opened or Ctrl+Home); the highest AA seen starts again.
  void Open();
  // Ctrl+End: the oldest page.
  void Jump_Oldest();
  // A page further down (older) or up (newer); the rows added, 0 at that end.
  int Extend_Older();
  int Extend_Newer();

  // Newest first.
  const QList<TLog_Row>& Rows() const { return rows_; }
  bool At_Newest() const { return at_newest_; }
  bool At_Oldest() const { return at_oldest_; }
  int32_t Max_AA_Seen() const { return max_seen_; }
  void Clear();

 private:
  void Note_Seen(const QList<TLog_Row>& rows);

  Reader older_;
  Reader newer_;
  int page_;
  int max_rows_;
  QList<TLog_Row> rows_;
  bool at_newest_ = true;
  bool at_oldest_ = true;
  int32_t max_seen_ = 0;
};

}  // namespace zento
