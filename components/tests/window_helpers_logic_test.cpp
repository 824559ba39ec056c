#include "components/window_helpers_logic.h"

#include <gtest/gtest.h>

namespace zento {
namespace {

// A work area of 1000 x 700 at (0, 0); the popup is 200 x 100.
const QRect kWork(0, 0, 1000, 700);
const QSize kPopup(200, 100);

TEST(FormRectAtRect, EachModeWithAnInjectedWorkArea) {
  struct Row {
    const char* name;
    QRect rect;  // screen coordinates
    int alignment, mode;
    QRect expected;
  } rows[] = {
      // Drop-down: below the rectangle (bottom 120 + 1), left-aligned or right-aligned.
      {"drop down", {100, 100, 150, 20}, 0, pmDropDown, {100, 121, 200, 100}},
      {"drop down, right-aligned", {100, 100, 150, 20}, 2, pmDropDown, {50, 121, 200, 100}},
      // Near the bottom: above the rectangle (top 640 - 1 - 100).
      {"drop down near the bottom", {100, 640, 150, 20}, 0, pmDropDown, {100, 539, 200, 100}},
      // Past the right edge: the popup ends at the rectangle's right (900 + 50 - 200)...
      {"drop down at the right", {900, 100, 50, 20}, 0, pmDropDown, {750, 121, 200, 100}},
      // ...or, right-aligned to the screen, one pixel inside it.
      {"drop down at the right, alignment 1", {900, 100, 50, 20}, 1, pmDropDown, {799, 121, 200, 100}},
      // A rectangle as high as the work area leaves no room above either.
      {"drop down with no room", {100, 50, 50, 600}, 0, pmDropDown, {150, 1, 200, 100}},
      {"drop down left of the area", {-50, 100, 40, 20}, 0, pmDropDown, {1, 121, 200, 100}},
      // Centred over (100, 99)-(300, 131).
      {"centred", {100, 100, 200, 30}, 0, pmCentred, {100, 65, 200, 100}},
      {"centred, kept inside", {900, 680, 100, 10}, 0, pmCentred, {799, 599, 200, 100}},
      // As wide and as high as the rectangle: from its left to its right, top - 1 to bottom + 1.
      {"as wide", {100, 100, 300, 40}, 0, pmAsWide, {100, 99, 300, 42}},
      {"as wide, cut at the area's right", {900, 100, 300, 40}, 0, pmAsWide, {900, 99, 100, 42}},
      {"as wide, cut at the bottom", {100, 650, 300, 100}, 0, pmAsWide, {100, 649, 300, 51}},
      // Right of the rectangle's top.
      {"right of top", {100, 100, 50, 20}, 0, pmRightOfTop, {150, 99, 200, 100}},
      {"right of top near the bottom", {100, 650, 50, 20}, 0, pmRightOfTop, {150, 549, 200, 100}},
      {"right of top at the right", {850, 100, 50, 20}, 0, pmRightOfTop, {799, 99, 200, 100}},
      {"right of top at the right, alignment 1", {850, 100, 50, 20}, 1, pmRightOfTop, {700, 99, 200, 100}},
      // As high.
      {"as high", {100, 100, 50, 40}, 0, pmAsHigh, {100, 99, 200, 42}},
      {"as high, kept inside", {950, 100, 50, 40}, 0, pmAsHigh, {799, 99, 200, 42}},
  };
  for (const Row& row : rows)
    EXPECT_EQ(Form_Rect_At_Rect(kWork, row.rect, kPopup, row.alignment, row.mode), row.expected) << row.name;
}

TEST(FormRectAtRect, DropDownAddsThePaddedBorderAndKeepsAnOffsetWorkArea) {
  const QRect work(0, 40, 1000, 660);  // a panel on top
  EXPECT_EQ(Form_Rect_At_Rect(work, {100, 100, 50, 20}, kPopup, 0, pmDropDown, 4), QRect(100, 125, 200, 100));
  // No room below and none above the panel's edge: at the area's top.
  EXPECT_EQ(Form_Rect_At_Rect(work, {100, 100, 50, 560}, kPopup, 0, pmDropDown), QRect(150, 41, 200, 100));
}

TEST(BitmapToGray, WeightsCutToTheirIntegerParts) {
  // int(0.2392 x 200) + int(0.402 x 150) + int(0.3588 x 100) = 47 + 60 + 35.
  EXPECT_EQ(Gray_Value(100, 150, 200), 142);
  EXPECT_EQ(Gray_Value(255, 255, 255), 253);
  EXPECT_EQ(Gray_Value(0, 0, 0), 0);
  QImage image(2, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgb(100, 150, 200));
  image.setPixel(1, 0, qRgb(255, 0, 0));
  const QImage grey = Bitmap_To_Gray(image);
  EXPECT_EQ(grey.format(), QImage::Format_RGB888);
  EXPECT_EQ(grey.pixel(0, 0), qRgb(142, 142, 142));
  EXPECT_EQ(grey.pixel(1, 0), qRgb(91, 91, 91));
}

TEST(BitmapToRegion, ExcludedRangeAndRuns) {
  QImage image(10, 4, QImage::Format_RGB32);
  image.fill(qRgb(250, 0, 250));  // magenta-like, inside [240..255, 0..10, 240..255]
  const QRgb key = qRgb(240, 0, 240);
  const QRgb tolerance = qRgb(30, 10, 30);
  EXPECT_TRUE(Bitmap_To_Region(image, key, tolerance).isEmpty());
  EXPECT_TRUE(Bitmap_To_Region(QImage(), key, tolerance).isEmpty());

  image.setPixel(2, 1, qRgb(250, 11, 250));  // green just outside
  image.setPixel(3, 1, qRgb(0, 0, 0));
  image.setPixel(9, 3, qRgb(239, 0, 240));  // red just below the colour
  const QRegion region = Bitmap_To_Region(image, key, tolerance);
  QRegion expected = QRegion(2, 1, 2, 1) | QRegion(9, 3, 1, 1);
  EXPECT_TRUE(region.xored(expected).isEmpty());  // the same pixels
  EXPECT_EQ(region.boundingRect(), QRect(2, 1, 8, 3));
}

TEST(BitmapToRegion, ManyRunsGiveOneCombinedRegionOfExactlyTheStripes) {
  // Every other column is black: 30 runs a row, 3,000 in all.
  const int width = 60, height = 100;
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; x += 2) image.setPixel(x, y, qRgb(0, 0, 0));
  const QRegion region = Bitmap_To_Region(image, qRgb(255, 255, 255), 0);
  QRegion expected;
  for (int x = 0; x < width; x += 2) expected |= QRegion(x, 0, 1, height);
  EXPECT_GT(width / 2 * height, Region_Batch);
  EXPECT_TRUE(region.xored(expected).isEmpty());  // the same pixels
}

TEST(ScreenColors, DepthTable) {
  struct Row {
    int depth;
    const char* count;
  } rows[] = {{4, "16"}, {8, "256"}, {1, "λιγότερα από 256"}, {2, "λιγότερα από 256"}};
  for (const Row& row : rows) {
    const auto text = Screen_Colors_Message(row.depth);
    ASSERT_TRUE(text.has_value()) << row.depth;
    EXPECT_EQ(*text, QStringLiteral("Ο προσαρμογέας οθόνης πρέπει να ρυθμιστεί έτσι ώστε να υποστηρίζει "
                                    "περισσότερα από 256 χρώματα.\rΣτον υπολογιστή σας έχετε ") +
                         QString::fromUtf8(row.count) +
                         QStringLiteral(" χρώματα !\rΤο πρόγραμμα δεν μπορεί να λειτουργήσει."));
  }
  for (int depth : {15, 16, 24, 32}) EXPECT_FALSE(Screen_Colors_Message(depth).has_value()) << depth;
}

}  // namespace
}  // namespace zento
