/*
 * Keeps text lines in a QListWidget and addresses them by row; reading a row that does not exist
 * gives an empty string instead of failing.
 */
#include "components/text_list_box.h"

namespace zento {

TTextListBox::TTextListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
}

int TTextListBox::Add_Line(const QString& line) {
  addItem(line);
  // Lines are appended, so the new one is last.
  return count() - 1;
}

QString TTextListBox::Line(int index) const {
  const QListWidgetItem* line = item(index);
  return line ? line->text() : QString();
}

void TTextListBox::SetItemIndex(int index) {
  if (index < 0 || index >= count()) {
    setCurrentRow(-1);
    clearSelection();
    return;
  }
  setCurrentRow(index);
}

}  // namespace zento
