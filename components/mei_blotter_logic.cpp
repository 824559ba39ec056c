/*
 * Computes the panel's picture as a list of coloured lines and rectangles, which a separate
 * function then paints in list order. Later strokes cover earlier ones: the face comes first, then
 * the outline, the left, right, top and bottom sides, and the corner ornaments last. Coordinates
 * are given with exclusive ends, and TStrokes turns them into the inclusive pixels Qt draws. The
 * press test needs no strokes, just the size and flags.
 */
#include "components/mei_blotter_logic.h"

#include <QPainter>

namespace zento {

namespace {

const QColor Black(0, 0, 0);
const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor Yellow(0xFF, 0xFF, 0);
const QColor Olive(0x80, 0x80, 0);

int Sign(int v) { return (v > 0) - (v < 0); }

class TStrokes {
 public:
  explicit TStrokes(std::vector<TBlotterStroke>& out) : out_(out) {}

  // A pen line from a towards b, b itself not drawn (as the window system draws lines).
  void Line(const QColor& c, QPoint a, QPoint b) {
    if (a == b) return;
    // Steps back one pixel on each axis that moves: (0,0) to (16,0) ends at (15,0), and (1,15) to
    // (5,11) at (4,12).
    const QPoint last(b.x() - Sign(b.x() - a.x()), b.y() - Sign(b.y() - a.y()));
    out_.push_back({TBlotterStroke::Line, c, a, last, {}});
  }
  // Filled rectangle of the window system's (left, top, right, bottom), right and bottom out.
  void Fill(const QColor& c, int l, int t, int r, int b) {
    // QRect takes inclusive corners, hence the - 1; an empty or reversed rectangle adds no stroke.
    if (r > l && b > t) out_.push_back({TBlotterStroke::Fill, c, {}, {}, QRect(QPoint(l, t), QPoint(r - 1, b - 1))});
  }

 private:
  std::vector<TBlotterStroke>& out_;
};

// A corner ornament drawn for the top-left corner, then mirrored into its corner.
void Corner(std::vector<TBlotterStroke>& out, const QSize& size, bool dont_rect, bool mirror_x, bool mirror_y) {
  std::vector<TBlotterStroke> corner;
  TStrokes s(corner);
  // Without the outline the ornament must bring its own piece of the outer edge.
  if (dont_rect) {
    s.Line(Black, {0, 0}, {16, 0});
    s.Line(Black, {0, 0}, {0, 16});
  }
  s.Line(Yellow, {1, 1}, {15, 1});
  s.Line(Yellow, {1, 1}, {1, 15});
  s.Fill(Olive, 2, 2, 12, 5);
  s.Fill(Olive, 2, 2, 5, 12);
  s.Line(Black, {5, 5}, {5, 12});
  s.Line(Black, {5, 5}, {12, 5});
  s.Line(Black, {1, 15}, {5, 11});
  s.Line(Black, {15, 1}, {11, 5});
  auto px = [&](QPoint p) {
    // With a width of 100, column 0 goes to 99 and 15 to 84. Line ends are already inclusive here,
    // so the mirrored pixels match exactly.
    return QPoint(mirror_x ? size.width() - 1 - p.x() : p.x(), mirror_y ? size.height() - 1 - p.y() : p.y());
  };
  for (TBlotterStroke& st : corner) {
    if (st.kind == TBlotterStroke::Line) {
      st.from = px(st.from);
      st.to = px(st.to);
    } else {
      st.rect = QRect(px(st.rect.topLeft()), px(st.rect.bottomRight())).normalized();
    }
    out.push_back(st);
  }
}

}  // namespace

bool Blotter_Side_Assignment_Takes(const Tblotter_inner_line_type& current, const Tblotter_inner_line_type& next) {
  return current.Visible != next.Visible || current.From_begin != next.From_begin || current.To_end != next.To_end;
}

std::vector<TBlotterStroke> Blotter_Strokes(const QSize& size, const QColor& face, const TBlotterLook& look) {
  std::vector<TBlotterStroke> out;
  TStrokes s(out);
  const int W = size.width(), H = size.height();
  const QColor side_rb = look.SilverRightBottom ? Silver : Black;

  s.Fill(face, 0, 0, W, H);
  if (!look.DontRect) {
    s.Line(Black, {0, 0}, {W, 0});
    s.Line(Black, {0, H - 1}, {W, H - 1});
    s.Line(Black, {0, 0}, {0, H});
    s.Line(Black, {W - 1, 0}, {W - 1, H});
  }

  const Tblotter_inner_line_type& L = look.InnerLeft;
  if (L.Visible) {
    if (look.DontRect) s.Line(Black, {0, 0}, {0, H});
    s.Line(Silver, {1, look.DontRect ? 0 : 1}, {1, look.DontRect ? H : H - 1});
    // For H = 100 the inner line covers rows 6 to 93, or the full height with From_begin and
    // To_end both set.
    s.Line(Black, {5, L.From_begin ? 0 : 6}, {5, L.To_end ? H : H - 6});
  }

  const Tblotter_inner_line_type& R = look.InnerRight;
  const Tblotter_inner_line_type& B = look.InnerBottom;
  if (R.Visible) {
    const int start = R.From_begin ? 0 : 6;
    if (!R.Semi) {
      // With To_end set but a bottom line that stops short, the exclusive end H - 5 makes the last
      // row H - 6, where the bottom inner line lies.
      const int end = !R.To_end ? H - 6 : (B.To_end ? H : H - 5);
      s.Line(side_rb, {W - 6, start}, {W - 6, end});
      s.Line(Black, {W - 1, 0}, {W - 1, H});
    } else if (R.Semi_look_end) {
      s.Line(side_rb, {W - 6, R.Semi_Z}, {W - 6, R.To_end && B.To_end ? H : H - 6});
      s.Line(side_rb, {W - 6, R.Semi_Z}, {W, R.Semi_Z});
      s.Line(Black, {W - 1, R.Semi_Z + 5}, {W - 1, R.To_end ? H : H - 6});
    } else {
      // Semi_Z counts from the bottom here, but from the top in the branch above. For H = 100 and
      // Semi_Z = 30 the inner line ends at row 69 and the cross stroke lies on row 70.
      s.Line(Black, {W - 6, start}, {W - 6, H - R.Semi_Z});
      s.Line(Black, {W - 6, H - R.Semi_Z}, {W, H - R.Semi_Z});
      s.Line(Black, {W - 1, start}, {W - 1, H - R.Semi_Z - 5});
    }
  }

  const Tblotter_inner_line_type& T = look.InnerTop;
  if (T.Visible) {
    if (look.DontRect) s.Line(Black, {0, 0}, {W, 0});
    s.Line(Silver, {1, 1}, {W - 1, 1});
    s.Line(Black, {T.From_begin ? 0 : 5, 5}, {T.To_end ? W : W - 5, 5});
  }

  if (B.Visible) {
    const int start = B.From_begin ? 0 : 5;
    if (!B.Semi) {
      // With a visible right side the last column is W - 2, so the line does not paint over the
      // black right edge.
      const int end = !B.To_end ? W - 5 : (R.Visible ? W - 1 : W);
      s.Line(side_rb, {start, H - 6}, {end, H - 6});
      s.Line(Black, {0, H - 1}, {R.Visible ? W - 1 : W, H - 1});
    } else if (B.Semi_look_end) {
      s.Line(side_rb, {B.Semi_Z, H - 6}, {B.To_end ? W : W - 5, H - 6});
      s.Line(side_rb, {B.Semi_Z, H - 6}, {B.Semi_Z, H});
      s.Line(Black, {B.Semi_Z + 5, H - 1}, {W - 1, H - 1});
    } else {
      // Semi_Z counts from the left in both half forms. For 30 the inner line ends at column 34,
      // the cross stroke stands at 35 and the outer edge ends at 30.
      s.Line(Black, {start, H - 6}, {B.Semi_Z + 5, H - 6});
      s.Line(Black, {B.Semi_Z + 5, H - 6}, {B.Semi_Z + 5, H});
      s.Line(Black, {start, H - 1}, {B.Semi_Z + 1, H - 1});
    }
  }

  if (look.CornerUpLeft) Corner(out, size, look.DontRect, false, false);
  if (look.CornerBotLeft) Corner(out, size, look.DontRect, false, true);
  if (look.CornerUpRight) Corner(out, size, look.DontRect, true, false);
  if (look.CornerBotRight) Corner(out, size, look.DontRect, true, true);
  return out;
}

void Paint_Blotter_Strokes(QPainter& painter, const std::vector<TBlotterStroke>& strokes) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const TBlotterStroke& st : strokes) {
    if (st.kind == TBlotterStroke::Fill) {
      painter.fillRect(st.rect, st.colour);
    } else {
      // Width 0 is Qt's cosmetic pen, one pixel wide under any scaling.
      painter.setPen(QPen(st.colour, 0));
      if (st.from == st.to)
        painter.drawPoint(st.from);
      else
        painter.drawLine(st.from, st.to);
    }
  }
  painter.restore();
}

TPanelPress Blotter_Press(bool p_transparent, bool as_caption, bool as_form_caption, const QSize& size,
                          const QPoint& p) {
  if (p_transparent) return TPanelPress::Transparent;
  const int W = size.width(), H = size.height();
  // The band takes 0 to 6 at the left and top; for W = 200 it also takes x from 194 to 200.
  const bool in_band = (p.x() >= 0 && p.x() <= 6) || (p.x() >= W - 6 && p.x() <= W) || (p.y() >= 0 && p.y() <= 6) ||
                       (p.y() >= H - 6 && p.y() <= H);
  if (!in_band) return TPanelPress::Own;
  // Moving the panel wins when both caption flags are set.
  if (as_caption) return TPanelPress::MovePanel;
  if (as_form_caption) return TPanelPress::MoveForm;
  return TPanelPress::Own;
}

}  // namespace zento
