/*
 * Paints images from a TImageList or a TPngImageCollection, and whole cells, onto a small white
 * canvas and checks which pixels changed. Drawn_Box runs a drawing callback on a fresh canvas and
 * hands the result to Painted_Box, so a position is checked as a rectangle and a missing drawing
 * as a null one. The cell tests also read single pixels where fills and edge lines matter. They
 * change one TCellPaint step by step, so the order of their statements counts.
 */
#include "components/image_drawing_logic.h"

#include <gtest/gtest.h>

#include <functional>

namespace zento {
namespace {

// Both colours carry full alpha because pixels are compared as whole 32-bit values: a white with
// another alpha would count as painted.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kMarker = 0xFFFF0000;

// The colour reaches fill() as a raw pixel value, which equals the QRgb in the ARGB32 format; a
// format with another layout would need a conversion first.
QImage Solid(QSize size, QRgb colour) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

// Rectangles given to the drawing routines have to stay inside 120 x 100: the painter clips at the
// canvas edge, and a clipped image would give a smaller box.
QImage Canvas() { return Solid({120, 100}, kWhite); }

// The bounding box of the pixels that differ from white.
QRect Painted_Box(const QImage& image) {
  // Starts null, and uniting a null rectangle with another gives the other, so the first painted
  // pixel sets the box. With no painted pixel it stays null, which the tests ask for with
  // isNull().
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != kWhite) box |= QRect(x, y, 1, 1);
  return box;
}

// The inner scope destroys the painter, and so ends the painting, before the canvas is read. Each
// call has its own canvas, so one drawing leaves nothing behind for the next.
QRect Drawn_Box(const std::function<void(QPainter&)>& draw) {
  QImage canvas = Canvas();
  {
    QPainter painter(&canvas);
    draw(painter);
  }
  return Painted_Box(canvas);
}

// A list of 10 x 6 images; image 0 is a solid marker.
TImageList Marker_List() {
  TImageList list(10, 6);
  list.Add(Solid({10, 6}, kMarker));
  return list;
}

// The far edges are left + width = 71 and top + height = 51, not QRect's right() and bottom(),
// which are one less. Right-aligned images start at 71 - 10 = 61 and bottom-aligned ones at 51 - 6
// = 45; offsets are added to that, as in 61 - 4 = 57 and 45 - 2 = 43.
TEST(ImageListDrawing, EachRoutinePlacesTheImage) {
  const TImageList list = Marker_List();
  // L 20, T 10, R 71, B 51: the halves (20 + 71 - 10) / 2 = 40, (10 + 51 - 6) / 2 = 27.
  const QRect r(20, 10, 51, 41);
  using Draw = std::function<void(QPainter&)>;
  // The lambdas hold list and r by reference, so the rows must not outlive them. The field at is
  // the expected top left corner of the image.
  struct Row {
    const char* name;
    Draw draw;
    QPoint at;
  } rows[] = {
      {"Center", [&](QPainter& p) { Draw_ImageList_Center(list, p, r, true, 0); }, {40, 27}},
      {"Top_Center", [&](QPainter& p) { Draw_ImageList_Top_Center(list, p, r, true, 0); }, {40, 10}},
      {"Top_Left", [&](QPainter& p) { Draw_ImageList_Top_Left(list, p, r, true, 0); }, {20, 10}},
      {"Top_Right", [&](QPainter& p) { Draw_ImageList_Top_Right(list, p, r, true, 0); }, {61, 10}},
      {"Right_Top", [&](QPainter& p) { Draw_ImageList_Right_Top(list, p, r, true, 0); }, {61, 10}},
      {"Left_Center", [&](QPainter& p) { Draw_ImageList_Left_Center(list, p, r, 3, true, 0); }, {23, 27}},
      {"Right_Center", [&](QPainter& p) { Draw_ImageList_Right_Center(list, p, r, true, 0); }, {61, 27}},
      {"Bottom_Left", [&](QPainter& p) { Draw_ImageList_Bottom_Left(list, p, r, true, 0); }, {20, 45}},
      {"Bottom_Right", [&](QPainter& p) { Draw_ImageList_Bottom_Right(list, p, r, true, 0); }, {61, 45}},
      {"Offset", [&](QPainter& p) { Draw_ImageList_Offset(list, p, r, 4, 5, true, 0); }, {24, 15}},
      {"Bottom_Left_Offset", [&](QPainter& p) { Draw_ImageList_Bottom_Left_Offset(list, p, r, 4, -2, true, 0); },
       {24, 43}},
      {"Bottom_Right_Offset", [&](QPainter& p) { Draw_ImageList_Bottom_Right_Offset(list, p, r, -4, -2, true, 0); },
       {57, 43}},
      // The centre (20 + 71) / 2 = 45: dx 0 centres, dx 3 starts at 48, dx -5 ends at 40.
      {"Bottom_Center_Offset 0", [&](QPainter& p) { Draw_ImageList_Bottom_Center_Offset(list, p, r, 0, 0, true, 0); },
       {40, 45}},
      {"Bottom_Center_Offset +3", [&](QPainter& p) { Draw_ImageList_Bottom_Center_Offset(list, p, r, 3, -1, true, 0); },
       {48, 44}},
      {"Bottom_Center_Offset -5", [&](QPainter& p) { Draw_ImageList_Bottom_Center_Offset(list, p, r, -5, 0, true, 0); },
       {30, 45}},
      {"XY", [&](QPainter& p) { Draw_ImageList_XY(list, p, 7, 9, true, 0); }, {7, 9}},
  };
  // Comparing the full rectangle checks the size too: a scaled image or a stray pixel elsewhere
  // would fail the row.
  for (const Row& row : rows) EXPECT_EQ(Drawn_Box(row.draw), QRect(row.at, QSize(10, 6))) << row.name;
}

// A negative offset places the image's right edge instead of its left one: 50 - 5 = 45, so the 10
// wide image covers columns 35 to 44.
TEST(ImageListDrawing, BottomCenterWithNegativeOffsetEndsLeftOfTheCentre) {
  const TImageList list = Marker_List();
  const QRect r(0, 0, 100, 40);  // centre x = 50
  const QRect box = Drawn_Box([&](QPainter& p) { Draw_ImageList_Bottom_Center_Offset(list, p, r, -5, 0, true, 0); });
  // The last painted column is 44: the image's right edge (x + w = 45) is 5 left of 50.
  EXPECT_EQ(box.left() + box.width(), 45);
  // bottom() is the last row inside the box: the image ends at 40 and covers rows 34 to 39.
  EXPECT_EQ(box.bottom(), 39);
}

TEST(ImageListDrawing, NoImageIndexOrOutOfRangeDrawsNothing) {
  const TImageList list = Marker_List();
  TPngImageCollection png;
  png.Add(Solid({5, 5}, kMarker));
  const QRect r(0, 0, 50, 50);
  // Both containers hold one image, so 1 is the first index past the end and -1 the nearest one
  // below the range.
  for (int index : {-1, 1, 7, -2}) {
    EXPECT_TRUE(Drawn_Box([&](QPainter& p) { Draw_ImageList_Center(list, p, r, true, index); }).isNull()) << index;
    EXPECT_TRUE(Drawn_Box([&](QPainter& p) { Draw_Png_Center(png, p, r, true, index); }).isNull()) << index;
    EXPECT_TRUE(Drawn_Box([&](QPainter& p) { Draw_Png_XY(png, p, 0, 0, index); }).isNull()) << index;
  }
}

TEST(ImageList, KeepsOneSizeAndCutsStrips) {
  TImageList list(8, 8);
  list.Add(Solid({16, 4}, kMarker));  // another size is fitted to the list's
  EXPECT_EQ(list.Image(0).size(), QSize(8, 8));
  list.Add_Strip(Solid({8 * 3 + 5, 8}, kMarker));  // three whole images, the rest dropped
  // The strip is 29 wide and 29 / 8 gives 3 images, which join the one already there: 1 + 3 = 4.
  EXPECT_EQ(list.Count(), 4);
  // Changing the size empties the list, so the size has to be set before the images are added.
  list.SetSize(16, 16);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(list.Image(0).isNull());
}

TEST(PngDrawing, ItemsTakeTheirOwnSizesAndTheDisabledLookIsGreyAndHalfTransparent) {
  TPngImageCollection png;
  png.Add(Solid({10, 4}, kMarker));
  png.Add(Solid({6, 12}, 0xFF0000FF));
  // Items are not fitted to a common size, so each is centred by its own: item 0 at (40 - 10) / 2
  // = 15 and (30 - 4) / 2 = 13, item 1 at (40 - 6) / 2 = 17 and (30 - 12) / 2 = 9.
  const QRect r(0, 0, 40, 30);
  EXPECT_EQ(Drawn_Box([&](QPainter& p) { Draw_Png_Center(png, p, r, true, 0); }), QRect(15, 13, 10, 4));
  EXPECT_EQ(Drawn_Box([&](QPainter& p) { Draw_Png_Center(png, p, r, true, 1); }), QRect(17, 9, 6, 12));
  EXPECT_EQ(Drawn_Box([&](QPainter& p) { Draw_Png_Top_Center(png, p, r, true, 1); }), QRect(17, 0, 6, 12));
  // The centre is 20, so the right edge is 20 - 5 = 15 and the left 15 - 6 = 9; the top is 30 - 12
  // - 1 = 17.
  EXPECT_EQ(Drawn_Box([&](QPainter& p) { Draw_Png_Bottom_Center_Offset(png, p, r, -5, -1, true, 1); }),
            QRect(9, 17, 6, 12));

  // The three channels differ on purpose: an input that was grey already could not show the
  // change.
  const QImage look = Disabled_Look(Solid({1, 1}, qRgba(200, 100, 50, 255)));
  const QRgb px = look.pixel(0, 0);
  EXPECT_EQ(qRed(px), qGreen(px));
  EXPECT_EQ(qGreen(px), qBlue(px));
  EXPECT_EQ(qAlpha(px), 128);

  // Disabled on white: a light grey, not the red item.
  QImage canvas = Canvas();
  {
    QPainter painter(&canvas);
    Draw_Png_Center(png, painter, r, false, 0);
  }
  // The point lies inside item 0, which covers (15, 13) to (24, 16). At alpha 128 the white ground
  // gives about 127 to each channel and the grey adds to it, while the plain red item would leave
  // green at 0.
  const QRgb drawn = canvas.pixel(20, 15);
  EXPECT_EQ(qRed(drawn), qGreen(drawn));
  EXPECT_GT(qGreen(drawn), 127);
}

TEST(CellWithImageList, SunkenEdgeMovesTheImageTwoPixelsIn) {
  TImageList list = Marker_List();
  const QRect cell(0, 0, 40, 30);
  TCellPaint paint;
  paint.edge = true;
  paint.image_index = 0;
  paint.image_place = 1;  // centre: x (0 + 40 - 10) / 2 = 15, y (0 + 30 - 6) / 2 = 12
  paint.brush_color = clWhite;
  // Counts marker pixels only, unlike Painted_Box, because the edge lines differ from white as
  // well and would widen the box.
  auto image_box = [&](const TCellPaint& p) {
    QImage canvas = Canvas();
    {
      QPainter painter(&canvas);
      Draw_Cell_With_ImageList(list, painter, cell, p);
    }
    QRect box;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x)
        if (canvas.pixel(x, y) == kMarker) box |= QRect(x, y, 1, 1);
    return box;
  };
  paint.edge_kind = 0;
  EXPECT_EQ(image_box(paint), QRect(15, 12, 10, 6));
  // The inset moves only the left and top sides, so the centre moves by half of it: (2 + 40 - 10)
  // / 2 = 16 and (2 + 30 - 6) / 2 = 13.
  paint.edge_kind = 1;  // left and top 2 in: centre of (2, 2, 40, 30)
  EXPECT_EQ(image_box(paint), QRect(16, 13, 10, 6));
  paint.edge = false;  // the pressed look belongs to the edge
  EXPECT_EQ(image_box(paint), QRect(15, 12, 10, 6));
  paint.edge = true;
  paint.shrink_x = 4;
  paint.shrink_y = 3;  // (4, 3)-(36, 27), then 2 in: (6, 5)-(36, 27)
  EXPECT_EQ(image_box(paint), QRect(16, 13, 10, 6));
  // The centred image lands at (16, 13) with and without the shrink, so the top and bottom places
  // are what show it: y is 5 at the top and 27 - 6 = 21 at the bottom.
  paint.image_place = 0;
  EXPECT_EQ(image_box(paint), QRect(16, 5, 10, 6));
  paint.image_place = 2;
  EXPECT_EQ(image_box(paint), QRect(16, 21, 10, 6));
}

TEST(CellWithImageList, FillsAndEdges) {
  const TImageList list = Marker_List();
  const QRect cell(10, 10, 20, 20);
  auto paint_cell = [&](const TCellPaint& p) {
    QImage canvas = Canvas();
    QPainter painter(&canvas);
    Draw_Cell_With_ImageList(list, painter, cell, p);
    // The return value is made before the local painter is destroyed, so the painting has to be
    // ended by hand first.
    painter.end();
    return canvas;
  };
  TCellPaint paint;
  paint.brush_color = clYellow;
  // with_image chooses which of the two fill flags counts. Each row gives the other flag the
  // opposite value, so reading the wrong one fails.
  struct Row {
    const char* name;
    bool with_image, fill_when_no_image, fill_under_image;
    bool filled;
  } rows[] = {
      {"image, fill under", true, false, true, true},
      {"image, no fill under", true, true, false, false},
      {"no image, fill", false, true, false, true},
      {"no image, no fill", false, false, true, false},
  };
  for (const Row& row : rows) {
    paint.with_image = row.with_image;
    paint.fill_when_no_image = row.fill_when_no_image;
    paint.fill_under_image = row.fill_under_image;
    const QImage canvas = paint_cell(paint);
    EXPECT_EQ(canvas.pixel(20, 20) == To_QColor(clYellow).rgb(), row.filled) << row.name;
    // The cell covers columns 10 to 29, so column 9 shows that the fill does not spill over its
    // left side.
    EXPECT_EQ(canvas.pixel(9, 20), kWhite) << row.name;
  }
  // A raised edge: highlight on the top-left lines, shadow on the bottom-right ones.
  paint.with_image = false;
  paint.fill_when_no_image = true;
  paint.edge = true;
  // A shrink of 1 limits the fill to 11 to 28 and leaves the edge lines at 10 and 29 uncovered.
  paint.shrink_x = paint.shrink_y = 1;
  const QImage raised = paint_cell(paint);
  EXPECT_EQ(raised.pixel(10, 20), To_QColor(clBtnHighlight).rgb());
  EXPECT_EQ(raised.pixel(20, 10), To_QColor(clBtnHighlight).rgb());
  EXPECT_EQ(raised.pixel(29, 20), To_QColor(clBtnShadow).rgb());
  EXPECT_EQ(raised.pixel(20, 29), To_QColor(clBtnShadow).rgb());
  EXPECT_EQ(raised.pixel(11, 20), To_QColor(clYellow).rgb());  // the fill stays inside the shrink
  // Sunken: two lines each side, the dark shadow inside the shadow at the top left (the
  // fill comes after the edge, so a sunken cell shrinks by 2 to keep both lines).
  paint.edge_kind = 1;
  // The fill now covers 12 to 27, leaving two lines free on each side: 10 and 11, 28 and 29.
  paint.shrink_x = paint.shrink_y = 2;
  const QImage sunken = paint_cell(paint);
  EXPECT_EQ(sunken.pixel(10, 20), To_QColor(clBtnShadow).rgb());
  EXPECT_EQ(sunken.pixel(11, 20), To_QColor(cl3DDkShadow).rgb());
  EXPECT_EQ(sunken.pixel(29, 20), To_QColor(clBtnHighlight).rgb());
  EXPECT_EQ(sunken.pixel(28, 20), To_QColor(cl3DLight).rgb());
}

TEST(CellWithPng, DrawsTheItemAtThePlace) {
  TPngImageCollection png;
  png.Add(Solid({8, 8}, kMarker));
  TCellPaint paint;
  paint.image_index = 0;
  // A white fill leaves no trace for Drawn_Box, so the box holds the image alone.
  paint.brush_color = clWhite;
  const QRect cell(0, 0, 30, 20);
  // Each row is place, x, y. The x is (30 - 8) / 2 = 11 throughout; y is 0, (20 - 8) / 2 = 6 or 20
  // - 8 = 12.
  const int places[][3] = {{0, 11, 0}, {1, 11, 6}, {2, 11, 12}};
  for (const auto& place : places) {
    paint.image_place = place[0];
    EXPECT_EQ(Drawn_Box([&](QPainter& p) { Draw_Cell_With_Png(png, p, cell, paint); }),
              QRect(place[1], place[2], 8, 8))
        << place[0];
  }
}

}  // namespace
}  // namespace zento
