/*
 * Pure geometry for the shadowed label: its functions take plain values and return new rectangles
 * or offsets, so painting and self-sizing can share the same margin arithmetic.
 */
#include "components/rx_label_logic.h"

namespace zento {

QRect Label_Text_Rect(QRect client, int left_margin, int right_margin) {
  return client.adjusted(left_margin + 1, 0, -(right_margin + 1), 0);
}

QRect Label_Layout_Rect(QRect rect, int text_height, TTextLayout layout) {
  // In a rectangle 20 high a text 14 high leaves 6, so it moves down by 3 when centred and by 6 at
  // the bottom. A text that is too tall gives a negative space and moves up.
  const int space = rect.height() - text_height;
  if (layout == tlCenter) rect.translate(0, space / 2);
  if (layout == tlBottom) rect.translate(0, space);
  return rect;
}

QPoint Shadow_Offset(TShadowPosition position, int size) {
  switch (position) {
    case spLeftTop: return {-size, -size};
    case spLeftBottom: return {-size, size};
    case spRightBottom: return {size, size};
    case spRightTop: return {size, -size};
  }
  return {};
}

TLabel_Shadow Label_Shadow(bool enabled, int size, TShadowPosition position) {
  if (!enabled && size == 0) return {1, spRightBottom};
  return {size, position};
}

QRect Label_Auto_Size(QRect geometry, QSize text, int left_margin, int right_margin, bool right_aligned) {
  const int width = text.width() + left_margin + right_margin + 2;
  QRect sized(geometry.topLeft(), QSize(width, text.height()));
  if (right_aligned) sized.moveRight(geometry.right());
  return sized;
}

}  // namespace zento
