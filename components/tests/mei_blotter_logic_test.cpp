/*
 * Checks the blotter panel's drawing and its decisions on values. For the drawing, the strokes
 * computed from a size, a face colour and a look are painted into an image, and single pixels are
 * compared. The other tests ask whether a change to a side's line settings is taken over, and what
 * a mouse press at a point should do.
 */
#include "components/mei_blotter_logic.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace zento {
namespace {

// The image starts out magenta, a colour the expected pixels do not use, so a sampled place that
// no stroke covers fails the comparison.
QImage Draw(const QSize& size, const TBlotterLook& look, const QColor& face = QColor(10, 100, 200)) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  QPainter painter(&image);
  Paint_Blotter_Strokes(painter, Blotter_Strokes(size, face, look));
  return image;
}

QRgb Rgb(int r, int g, int b) { return qRgb(r, g, b); }

TEST(BlotterStrokes, SidesAndCornersOfTheDefaultLook) {
  const QImage image = Draw({100, 80}, TBlotterLook{});
  const QRgb black = Rgb(0, 0, 0), silver = Rgb(0xc0, 0xc0, 0xc0), olive = Rgb(0x80, 0x80, 0),
             yellow = Rgb(0xff, 0xff, 0), face = Rgb(10, 100, 200);
  // The samples mirror each other: in a width of 100, x 94 lies as far from the right edge as x 5
  // from the left, and y 74 matches y 5 in a height of 80. The colours are not mirrored: the inner
  // line is black on the left and top but silver on the right and bottom.
  struct Sample {
    int x, y;
    QRgb expected;
  } samples[] = {
      {50, 40, face},   {0, 40, black},   {1, 40, silver},  {5, 40, black},   {5, 73, black},
      {99, 40, black},  {94, 40, silver}, {50, 0, black},   {50, 1, silver},  {50, 5, black},
      {50, 74, silver}, {50, 79, black},  {3, 3, olive},    {1, 8, yellow},   {5, 8, black},
      {96, 3, olive},   {3, 76, olive},   {96, 76, olive},  {20, 20, face},
  };
  for (const Sample& s : samples)
    EXPECT_EQ(image.pixel(s.x, s.y), s.expected) << s.x << "," << s.y;
}

TEST(BlotterStrokes, NoCornersNoRectShowsOnlyFaceAndSideLines) {
  TBlotterLook look;
  look.CornerUpLeft = look.CornerBotLeft = look.CornerUpRight = look.CornerBotRight = false;
  look.DontRect = true;
  // Turns the right inner line black. At width 60 it lies at x 54, the counterpart of x 94 in the
  // default look, which is silver there.
  look.SilverRightBottom = false;
  look.InnerLeft.From_begin = look.InnerLeft.To_end = true;
  const QImage image = Draw({60, 60}, look);
  EXPECT_EQ(image.pixel(3, 3), Rgb(10, 100, 200));   // no ornament
  EXPECT_EQ(image.pixel(0, 30), Rgb(0, 0, 0));        // the black edge stands in for the outline
  EXPECT_EQ(image.pixel(1, 30), Rgb(0xc0, 0xc0, 0xc0));
  EXPECT_EQ(image.pixel(5, 0), Rgb(0, 0, 0));         // inner line from the very beginning
  EXPECT_EQ(image.pixel(5, 59), Rgb(0, 0, 0));        // to the very end
  EXPECT_EQ(image.pixel(54, 30), Rgb(0, 0, 0));       // right inner line black without outer bevel
}

TEST(BlotterStrokes, HiddenSideDrawsNoLines) {
  TBlotterLook look;
  look.InnerLeft.Visible = false;
  look.CornerUpLeft = look.CornerBotLeft = false;
  // Both lines of the left side, at x 1 and x 5, must give way to the face colour.
  const QImage image = Draw({60, 60}, look);
  EXPECT_EQ(image.pixel(1, 30), Rgb(10, 100, 200));
  EXPECT_EQ(image.pixel(5, 30), Rgb(10, 100, 200));
  EXPECT_EQ(image.pixel(0, 30), Rgb(0, 0, 0));  // the outline stays
}

TEST(BlotterSideAssignment, OnlyVisibleFromBeginToEndCount) {
  const Tblotter_inner_line_type base;
  Tblotter_inner_line_type step = base;
  step.Semi = true;
  step.Semi_Z = 20;
  // The two values differ in Semi and Semi_Z, yet that is not enough for the assignment to be
  // taken; a difference in To_end is.
  EXPECT_FALSE(Blotter_Side_Assignment_Takes(base, step));
  Tblotter_inner_line_type end = base;
  end.To_end = true;
  EXPECT_TRUE(Blotter_Side_Assignment_Takes(base, end));
}

TEST(BlotterPress, EdgeBandOfSevenPixels) {
  const QSize size(100, 100);
  // At a size of 100, x 6 is in the band and 7 is not; on the right 94 is in and 93 is not.
  // Transparent wins everywhere, even in the middle and with both caption flags set. With no flag
  // set, a press on the edge stays the panel's own.
  struct Row {
    bool transparent, caption, form_caption;
    QPoint p;
    TPanelPress expected;
  } rows[] = {
      {false, true, false, {6, 50}, TPanelPress::MovePanel},
      {false, true, false, {7, 50}, TPanelPress::Own},
      {false, true, false, {94, 50}, TPanelPress::MovePanel},
      {false, true, false, {93, 50}, TPanelPress::Own},
      {false, true, false, {50, 0}, TPanelPress::MovePanel},
      {false, true, false, {50, 99}, TPanelPress::MovePanel},
      {false, false, true, {3, 3}, TPanelPress::MoveForm},
      {false, false, true, {50, 50}, TPanelPress::Own},
      {true, true, true, {3, 3}, TPanelPress::Transparent},
      {true, true, true, {50, 50}, TPanelPress::Transparent},
      {false, false, false, {3, 3}, TPanelPress::Own},
  };
  for (const Row& r : rows)
    EXPECT_EQ(Blotter_Press(r.transparent, r.caption, r.form_caption, size, r.p), r.expected)
        << r.p.x() << "," << r.p.y();
}

}  // namespace
}  // namespace zento
