/*
 * Checks the colour arithmetic against worked results. A percentage is taken of 255 and added to
 * each channel, then the sum is rounded once, halves to even, and held within 0 to 255; rounding
 * the step itself first would miss some of these values.
 */
#include "components/color_logic.h"

#include <gtest/gtest.h>

namespace zento {
namespace {

struct ShadeCase {
  TColor color;
  int percent;
  TColor lightened;
};

TEST(ColorLogic, LightenAndDarkenAreExactWithHalvesToEven) {
  const ShadeCase cases[] = {
      {Rgb_Color(100, 200, 250), 10, Rgb_Color(126, 226, 255)},   // +25.5: 125.5 -> 126, capped
      {Rgb_Color(101, 0, 0), 10, Rgb_Color(126, 26, 26)},         // 126.5 -> 126, 25.5 -> 26
      {Rgb_Color(100, 150, 200), 20, Rgb_Color(151, 201, 251)},   // +51
      {Rgb_Color(100, 150, 200), -20, Rgb_Color(49, 99, 149)},    // a negative percent darkens
      {Rgb_Color(100, 150, 200), 100, clWhite},
      {Rgb_Color(236, 233, 216), 1, Rgb_Color(239, 236, 219)},    // +2.55 -> 3
      {Rgb_Color(100, 10, 0), -10, Rgb_Color(74, 0, 0)},          // 74.5 -> 74, floored at 0
      {Rgb_Color(100, 101, 0), -30, Rgb_Color(24, 24, 0)},        // -76.5: 23.5 -> 24, 24.5 -> 24
  };
  for (const ShadeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.color << " by " << std::dec << c.percent);
    EXPECT_EQ(Lighten_Color(c.color, c.percent), c.lightened);
    // Darkening by the opposite percentage must give the same colour, so the one table tests both
    // functions, with signs either way.
    EXPECT_EQ(Darken_Color(c.color, -c.percent), c.lightened);
  }
}

TEST(ColorLogic, ChannelsAndNamedColours) {
  EXPECT_EQ(Red_Of(clRed), 255);
  EXPECT_EQ(Blue_Of(clNavy), 128);
  EXPECT_EQ(Rgb_Color(255, 255, 0), clYellow);
  EXPECT_EQ(To_QColor(clOlive), QColor(128, 128, 0));
  EXPECT_EQ(From_QColor(QColor(1, 2, 3)), Rgb_Color(1, 2, 3));
  EXPECT_TRUE(Is_System_Color(clBtnFace));
  EXPECT_FALSE(Is_System_Color(clWhite));
  // clNone converts to a fully transparent colour, so its alpha is what tells it apart.
  EXPECT_EQ(To_QColor(clNone).alpha(), 0);
}

}  // namespace
}  // namespace zento
