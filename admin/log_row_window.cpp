/*
 * Keeps a sliding window of log rows, newest first, filled through two reader callbacks. Open or
 * Jump_Oldest must load a first page, since the extend calls use the AA of the last or first held
 * row as their starting point and return 0 on an empty window.
 */
#include "admin/log_row_window.h"

#include <algorithm>

namespace zento {

// A page has at least 1 row and the window at least one page. max_rows_ is computed from page_, so
// page_ must stay declared before it.
TLog_Row_Window::TLog_Row_Window(Reader older, Reader newer, int page, int max_rows)
    : older_(std::move(older)), newer_(std::move(newer)), page_(std::max(1, page)),
      max_rows_(std::max(page_, max_rows)) {}

void TLog_Row_Window::Clear() {
  rows_.clear();
  at_newest_ = at_oldest_ = true;
  max_seen_ = 0;
}

void TLog_Row_Window::Note_Seen(const QList<TLog_Row>& rows) {
  for (const TLog_Row& row : rows) max_seen_ = std::max(max_seen_, row.AA);
}

void TLog_Row_Window::Open() {
  Clear();
  rows_ = older_ ? older_(0, page_) : QList<TLog_Row>{};
  Note_Seen(rows_);
  at_newest_ = true;
  // A page shorter than asked for means that nothing lies beyond it.
  at_oldest_ = rows_.size() < page_;
}

void TLog_Row_Window::Jump_Oldest() {
  QList<TLog_Row> oldest = newer_ ? newer_(0, page_) : QList<TLog_Row>{};
  std::reverse(oldest.begin(), oldest.end());
  Note_Seen(oldest);
  rows_ = std::move(oldest);
  at_oldest_ = true;
  at_newest_ = rows_.size() < page_;
}

int TLog_Row_Window::Extend_Older() {
  if (at_oldest_ || rows_.isEmpty() || !older_) return 0;
  const QList<TLog_Row> page = older_(rows_.last().AA, page_);
  Note_Seen(page);
  if (page.size() < page_) at_oldest_ = true;
  rows_ += page;
  const qsizetype over = rows_.size() - max_rows_;
  // Trimming the newest rows reopens that end, so Extend_Newer can read them again.
  if (over > 0) {
    rows_.remove(0, over);
    at_newest_ = false;
  }
  return static_cast<int>(page.size());
}

int TLog_Row_Window::Extend_Newer() {
  if (at_newest_ || rows_.isEmpty() || !newer_) return 0;
  QList<TLog_Row> page = newer_(rows_.first().AA, page_);
  Note_Seen(page);
  if (page.size() < page_) at_newest_ = true;
  // The reader gives oldest first, so the page is turned round before it goes in front.
  std::reverse(page.begin(), page.end());
  rows_ = page + rows_;
  const qsizetype over = rows_.size() - max_rows_;
  if (over > 0) {
    rows_.remove(rows_.size() - over, over);
    at_oldest_ = false;
  }
  return static_cast<int>(page.size());
}

}  // namespace zento
