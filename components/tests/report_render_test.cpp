// Painting prepared pages: a text stays inside its object however long it is, and its
// frame lines are drawn on the object's edges.

#include "components/report/report_layout_logic.h"
#include "components/report/report_render_logic.h"
#include "testkit/widgets/qt_app_fixture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace zento::test {
namespace {

class ReportRenderTest : public testkit::QtAppTest {};

// Whether any pixel of the picture inside `area` is not white.
bool Inked(const QImage& picture, const QRect& area) {
  // QRect::bottom() and right() are the last pixels inside the area, so both loops include them:
  // QRect(20, 30, 1, 20) tests column 20 in rows 30 to 49.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (picture.pixel(x, y) != qRgb(255, 255, 255)) return true;
  return false;
}

// A white picture of that size with a page of the one item painted on it, unscaled.
QImage Rendered(const TPreparedItem& item, QSize size) {
  TPreparedPage page;
  page.Size = size;
  page.Items.push_back(item);
  QImage picture(size, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, and Inked takes everything that is not white as painted.
  picture.fill(Qt::white);
  QPainter painter(&picture);
  Render_Report_Page(painter, page, 1.0);
  // Without this the painter would still be active on the picture while it is being returned.
  painter.end();
  return picture;
}

TEST_F(ReportRenderTest, ATextPaintsOnlyInsideItsObject) {
  struct Case {
    const char* what;
    QStringList lines;
    int alignment;
  } cases[] = {
      {"fits", {"Ab"}, raLeft},
      {"too wide", {"A text far wider than its narrow object"}, raLeft},
      {"too wide, right aligned", {"A text far wider than its narrow object"}, raRight},
      {"too many lines", {"A", "B", "C", "D", "E", "F"}, raLeft},
  };
  for (const Case& c : cases) {
    TPreparedItem item;
    // The object spans x 50 to 90 and y 30 to 50. The outer checks start at 91 and 51, so ink
    // exactly on the right or bottom edge, column 90 or row 50, is tolerated.
    item.Rect = QRectF(50, 30, 40, 20);
    item.Lines = c.lines;
    item.Font.Font = Report_Unit_Font(QFont(QStringLiteral("DejaVu Sans"), 10));
    item.Alignment = c.alignment;
    const QImage picture = Rendered(item, QSize(200, 100));
    EXPECT_TRUE(Inked(picture, QRect(50, 30, 40, 20))) << c.what;
    EXPECT_FALSE(Inked(picture, QRect(0, 0, 200, 29))) << "above: " << c.what;
    EXPECT_FALSE(Inked(picture, QRect(0, 51, 200, 49))) << "below: " << c.what;
    EXPECT_FALSE(Inked(picture, QRect(0, 0, 49, 100))) << "left: " << c.what;
    EXPECT_FALSE(Inked(picture, QRect(91, 0, 109, 100))) << "right: " << c.what;
  }
}

TEST_F(ReportRenderTest, TheFrameLinesLieOnTheEdgesTheyName) {
  struct Case {
    int frame;
    bool left, top, right, bottom;
  } cases[] = {
      {rfAll, true, true, true, true},
      {rfBottom, false, false, false, true},
      {rfLeft | rfTop, true, true, false, false},
      {0, false, false, false, false},
  };
  for (const Case& c : cases) {
    TPreparedItem item;
    item.Rect = QRectF(20, 20, 60, 40);
    item.Frame = c.frame;
    const QImage picture = Rendered(item, QSize(100, 80));
    // Each probe covers just the middle of its edge, so a neighbouring line that meets it in a
    // corner is not counted. The right and bottom lines lie at left + width = 80 and top + height
    // = 60.
    EXPECT_EQ(Inked(picture, QRect(20, 30, 1, 20)), c.left) << c.frame;
    EXPECT_EQ(Inked(picture, QRect(30, 20, 40, 1)), c.top) << c.frame;
    EXPECT_EQ(Inked(picture, QRect(80, 30, 1, 20)), c.right) << c.frame;
    EXPECT_EQ(Inked(picture, QRect(30, 60, 40, 1)), c.bottom) << c.frame;
    // The item has no text, so ink here could only come from a frame line. The area stays five
    // pixels clear of each edge.
    EXPECT_FALSE(Inked(picture, QRect(25, 25, 50, 30))) << "nothing inside: " << c.frame;
  }
}

}  // namespace
}  // namespace zento::test
