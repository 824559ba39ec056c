#pragma once
// What the shadowed label decides without widgets: its text rectangle, where its shadow
// falls, the shadow a disabled label draws, and its size and place when it sizes itself.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zento {

enum TShadowPosition { spLeftTop = 0, spLeftBottom = 1, spRightBottom = 2, spRightTop = 3 };
enum TTextLayout { tlTop, tlCenter, tlBottom };

// The client area without the margins, one pixel narrower on each side.
QRect Label_Text_Rect(QRect client, int left_margin, int right_margin);
// The text moved down within rect by half of (tlCenter) or all of (tlBottom) the space
// below a text of that height.
QRect Label_Layout_Rect(QRect rect, int text_height, TTextLayout layout);
// Where the shadow is drawn relative to the text.
QPoint Shadow_Offset(TShadowPosition position, int size);

struct TLabel_Shadow {
  int size;
  TShadowPosition position;
};
// The shadow drawn: a disabled label without one still shows one pixel down and right.
TLabel_Shadow Label_Shadow(bool enabled, int size, TShadowPosition position);

// The geometry a self-sizing label takes for a text of that size: text width plus both
// margins plus 2 wide, the text's height high; with right alignment its right edge stays.
QRect Label_Auto_Size(QRect geometry, QSize text, int left_margin, int right_margin, bool right_aligned);

}  // namespace zento
