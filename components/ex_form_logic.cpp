/*
 * Holds the geometry behind the popup windows, free of any widget: where a proposed frame lands
 * near the work area's edges, and whether a press hits free client area.
 */
#include "components/ex_form_logic.h"

#include "components/hit_test_logic.h"

namespace zento {

QRect Snap_To_Work_Area(const QRect& proposed, const QRect& work_area, int stick_at, bool& snapped) {
  // Right and bottom are the first pixel outside, as the window system counts them.
  const int left = work_area.x(), top = work_area.y();
  const int right = work_area.x() + work_area.width(), bottom = work_area.y() + work_area.height();
  int x = proposed.x(), y = proposed.y();
  const int cx = proposed.width(), cy = proposed.height();
  // There is no outer limit, so a frame beyond the edge is pulled back too: with left 0 and
  // stick_at 5, both 4 and -50 become 0.
  if (x <= left + stick_at) {
    x = left;
    snapped = true;
  }
  // With right 1920, stick_at 5 and width 300, x 1617 ends at 1917, past 1915, and becomes 1620.
  if (x + cx >= right - stick_at) {
    x = right - cx;
    snapped = true;
  }
  if (y <= top + stick_at) {
    y = top;
    snapped = true;
  }
  if (y + cy >= bottom - stick_at) {
    y = bottom - cy;
    snapped = true;
  }
  if (snapped) {
    if (x < left) x = left;
    if (x + cx > right) x = right - cx;
    if (y < top) y = top;
    if (y + cy > bottom) y = bottom - cy;
  }
  return {x, y, cx, cy};
}

bool Borderless_Form_Drags(const std::vector<TFormChildAt>& children, const QPoint& p) {
  for (const TFormChildAt& child : children) {
    if (!child.visible || child.drags_through) continue;
    // The subtraction moves the point into the child's own coordinates.
    if (Contains_With_Edges(child.geometry.size(), p - child.geometry.topLeft())) return false;
  }
  return true;
}

}  // namespace zento
