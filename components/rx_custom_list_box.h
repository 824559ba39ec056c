#pragma once
// The owner-drawn list box of the forms: a list widget with a fixed item height, grey
// selection while unfocused, the base of the check list.

#include <QListWidget>

#include "components/loading_state.h"

namespace zento {

class TRxCustomListBox : public QListWidget, public TLoadingState {
  Q_OBJECT
 public:
  explicit TRxCustomListBox(QWidget* parent = nullptr);
  ~TRxCustomListBox() override;

  int ItemHeight() const { return item_height_; }
  void SetItemHeight(int height);
  // Selected items are drawn grey while the list has no focus.
  bool GraySelection() const { return gray_selection_; }
  void SetGraySelection(bool on);
  bool MultiSelect() const { return selectionMode() != QAbstractItemView::SingleSelection; }
  void SetMultiSelect(bool on);
  bool Sorted() const { return isSortingEnabled(); }
  void SetSorted(bool on);

 private:
  void Apply_Selection_Colours();

  int item_height_ = 16;
  bool gray_selection_ = false;
};

}  // namespace zento
