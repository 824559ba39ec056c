#pragma once
// TMyComboBox: a drop-down list whose single items can be disabled. A disabled item stays
// in the list, is drawn struck out and cannot be picked with the mouse; the arrow keys
// still reach it (it stays enabled for Qt, so the keyboard moves onto it), and a double
// click in the list does nothing beyond the click.

#include <QComboBox>
#include <QStyle>

#include <functional>

class QPainter;

namespace zento {

class TMyComboBox;
// A form's own item painting: the painter's font is already struck out for a disabled item.
using TDrawItemEvent =
    std::function<void(TMyComboBox* sender, int index, QPainter& canvas, const QRect& rect, QStyle::State state)>;

class TMyComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TMyComboBox(QWidget* parent = nullptr);

  bool GetItemEnabled(int index) const;
  void SetItemEnabled(int index, bool enabled);
  int ItemHeight() const { return 17; }

  TDrawItemEvent OnDrawItem;

  // The item of the list under a point of its viewport; -1 for none.
  int List_Item_At(QPoint viewport_point) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zento
