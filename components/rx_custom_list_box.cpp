/*
 * Sets up a single-selection list and keeps its row height, selection colours, selection mode and
 * sorting adjustable at run time.
 */
#include "components/rx_custom_list_box.h"

#include <QApplication>

namespace zento {

TRxCustomListBox::TRxCustomListBox(QWidget* parent) : QListWidget(parent) {
  resize(121, 97);
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::Box);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

// The mark is set before QListWidget's own destructor takes the items down.
TRxCustomListBox::~TRxCustomListBox() { Begin_Destroying(); }

void TRxCustomListBox::SetItemHeight(int height) {
  // Heights below 1 become 1. The item delegate may read this height for its size hint, so the
  // items are laid out again.
  item_height_ = std::max(height, 1);
  doItemsLayout();
}

void TRxCustomListBox::SetGraySelection(bool on) {
  gray_selection_ = on;
  Apply_Selection_Colours();
}

void TRxCustomListBox::Apply_Selection_Colours() {
  QPalette colours = palette();
  // Colours come from the application's palette, not the list's own, so switching grey off brings
  // back the normal highlight instead of the grey set earlier.
  const QPalette plain = QApplication::palette(this);
  colours.setColor(QPalette::Inactive, QPalette::Highlight,
                   gray_selection_ ? plain.color(QPalette::Active, QPalette::Mid)
                                   : plain.color(QPalette::Active, QPalette::Highlight));
  setPalette(colours);
}

void TRxCustomListBox::SetMultiSelect(bool on) {
  setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TRxCustomListBox::SetSorted(bool on) {
  setSortingEnabled(on);
  if (on) sortItems();
}

}  // namespace zento
