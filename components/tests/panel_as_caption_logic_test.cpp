/*
 * Checks the gradient and press rules of the caption panel without creating a widget. The first
 * tests compute the bands as rectangles with colours, the next paints them into an image and reads
 * pixels back, and the last runs a table of presses through the rule that decides what a press
 * does.
 */
#include "components/panel_as_caption_logic.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace zento {
namespace {

// Band k takes the colour k + 1 steps from the start, so the first is already off black: 255 / 4 =
// 63.75 gives 64.
TEST(GradientBands, FourStepsBlackToWhiteOverHundredRows) {
  const auto bands = Gradient_Bands(QRect(0, 0, 40, 100), Qt::black, Qt::white, 4, gdVertical);
  ASSERT_EQ(bands.size(), 4u);
  const int rows[4][2] = {{0, 25}, {25, 50}, {50, 75}, {75, 100}};
  const int grey[4] = {64, 128, 191, 255};  // 191.25 rounds down; the last band is the end colour
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(bands[k].rect, QRect(0, rows[k][0], 40, rows[k][1] - rows[k][0])) << k;
    EXPECT_EQ(bands[k].colour, QColor(grey[k], grey[k], grey[k])) << k;
  }
}

TEST(GradientBands, UnevenBandsHalvesToEvenAndHorizontalColumns) {
  // 10 columns in 4 bands: edges 2.5, 5, 7.5 round to 2, 5, 8; red falls 200 -> 0 by 50.
  const auto bands = Gradient_Bands(QRect(3, 7, 10, 5), QColor(200, 10, 0), QColor(0, 10, 255), 4, gdHorizontal);
  ASSERT_EQ(bands.size(), 4u);
  EXPECT_EQ(bands[0].rect, QRect(3, 7, 2, 5));
  EXPECT_EQ(bands[1].rect, QRect(5, 7, 3, 5));
  EXPECT_EQ(bands[2].rect, QRect(8, 7, 3, 5));
  EXPECT_EQ(bands[3].rect, QRect(11, 7, 2, 5));
  EXPECT_EQ(bands[0].colour, QColor(150, 10, 64));   // 63.75
  EXPECT_EQ(bands[1].colour, QColor(100, 10, 128));  // 127.5 to the even 128
  EXPECT_EQ(bands[3].colour, QColor(0, 10, 255));
}

// Either case gives an empty list, so a caller can loop over the result without checking steps or
// size first.
TEST(GradientBands, NoStepsOrNoAreaPaintNothing) {
  EXPECT_TRUE(Gradient_Bands(QRect(0, 0, 10, 10), Qt::black, Qt::white, 0, gdVertical).empty());
  EXPECT_TRUE(Gradient_Bands(QRect(0, 0, 0, 10), Qt::black, Qt::white, 8, gdVertical).empty());
}

TEST(GradientFill, PaintsTheBandsRowByRow) {
  QImage image(20, 100, QImage::Format_RGB32);
  // Red has a grey value of 87, which no sample expects, so a row left unpainted would fail.
  image.fill(Qt::red);
  QPainter painter(&image);
  Gradient_Fill(painter, image.rect(), Qt::black, Qt::white, 4, gdVertical);
  // Painting has to be finished before the pixels are read.
  painter.end();
  const int samples[][2] = {{0, 64}, {24, 64}, {25, 128}, {49, 128}, {50, 191}, {75, 255}, {99, 255}};
  for (const auto& s : samples) EXPECT_EQ(qGray(image.pixel(10, s[0])), s[1]) << "row " << s[0];
}

// The rows go from the strongest flag to none. The form caption works only along the edge: on a
// panel 100 by 50, x = 1 still moves the form while x = 2 is the panel's own press.
TEST(CaptionPanelPress, TransparentWinsOverCaptionWhichWinsOverFormCaption) {
  const QSize size(100, 50);
  struct Row {
    bool transparent, caption, form_caption;
    QPoint p;
    TPanelPress expected;
  } rows[] = {
      {true, true, true, {50, 25}, TPanelPress::Transparent},
      {false, true, true, {0, 0}, TPanelPress::MovePanel},
      {false, false, true, {1, 25}, TPanelPress::MoveForm},
      {false, false, true, {99, 25}, TPanelPress::MoveForm},
      {false, false, true, {50, 49}, TPanelPress::MoveForm},
      {false, false, true, {2, 25}, TPanelPress::Own},
      {false, false, true, {50, 25}, TPanelPress::Own},
      {false, false, false, {0, 0}, TPanelPress::Own},
  };
  for (const Row& r : rows)
    EXPECT_EQ(Caption_Panel_Press(r.transparent, r.caption, r.form_caption, size, r.p), r.expected)
        << r.p.x() << "," << r.p.y();
}

}  // namespace
}  // namespace zento
