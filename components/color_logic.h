#pragma once
// Colours of the own controls: a TColor is 0x00BBGGRR (red in the low byte, as the stored
// forms and settings write them) or a system colour (high byte 0xFF, the low byte naming
// the element: button face, window, highlight...), which takes the look of the running
// desktop through the application palette.

#include <QColor>

#include <cstdint>

namespace zento {

using TColor = uint32_t;

constexpr TColor Rgb_Color(int red, int green, int blue) {
  return static_cast<TColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int Red_Of(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int Green_Of(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int Blue_Of(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }

// Named colours.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
// No colour at all (nothing is painted), and "the control's default".
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// System colours.
constexpr TColor clSystemColor = 0xFF000000;
constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clActiveCaption = clSystemColor | 2;
constexpr TColor clInactiveCaption = clSystemColor | 3;
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clMenuText = clSystemColor | 7;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clCaptionText = clSystemColor | 9;
constexpr TColor clActiveBorder = clSystemColor | 10;
constexpr TColor clInactiveBorder = clSystemColor | 11;
constexpr TColor clAppWorkSpace = clSystemColor | 12;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clInactiveCaptionText = clSystemColor | 19;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor cl3DDkShadow = clSystemColor | 21;
constexpr TColor cl3DLight = clSystemColor | 22;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clInfoBk = clSystemColor | 24;
constexpr TColor clHotLight = clSystemColor | 26;
constexpr TColor clGradientActiveCaption = clSystemColor | 27;
constexpr TColor clGradientInactiveCaption = clSystemColor | 28;
constexpr TColor clMenuHighlight = clSystemColor | 29;
constexpr TColor clMenuBar = clSystemColor | 30;

constexpr bool Is_System_Color(TColor c) { return (c & 0xFF000000) == clSystemColor; }

// The colour as Qt draws it: a system colour through the application palette (the
// default palette while no application runs), clNone transparent, any other value its
// red, green and blue bytes.
QColor To_QColor(TColor color);

// The colour in RGB form (0x00BBGGRR): a system colour resolved through the palette.
TColor Color_To_Rgb(TColor color);

// A Qt colour as a TColor (its red, green and blue; the alpha is dropped).
TColor From_QColor(const QColor& color);

// The colour resolved to RGB with each of red, green and blue raised by percent x 255 / 100
// (at most 255), computed exactly and rounded to the nearest integer with halves to even:
// 10 percent adds 25.5, so 100 becomes 126 and 101 also 126. A negative percent darkens.
// The high byte of an RGB colour is kept.
TColor Lighten_Color(TColor color, int percent);
// The same, lowered by percent x 255 / 100 (at least 0); a negative percent lightens.
TColor Darken_Color(TColor color, int percent);

// One channel value moved by percent x 255 / 100 (up for a positive percent), rounded
// half to even and kept within 0..255: the step both routines above apply.
int Shift_Channel(int value, int percent);

}  // namespace zento
