/*
 * Computes popup rectangles, grey pixels, mask regions and the colour-depth text from plain
 * values, without touching a widget. Form_Rect_At_Rect picks a position by mode and then corrects
 * it against the work area. Both grey routines read the same weight tables, which are built on
 * first use.
 */
#include "components/window_helpers_logic.h"

#include <QList>

#include <algorithm>
#include <array>
#include <vector>

#include "core/routines/numbers.h"

namespace zento {

namespace {

// QRect::right() is one less than left + width, so these give the exclusive edges instead: left 10
// and width 100 give 110, not 109.
int Right(const QRect& r) { return r.left() + r.width(); }
int Bottom(const QRect& r) { return r.top() + r.height(); }

// x moved left or right so that a popup of width w stays inside the work area.
int Keep_Inside_Horz(const QRect& work, int x, int w) {
  // With a work area from 0 to 1920, x 1800 and width 200 give 1719. The left edge is checked
  // last, so a popup wider than the area starts inside it and overhangs on the right.
  if (x + w > Right(work)) x = Right(work) - w - 1;
  if (x < work.left()) x = work.left() + 1;
  return x;
}

int Keep_Inside_Vert(const QRect& work, int y, int h) {
  if (y + h > Bottom(work)) y = Bottom(work) - h - 1;
  if (y < work.top()) y = work.top() + 1;
  return y;
}

}  // namespace

QRect Form_Rect_At_Rect(const QRect& work, const QRect& rect, QSize size, int alignment, int mode, int border) {
  int w = size.width();
  int h = size.height();
  // p1 lies just below the rectangle, at its left or, for alignment 2, where the popup's right
  // edge meets the rectangle's. p2 is the upper right corner, one pixel higher.
  const QPoint p1(alignment == 2 ? Right(rect) - w : rect.left(), Bottom(rect) + 1);
  const QPoint p2(Right(rect), rect.top() - 1);
  int x = p1.x();
  int y = p1.y();
  auto as_high = [&] {
    // Spans one pixel beyond the rectangle at both ends: top 100 and height 30 give y 99 and
    // height 32, cut at the bottom of the work area.
    h = p1.y() - p2.y();
    y = p2.y();
    if (y + h > Bottom(work)) {
      h = Bottom(work) - y;
      if (y + h > Bottom(work)) y = Bottom(work) - h;
    }
  };
  switch (mode) {
    case pmDropDown:
      y = p1.y() + border;
      // With a work area ending at 1040, a rectangle at 1000 of height 20 and a popup 200 high,
      // 1021 + 200 is too low, so y becomes 999 - 200 = 799.
      if (y + h > Bottom(work)) y = p2.y() - h;
      if (y >= work.top()) {
        if (x + w > Right(work)) x = alignment == 1 ? Right(work) - w - 1 : p2.x() - w;
      } else {
        // Neither below nor above has room, so the popup starts at the top of the work area,
        // beside the rectangle rather than over it.
        y = work.top() + 1;
        x = p2.x();
        if (x + w > Right(work)) x = Right(work) - w - 1;
      }
      x = Keep_Inside_Horz(work, x, w);
      break;
    case pmCentred:
      // For alignment 2 the term in brackets is 0, so x stays right-aligned instead of centred.
      x = Keep_Inside_Horz(work, p1.x() + (p2.x() - p1.x() - w) / 2, w);
      y = Keep_Inside_Vert(work, p2.y() + (p1.y() - p2.y() - h) / 2, h);
      break;
    case pmAsWide:
      w = std::min(Right(work), p2.x()) - x;
      as_high();
      break;
    case pmRightOfTop:
      x = p2.x();
      y = p2.y();
      if (y + h > Bottom(work)) y = p2.y() - h;
      if (y < work.top()) {
        y = work.top() + 1;
        x = p2.x();
        if (x + w > Right(work)) x = Right(work) - w - 1;
      } else if (x + w > Right(work)) {
        x = alignment == 1 ? p2.x() - w : Right(work) - w - 1;
      }
      x = Keep_Inside_Horz(work, x, w);
      break;
    case pmAsHigh:
      x = Keep_Inside_Horz(work, x, w);
      as_high();
      break;
    default:
      break;
  }
  return {x, y, w, h};
}

namespace {

// The three weight tables, made once.
struct Gray_Tables {
  std::array<int, 256> red{}, green{}, blue{};
  Gray_Tables() {
    for (int i = 0; i < 256; ++i) {
      // Each product loses its fraction before the sum: red 200, green 100, blue 50 give 71 + 40 +
      // 11 = 122, and white gives 253, so a sum fits in a byte.
      blue[i] = Float_Int_Part(0.2392 * i);
      green[i] = Float_Int_Part(0.402 * i);
      red[i] = Float_Int_Part(0.3588 * i);
    }
  }
};

const Gray_Tables& Tables() {
  static const Gray_Tables tables;
  return tables;
}

}  // namespace

int Gray_Value(int red, int green, int blue) {
  const Gray_Tables& t = Tables();
  return t.blue[blue & 0xFF] + t.green[green & 0xFF] + t.red[red & 0xFF];
}

QImage Bitmap_To_Gray(const QImage& image) {
  QImage out = image.convertToFormat(QImage::Format_RGB888);
  for (int y = 0; y < out.height(); ++y) {
    uchar* p = out.scanLine(y);
    for (int x = 0; x < out.width(); ++x, p += 3) {
      const auto g = static_cast<uchar>(Gray_Value(p[0], p[1], p[2]));
      p[0] = p[1] = p[2] = g;
    }
  }
  return out;
}

QRegion Bitmap_To_Region(const QImage& image, QRgb colour, QRgb tolerance) {
  if (image.isNull()) return {};
  const QImage argb = image.convertToFormat(QImage::Format_RGB32);
  // The tolerance reaches upwards only: colour 250 with tolerance 10 accepts 250 to 255, and 249
  // is outside.
  auto range = [](int c, int t) { return std::pair{c, std::min(255, c + t)}; };
  const auto [r0, r1] = range(qRed(colour), qRed(tolerance));
  const auto [g0, g1] = range(qGreen(colour), qGreen(tolerance));
  const auto [b0, b1] = range(qBlue(colour), qBlue(tolerance));
  auto outside = [&](QRgb px) {
    const int r = qRed(px), g = qGreen(px), b = qBlue(px);
    return r < r0 || r > r1 || g < g0 || g > g1 || b < b0 || b > b1;
  };
  QRegion region;
  std::vector<QRect> batch;
  batch.reserve(100);
  auto flush = [&] {
    if (batch.empty()) return;
    QRegion part;
    // setRects needs rectangles sorted by row, then column, that neither overlap nor touch
    // sideways. The scan order and the full-length runs ensure that.
    part.setRects(batch.data(), static_cast<int>(batch.size()));
    region |= part;
    batch.clear();
  };
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    int x = 0;
    while (x < argb.width()) {
      if (!outside(line[x])) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < argb.width() && outside(line[x])) ++x;
      if (batch.size() == batch.capacity()) batch.reserve(batch.capacity() + 100);
      batch.emplace_back(start, y, x - start, 1);
      if (static_cast<int>(batch.size()) == Region_Batch) flush();
    }
  }
  // Adds the last batch, which is usually smaller than Region_Batch.
  flush();
  return region;
}

std::optional<QString> Screen_Colors_Message(int depth) {
  if (depth > 8) return std::nullopt;
  // Depths 4 and 8 name their exact colour count; any other depth that gets here, such as 1, is
  // reported as fewer than 256.
  const QString count = depth == 4   ? QStringLiteral("16")
                        : depth == 8 ? QStringLiteral("256")
                                     : QStringLiteral("λιγότερα από 256");
  return QStringLiteral("Ο προσαρμογέας οθόνης πρέπει να ρυθμιστεί έτσι ώστε να υποστηρίζει περισσότερα από 256 "
                        "χρώματα.\rΣτον υπολογιστή σας έχετε ") +
         count + QStringLiteral(" χρώματα !\rΤο πρόγραμμα δεν μπορεί να λειτουργήσει.");
}

}  // namespace zento
