#pragma once
// The frame drawn around a control to mark it (a value the operator changed, or a field
// to look at): a rectangle on the control's parent, beneath the control, grown by the pen
// width on each side, that follows every move, resize and change of parent of the
// control. Mouse presses go through it.

#include <QPointer>
#include <QWidget>

#include "components/color_logic.h"

namespace zento {

// The frame's bounds for a control's bounds and a pen width: grown by the width on each
// side.
QRect Shape_Frame_Bounds(const QRect& control, int pen_width);

class TShapeFrame : public QWidget {
 public:
  explicit TShapeFrame(QWidget* control);

  // Shown while both are on: the frame is used (Shape1_Visible) and the control is marked;
  // or always (a list box's permanent frame). Never while the control is hidden.
  bool Shape1_Visible() const { return used_; }
  void SetShape1_Visible(bool value);
  bool Marked() const { return marked_; }
  void SetMarked(bool value);
  bool Always() const { return always_; }
  void SetAlways(bool value);

  TColor Shape1_PenColor() const { return pen_color_; }
  void SetShape1_PenColor(TColor value);
  int Shape1_PenWidth() const { return pen_width_; }
  void SetShape1_PenWidth(int value);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Follow_Control();
  void Update_Visibility();

  QPointer<QWidget> control_;
  bool used_ = false;
  bool marked_ = false;
  bool always_ = false;
  TColor pen_color_ = clBlack;
  int pen_width_ = 2;
};

}  // namespace zento
