#pragma once
// The records a data grid has selected (its multi-selection): their bookmarks, kept
// sorted, found by a binary search with a cache of the last answer, and deleted as one
// batch; and the Shift selection that grows and shrinks from an anchor record as the
// current record moves.

#include <QString>

#include <functional>
#include <vector>

#include "components/data_source_logic.h"

namespace zento {

class TMyBookmarkList {
 public:
  // repaint(true): everything; repaint(false): the current row.
  TMyBookmarkList(TDataLink& link, std::function<void(bool whole)> repaint)
      : link_(link), repaint_(std::move(repaint)) {}
  TMyBookmarkList(const TMyBookmarkList&) = delete;
  TMyBookmarkList& operator=(const TMyBookmarkList&) = delete;

  // Empties the list and repaints.
  void Clear();
  int Count() const { return static_cast<int>(items_.size()); }
  const TBookmark& Items(int index) const { return items_[static_cast<size_t>(index)]; }
  // Whether the current record is in the list; false (and Last_Error) for a closed
  // dataset, where there is no current record to ask about.
  bool CurrentRowSelected();
  // Puts the current record in or takes it out, and repaints its row; false (and
  // Last_Error) for a closed dataset.
  bool SetCurrentRowSelected(bool selected);
  // Whether the record of a bookmark is in the list (and at which index, or where it
  // would go).
  bool Find(const TBookmark& bookmark, int& index);
  bool Contains(const TBookmark& bookmark) {
    int index = 0;
    return Find(bookmark, index);
  }
  // Deletes every listed record, from the last to the first, with the dataset's controls
  // held; stops at the first record that cannot be deleted (false, Last_Error holds the
  // dataset's reason and the records not deleted stay listed). Records that are gone
  // already are dropped from the list.
  bool Delete();
  // The link became active or inactive: the list starts empty.
  void LinkActive(bool active);

  const QString& Last_Error() const { return last_error_; }

 private:
  TDataSet* Open_Data_Set();
  TBookmark Current_Bookmark();
  void Forget_Cache() { cache_valid_ = false; }

  TDataLink& link_;
  std::function<void(bool)> repaint_;
  std::vector<TBookmark> items_;
  bool link_active_ = false;
  // The last search: its bookmark, index and answer.
  bool cache_valid_ = false;
  TBookmark cache_bookmark_;
  int cache_index_ = 0;
  bool cache_found_ = false;
  QString last_error_;
};

// The Shift selection: the first step from a record anchors it and selects it; every
// step selects the record it arrives at, except a step back towards the anchor, which
// unselects the record it leaves. A step without Shift ends the Shift selection; whether
// it empties the list too is the grid's choice.
class TShiftSelection {
 public:
  bool Selecting() const { return selecting_; }
  const TBookmark& Anchor() const { return anchor_; }
  // Ends the Shift selection (the list stays as it is).
  void End() {
    selecting_ = false;
    anchor_.clear();
  }
  // Before a move by `direction` (+1 or -1): answers whether the record moved to is to be
  // selected after the move (Finish_Step). Not extending ends the Shift selection.
  bool Prepare_Step(TDataSet& data_set, TMyBookmarkList& list, int direction, bool extend);
  void Finish_Step(TMyBookmarkList& list, bool select_arrival, bool moved);

 private:
  bool selecting_ = false;
  TBookmark anchor_;
};

}  // namespace zento
