#pragma once
// What the base form of the small popups decides without widgets: snapping to the edges
// of the work area, and whether a press on a borderless form drags it.

#include <QRect>

#include <vector>

namespace zento {

// The proposed window rectangle after snapping to a work area: an edge that comes within
// stick_at pixels of the work area's edge goes onto it and sets `snapped`; once snapped
// (the flag is never cleared) the window is kept inside the work area.
QRect Snap_To_Work_Area(const QRect& proposed, const QRect& work_area, int stick_at, bool& snapped);

// A control that a press on a borderless form passes over, so that the form is dragged
// there (an image, a label without a click handler, a panel that lets the mouse through).
class TFormDragThrough {
 public:
  virtual ~TFormDragThrough() = default;
  virtual bool Form_Drags_Through() const = 0;
};

struct TFormChildAt {
  QRect geometry;  // in the form's client coordinates
  bool visible = true;
  bool drags_through = false;
};

// Whether a left press at a point of a borderless form's client area drags the form: no
// visible child (in their order; edges count as inside) that does not pass the press over
// lies under the point.
bool Borderless_Form_Drags(const std::vector<TFormChildAt>& children, const QPoint& p);

}  // namespace zento
