#pragma once
// TTextListBox: a plain list of text lines the windows add, clear and select by index.

#include <QListWidget>

namespace zento {

class TTextListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit TTextListBox(QWidget* parent = nullptr);

  // Answers the new line's index.
  int Add_Line(const QString& line);
  void Clear_Lines() { clear(); }
  int Count() const { return count(); }
  QString Line(int index) const;
  // -1 when no line is selected.
  int ItemIndex() const { return currentRow(); }
  // An index outside the lines selects none.
  void SetItemIndex(int index);
};

}  // namespace zento
