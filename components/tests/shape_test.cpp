/*
 * Checks the arrow from its arithmetic up to its painted pixels. The corner points come from a
 * rounding multiply-and-divide on the drawing size, which shrinks with the shadow offset and a
 * wide pen, and the shadow is the same polygon moved. The widget test then paints the shape and
 * samples single pixels.
 */
#include <gtest/gtest.h>

#include "components/left_arrow_shape.h"
#include "components/shape_logic.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

TEST(ArrowShape, PointsOfTheDefaultArrowAndItsShadow) {
  // The corners are shares of the 61-pixel drawing size: 50% is 30.5 and rounds to 31, 25% gives
  // 15 and 75% gives 46. The last point repeats the first to close the outline.
  const QPolygon expected({{31, 0}, {61, 31}, {31, 61}, {31, 46}, {0, 46}, {0, 15}, {31, 15}, {31, 0}});
  const TArrowPolygons with_shadow = Arrow_Polygons({65, 65}, 1, true, 2);
  ASSERT_TRUE(with_shadow.arrow && with_shadow.shadow);
  EXPECT_EQ(*with_shadow.arrow, expected);
  EXPECT_EQ(*with_shadow.shadow, expected.translated(2, 2));

  const TArrowPolygons without = Arrow_Polygons({65, 65}, 1, false, 2);
  EXPECT_FALSE(without.shadow.has_value());
  ASSERT_TRUE(without.arrow);
  EXPECT_EQ(without.arrow->at(1), QPoint(63, 32)) << "the tip of a 63 x 63 arrow";

  EXPECT_EQ(Shape_Drawing_Size({65, 65}, 1, 2), QSize(61, 61));
  EXPECT_EQ(Shape_Drawing_Size({65, 65}, 0, 2), QSize(61, 61));
  EXPECT_EQ(Shape_Drawing_Size({65, 65}, 3, 2), QSize(59, 59));
  // A wide pen moves the arrow by half its width.
  EXPECT_EQ(Arrow_Polygons({65, 65}, 3, true, 2).arrow->at(0), QPoint(1 + 30, 1));
}

TEST(ArrowShape, MulDivRoundsHalvesAwayFromZeroAndRefusesFailures) {
  struct Row {
    int a, b, c;
    std::optional<int> result;
  } rows[] = {
      {50, 61, 100, 31}, {25, 61, 100, 15}, {75, 61, 100, 46}, {-50, 61, 100, -31},
      {7, 3, 2, 11},     {1, 1, 0, std::nullopt}, {2147483647, 4, 1, std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(Mul_Div(row.a, row.b, row.c), row.result) << row.a << "*" << row.b;
  // A single point that does not fit in an int leaves the whole result empty.
  EXPECT_FALSE(Scale_Points(QPolygon({{200, 0}}), 2147483647, 10).has_value());
}

class ArrowShapeWidget : public testkit::QtAppTest {};

TEST_F(ArrowShapeWidget, PaintsTheArrowOverItsShadow) {
  TLeftArrowShape shape;
  EXPECT_EQ(shape.size(), QSize(65, 65));
  shape.SetBrush(QBrush(Qt::red));
  shape.SetShadowColor(clBlue);
  const QImage image = shape.grab().toImage();
  EXPECT_EQ(image.pixel(30, 30), qRgb(255, 0, 0)) << "inside the arrow";
  // The arrow's tip is at (61, 31) and the shadow's at (63, 33), so this pixel lies in the shadow
  // alone.
  EXPECT_EQ(image.pixel(62, 33), qRgb(0, 0, 255)) << "the shadow beyond the tip";
  EXPECT_EQ(image.pixel(31, 0), qRgb(0, 0, 0)) << "the pen at the top point";
}

}  // namespace
}  // namespace zento
