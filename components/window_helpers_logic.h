#pragma once
// What the window helper routines decide without widgets: where a popup goes next to a
// rectangle, the grey of a bitmap, the window region cut out of a bitmap, and the text of
// the start's colour-depth check.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

#include <optional>

namespace zento {

// The five ways of placing a popup at a rectangle.
enum TPlace_Mode {
  pmDropDown = 0,     // below the rectangle, above when there is no room below
  pmCentred = 1,      // centred over the rectangle
  pmAsWide = 2,       // as wide as the rectangle, as high as it
  pmRightOfTop = 3,   // to the right of the rectangle's top
  pmAsHigh = 4,       // as high as the rectangle
};

// The popup's place and size. work: the screen's work area; rect: the rectangle in
// screen coordinates (right and bottom exclusive, as the platform's rectangles); size:
// the popup's size; alignment 0 left, 1 right, 2 right-aligned to the rectangle's right
// edge; border: the system's padded-border width added below a drop-down.
QRect Form_Rect_At_Rect(const QRect& work, const QRect& rect, QSize size, int alignment, int mode, int border = 0);

// The image as 24-bit grey: value = int(0.2392 blue) + int(0.402 green) + int(0.3588 red).
QImage Bitmap_To_Gray(const QImage& image);
// The grey value of one colour by the same weights.
int Gray_Value(int red, int green, int blue);

// The region covering every pixel whose red, green or blue lies outside
// [colour, min(255, colour + tolerance)] of that channel; an empty region for a null
// image. The rows are gathered as one-pixel-high runs and combined in batches of
// Region_Batch rectangles, so a large mask costs bounded memory.
constexpr int Region_Batch = 2000;
QRegion Bitmap_To_Region(const QImage& image, QRgb colour, QRgb tolerance);

// The start's colour-depth check: no message for a depth above 8 bits (planes x bits per
// pixel), else the text telling that the display shows too few colours.
std::optional<QString> Screen_Colors_Message(int depth);
inline const QString Screen_Colors_Caption = QStringLiteral("ΠΡΟΒΛΗΜΑ");

}  // namespace zento
