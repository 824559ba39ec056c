// Cell texts drawn from kept layouts land where the platform's own text drawing puts them,
// for every alignment, and a changed text or font is laid out anew.
#include <gtest/gtest.h>

#include <QPainter>

#include "components/cell_text_cache.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

class CellTextCacheTest : public testkit::QtAppTest {
 protected:
  // The ink's bounding box of a text drawn in a 120 x 40 cell at (10, 10).
  static QRect Ink(const std::function<void(QPainter&, const QRect&)>& draw, const QFont& font) {
    QImage image(140, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    draw(painter, QRect(10, 10, 120, 40));
    painter.end();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
    return ink;
  }
};

TEST_F(CellTextCacheTest, EachAlignmentLandsWhereThePlatformDrawsIt) {
  QFont font = QApplication::font();
  font.setPixelSize(13);
  font.setStyleStrategy(QFont::NoAntialias);
  const int horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  const int vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
  TCellTextCache cache;
  for (int h : horizontal)
    for (int v : vertical) {
      const int flags = h | v | Qt::TextSingleLine;
      const QString text = QStringLiteral("Room 204");
      const QRect expected = Ink([&](QPainter& p, const QRect& r) { p.drawText(r, flags, text); }, font);
      for (int pass = 0; pass < 2; ++pass) {  // laid out, then from the kept copy
        const QRect drawn = Ink([&](QPainter& p, const QRect& r) { cache.Draw(p, r, flags, text); }, font);
        EXPECT_LE(std::abs(drawn.left() - expected.left()), 1) << h << " " << v << " pass " << pass;
        EXPECT_LE(std::abs(drawn.top() - expected.top()), 1) << h << " " << v << " pass " << pass;
        EXPECT_EQ(drawn.size(), expected.size()) << h << " " << v;
      }
    }
}

TEST_F(CellTextCacheTest, AnotherTextOrFontIsLaidOutAnew) {
  QFont font = QApplication::font();
  font.setPixelSize(13);
  font.setStyleStrategy(QFont::NoAntialias);
  TCellTextCache cache;
  auto draw = [&](const QString& text, const QFont& f) {
    return Ink([&](QPainter& p, const QRect& r) { cache.Draw(p, r, Qt::AlignLeft | Qt::AlignVCenter, text); }, f);
  };
  const QRect short_text = draw(QStringLiteral("101"), font);
  const QRect long_text = draw(QStringLiteral("101 and 102"), font);
  EXPECT_GT(long_text.width(), short_text.width());
  QFont big = font;
  big.setPixelSize(26);
  EXPECT_GT(draw(QStringLiteral("101"), big).height(), short_text.height());
  // A text wider than its cell is cut at the cell's edge.
  const QRect cut = draw(QStringLiteral("a text much too long for the cell it is in"), font);
  EXPECT_LE(cut.right(), 129);
}

}  // namespace
}  // namespace zento
