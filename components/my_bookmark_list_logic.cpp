/*
 * Keeps the bookmarks of the selected records in the dataset's own order and extends that
 * selection with the keyboard. Find is a binary search, so each insertion must go to the index it
 * returns. It remembers its last answer, and whatever changes the items must call Forget_Cache.
 * TShiftSelection works through the list around each cursor move: Prepare_Step before it,
 * Finish_Step after it.
 */
#include "components/my_bookmark_list_logic.h"

#include <algorithm>

namespace zento {

TDataSet* TMyBookmarkList::Open_Data_Set() {
  TDataSet* data_set = link_.DataSet();
  if (!data_set || !data_set->Active()) {
    last_error_ = TDataSet::Closed_Data_Set_Text();
    return nullptr;
  }
  return data_set;
}

TBookmark TMyBookmarkList::Current_Bookmark() {
  TDataSet* data_set = Open_Data_Set();
  return data_set ? data_set->GetBookmark() : TBookmark();
}

void TMyBookmarkList::Clear() {
  if (items_.empty()) return;
  items_.clear();
  Forget_Cache();
  if (repaint_) repaint_(true);
}

// When the bookmark is missing, index is the place where it would be inserted: looking for C in B,
// D gives 1 and false.
bool TMyBookmarkList::Find(const TBookmark& bookmark, int& index) {
  if (cache_valid_ && cache_bookmark_ == bookmark) {
    index = cache_index_;
    return cache_found_;
  }
  const TDataSet* data_set = link_.DataSet();
  auto less = [data_set](const TBookmark& a, const TBookmark& b) {
    return data_set ? data_set->CompareBookmarks(a, b) < 0 : a < b;
  };
  const auto at = std::lower_bound(items_.begin(), items_.end(), bookmark, less);
  index = static_cast<int>(at - items_.begin());
  const bool found = at != items_.end() && !less(bookmark, *at);
  cache_valid_ = true;
  cache_bookmark_ = bookmark;
  cache_index_ = index;
  cache_found_ = found;
  return found;
}

bool TMyBookmarkList::CurrentRowSelected() {
  if (!Open_Data_Set()) return false;
  const TBookmark current = Current_Bookmark();
  int index = 0;
  return !current.isEmpty() && Find(current, index);
}

bool TMyBookmarkList::SetCurrentRowSelected(bool selected) {
  if (!Open_Data_Set()) return false;
  const TBookmark current = Current_Bookmark();
  if (current.isEmpty()) return true;  // an empty dataset: no record to select
  int index = 0;
  const bool found = Find(current, index);
  if (found == selected) return true;
  if (selected) items_.insert(items_.begin() + index, current);
  else items_.erase(items_.begin() + index);
  Forget_Cache();
  if (repaint_) repaint_(false);
  return true;
}

// Works from the back and drops a bookmark only after its record is gone. On a failure the failed
// record and those not yet reached stay selected.
bool TMyBookmarkList::Delete() {
  TDataSet* data_set = Open_Data_Set();
  if (!data_set) return false;
  bool ok = true;
  data_set->DisableControls();
  while (!items_.empty()) {
    const TBookmark bookmark = items_.back();
    if (data_set->Record_Index_Of(bookmark) < 0) {  // deleted elsewhere meanwhile
      items_.pop_back();
      continue;
    }
    if (!data_set->GotoBookmark(bookmark) || !data_set->Delete()) {
      last_error_ = data_set->Last_Error_Text();
      ok = false;
      // Leaves the loop instead of returning, so that EnableControls still balances
      // DisableControls and the repaint takes place.
      break;
    }
    items_.pop_back();
  }
  Forget_Cache();
  data_set->EnableControls();
  if (repaint_) repaint_(true);
  return ok;
}

void TMyBookmarkList::LinkActive(bool active) {
  link_active_ = active;
  items_.clear();
  Forget_Cache();
}

// Returns whether the record arrived at should be selected. With the anchor at 5 and the cursor at
// 7, a step of -1 gives 1 - 1 = 0, so 7 is deselected and the result is false. A step of +1 gives
// 2, so the result is true and 8 is to be selected.
bool TShiftSelection::Prepare_Step(TDataSet& data_set, TMyBookmarkList& list, int direction, bool extend) {
  if (!extend || !data_set.Active()) {
    End();
    return false;
  }
  // The first extended step fixes the anchor and selects it before the cursor leaves it.
  if (!selecting_) {
    anchor_ = data_set.GetBookmark();
    list.SetCurrentRowSelected(true);
    selecting_ = true;
  }
  // The places of the current record and of the anchor among the records.
  const int current = data_set.Record_Index();
  const int anchor = data_set.Record_Index_Of(anchor_);
  const int order = current < anchor ? -1 : current > anchor ? 1 : 0;
  if (order + direction == 0) {
    list.SetCurrentRowSelected(false);  // back towards the anchor: the record left goes
    return false;
  }
  return true;
}

void TShiftSelection::Finish_Step(TMyBookmarkList& list, bool select_arrival, bool moved) {
  // Without a move, as at the last record, the selection stays as it was.
  if (select_arrival && moved) list.SetCurrentRowSelected(true);
}

}  // namespace zento
