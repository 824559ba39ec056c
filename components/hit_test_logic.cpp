/*
 * Maps a hit code to the window edges a resize drags, and tests points against a rectangle at the
 * origin.
 */
#include "components/hit_test_logic.h"

namespace zento {

Qt::Edges Edges_Of_Hit_Code(int code) {
  switch (code) {
    case HTLEFT: return Qt::LeftEdge;
    case HTRIGHT: return Qt::RightEdge;
    case HTTOP: return Qt::TopEdge;
    case HTTOPLEFT: return Qt::TopEdge | Qt::LeftEdge;
    case HTTOPRIGHT: return Qt::TopEdge | Qt::RightEdge;
    case HTBOTTOM: return Qt::BottomEdge;
    case HTBOTTOMLEFT: return Qt::BottomEdge | Qt::LeftEdge;
    case HTBOTTOMRIGHT: return Qt::BottomEdge | Qt::RightEdge;
    default: return {};
  }
}

// A size of 10 by 5 holds (10, 5), a point QRect::contains would refuse.
bool Contains_With_Edges(const QSize& size, const QPoint& p) {
  return p.x() >= 0 && p.y() >= 0 && p.x() <= size.width() && p.y() <= size.height();
}

}  // namespace zento
