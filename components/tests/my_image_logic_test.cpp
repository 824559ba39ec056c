#include "components/my_image_logic.h"

#include <gtest/gtest.h>

namespace zento {
namespace {

TEST(PictureRect, StretchTable) {
  const QSize control(100, 100);
  struct Row {
    QSize picture;
    bool stretch, only_bigger, center;
    QRect expected;
  } rows[] = {
      {{400, 100}, true, true, true, {0, 37, 100, 25}},
      {{400, 100}, true, true, false, {0, 0, 100, 25}},
      {{50, 20}, true, true, false, {0, 0, 50, 20}},      // never enlarged
      {{50, 20}, true, false, false, {0, 0, 100, 40}},    // scaled up
      {{50, 20}, true, false, true, {0, 30, 100, 40}},
      {{30, 300}, true, true, true, {45, 0, 10, 100}},    // portrait: the height first
      {{50, 20}, false, true, true, {25, 40, 50, 20}},    // natural size, centred
      {{140, 120}, false, true, true, {-20, -10, 140, 120}},  // cropped evenly
      {{400, 100}, false, true, false, {0, 0, 400, 100}},
  };
  for (const Row& r : rows)
    EXPECT_EQ(PictureRect(r.picture, control, {r.stretch, r.only_bigger, r.center}), r.expected)
        << r.picture.width() << "x" << r.picture.height();
}

TEST(ShrinkAndScaleToFit, ProportionsRoundHalvesToEven) {
  // 100 / 8 x 3 = 37.5 goes to the even 38; 100 / 24 x 3 = 12.5 to 12.
  EXPECT_EQ(ShrinkToFit({8 * 10, 3 * 10}, {100, 100}), QSize(80, 30));
  EXPECT_EQ(ScaleToFit({8, 3}, {100, 100}), QSize(100, 38));
  EXPECT_EQ(ScaleToFit({24, 3}, {100, 100}), QSize(100, 12));
  // Wide control, tall picture limited by the height; square by the width.
  EXPECT_EQ(ScaleToFit({10, 20}, {300, 100}), QSize(50, 100));
  EXPECT_EQ(ShrinkToFit({200, 200}, {100, 50}), QSize(50, 50));
  EXPECT_EQ(ShrinkToFit({300, 30}, {100, 5}), QSize(50, 5));
}

}  // namespace
}  // namespace zento
