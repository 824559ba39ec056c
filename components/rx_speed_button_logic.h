#pragma once
// What the speed button decides without widgets: its state, the glyph strip's images for
// the states it lacks, and where the glyph and the caption go on the face.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace zento {

enum TButtonState { bsUp = 0, bsDisabled = 1, bsDown = 2, bsExclusive = 3, bsInactive = 4 };
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

constexpr int Max_Glyphs = 5;

// The state drawn: disabled, pressed, down in its group, a flat button without the
// mouse over it, or up.
TButtonState Speed_Button_State(bool enabled, bool pressed, bool down, bool flat, bool mouse_in);

// The number of images in a strip: its width over its height when that is a whole
// number below 6, else 1.
int Glyph_Count_Of(QSize strip);

// The grey of a colour: (77 R + 150 G + 29 B) / 256.
QRgb Grey_Of_Colour(QRgb colour);
// The inactive image: the up image in grey, keeping the transparent and face colours.
QImage Grey_Glyph(const QImage& up, QRgb transparent, QRgb face);
// The disabled image: the glyph's shape embossed in the highlight and shadow colours.
QImage Embossed_Glyph(const QImage& up, QRgb transparent, QRgb highlight, QRgb shadow);

// Where the glyph and the caption go on a face: the glyph on the layout's side at
// `margin` pixels from the edge (-1: glyph and caption centred together), the caption
// `spacing` pixels from the glyph (-1 with margin -1: equal space around and between).
struct TButton_Face_Place {
  QPoint glyph;
  QRect text;
};
TButton_Face_Place Calc_Button_Layout(QRect client, QSize glyph, QSize text, TButtonLayout layout, int margin,
                                      int spacing);

}  // namespace zento
