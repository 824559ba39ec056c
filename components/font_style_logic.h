#pragma once
// Font styles as the stored files and cell formats keep them: a set of bits, and the
// letters "b", "i", "u", "s" that the layout and print-settings files write.

#include <QFont>
#include <QString>

namespace zento {

enum TFontStyle : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = int;

TFontStyles Font_Styles_Of(const QFont& font);
void Apply_Font_Styles(QFont& font, TFontStyles styles);

// The letters of the styles present, in the order b, i, u, s ("" for none).
QString FontStyles_To_Str(TFontStyles styles);
QString Font_Style_Str(const QFont& font);
// Each of the four lower-case letters anywhere in the text adds its style.
TFontStyles Str_To_FontStyles(const QString& text);

// The font's character height in pixels on a screen of 96 dots per inch, the screen the
// stored forms and print settings were made on (a positive number).
int Font_Pixel_Height(const QFont& font);

}  // namespace zento
