/*
 * Converts between a QFont, a set of style bits and the letters for those bits; one table serves
 * both directions of the letter conversion.
 */
#include "components/font_style_logic.h"

namespace zento {

namespace font_style_logic {

struct Style_Letter {
  TFontStyle style;
  QChar letter;
};
// The order here is the order of the letters written: bits 1 and 4 together (5) give "bu".
constexpr Style_Letter Letters[] = {
    {fsBold, QChar('b')}, {fsItalic, QChar('i')}, {fsUnderline, QChar('u')}, {fsStrikeOut, QChar('s')}};

}  // namespace font_style_logic

TFontStyles Font_Styles_Of(const QFont& font) {
  return (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) | (font.underline() ? fsUnderline : 0) |
         (font.strikeOut() ? fsStrikeOut : 0);
}

void Apply_Font_Styles(QFont& font, TFontStyles styles) {
  font.setBold(styles & fsBold);
  font.setItalic(styles & fsItalic);
  font.setUnderline(styles & fsUnderline);
  font.setStrikeOut(styles & fsStrikeOut);
}

QString FontStyles_To_Str(TFontStyles styles) {
  QString text;
  for (const auto& entry : font_style_logic::Letters)
    if (styles & entry.style) text += entry.letter;
  return text;
}

QString Font_Style_Str(const QFont& font) { return FontStyles_To_Str(Font_Styles_Of(font)); }

TFontStyles Str_To_FontStyles(const QString& text) {
  TFontStyles styles = 0;
  for (const auto& entry : font_style_logic::Letters)
    if (text.contains(entry.letter)) styles |= entry.style;
  return styles;
}

// A font set in points answers -1 for its pixel size, so the points are converted: 12 points give
// 12 * 96 / 72 = 16 pixels.
int Font_Pixel_Height(const QFont& font) {
  if (font.pixelSize() > 0) return font.pixelSize();
  return qRound(font.pointSizeF() * 96.0 / 72.0);
}

}  // namespace zento
