/*
 * Keeps the look settings of a panel and hands them to the stroke functions when painting, and its
 * caption flags to the press function when a press is judged. Changes of the look ask for a
 * repaint; the caption flags affect only the answer to a press.
 */
#include "components/mei_blotter.h"

#include <QPainter>

namespace zento {

TmeiBlotter::TmeiBlotter(QWidget* parent) : TCustomPanel(parent) {
  // Created with the parent's colour.
  SetParentColorPercent(0);
}

Tblotter_inner_line_type& TmeiBlotter::Side_Ref(int index) {
  switch (index) {
    case 1: return look_.InnerTop;
    case 2: return look_.InnerBottom;
    case 3: return look_.InnerLeft;
    // An index other than 1, 2 or 3 means the right side.
    default: return look_.InnerRight;
  }
}

const Tblotter_inner_line_type& TmeiBlotter::Side(int index) const {
  // The const_cast lets both accessors share one switch; Side_Ref itself writes nothing.
  return const_cast<TmeiBlotter*>(this)->Side_Ref(index);
}

void TmeiBlotter::SetSide(int index, const Tblotter_inner_line_type& side) {
  Tblotter_inner_line_type& own = Side_Ref(index);
  if (!Blotter_Side_Assignment_Takes(own, side)) return;
  own = side;
  update();
}

void TmeiBlotter::SetSideField(int index, bool Tblotter_inner_line_type::*field, bool value) {
  Tblotter_inner_line_type& own = Side_Ref(index);
  if (own.*field == value) return;
  own.*field = value;
  update();
}

void TmeiBlotter::SetSemi_Z(int index, int z) {
  Tblotter_inner_line_type& own = Side_Ref(index);
  if (own.Semi_Z == z) return;
  own.Semi_Z = z;
  if (own.Semi) update();
}

void TmeiBlotter::SetCornerUpLeft(bool on) {
  look_.CornerUpLeft = on;
  update();
}
void TmeiBlotter::SetCornerBotLeft(bool on) {
  look_.CornerBotLeft = on;
  update();
}
void TmeiBlotter::SetCornerUpRight(bool on) {
  look_.CornerUpRight = on;
  update();
}
void TmeiBlotter::SetCornerBotRight(bool on) {
  look_.CornerBotRight = on;
  update();
}
void TmeiBlotter::SetDontRect(bool on) {
  look_.DontRect = on;
  update();
}

void TmeiBlotter::SetPTransparent(bool on) {
  p_transparent_ = on;
  // With this attribute Qt delivers no mouse events to the panel or its children.
  setAttribute(Qt::WA_TransparentForMouseEvents, on);
}

TPanelPress TmeiBlotter::Press_At(const QPoint& p) const {
  return Blotter_Press(p_transparent_, as_caption_, as_form_caption_, size(), p);
}

void TmeiBlotter::paintEvent(QPaintEvent*) {
  // Read at each paint, so a changed outer bevel needs no setter here to recolour the right and
  // bottom lines.
  look_.SilverRightBottom = BevelOuter() != bvNone;
  QPainter painter(this);
  Paint_Blotter_Strokes(painter, Blotter_Strokes(size(), To_QColor(Color()), look_));
}

}  // namespace zento
