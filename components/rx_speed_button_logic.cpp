/*
 * Each function works from its arguments alone and keeps nothing between calls. The two image
 * functions work on a converted copy, leave the caller's image untouched and take their greys from
 * Grey_Of_Colour. The layout function measures along the one axis its layout uses, centres on the
 * other, and moves the result to the face's origin last.
 */
#include "components/rx_speed_button_logic.h"

#include <QColor>

#include <algorithm>

namespace zento {

// The tests run in order of priority, so a flat button that is down in its group gives bsExclusive
// even without the mouse over it.
TButtonState Speed_Button_State(bool enabled, bool pressed, bool down, bool flat, bool mouse_in) {
  if (!enabled) return bsDisabled;
  if (pressed) return bsDown;
  if (down) return bsExclusive;
  if (flat && !mouse_in) return bsInactive;
  return bsUp;
}

int Glyph_Count_Of(QSize strip) {
  // The height test comes first because the remainder would otherwise divide by zero. A 64x16
  // strip gives 4, while 96x16 gives 6 and falls back to 1.
  if (strip.height() <= 0 || strip.width() % strip.height() != 0) return 1;
  const int count = strip.width() / strip.height();
  return count >= 1 && count < 6 ? count : 1;
}

QRgb Grey_Of_Colour(QRgb colour) {
  // The weights add up to 256, so white stays 255.
  const int grey = (77 * qRed(colour) + 150 * qGreen(colour) + 29 * qBlue(colour)) / 256;
  return qRgba(grey, grey, grey, qAlpha(colour));
}

QImage Grey_Glyph(const QImage& up, QRgb transparent, QRgb face) {
  QImage out = up.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      // Alpha is forced to opaque on both sides so that only the colours are compared.
      const QRgb rgb = line[x] | 0xFF000000u;
      if (qAlpha(line[x]) == 0 || rgb == (transparent | 0xFF000000u) || rgb == (face | 0xFF000000u)) continue;
      line[x] = Grey_Of_Colour(line[x]);
    }
  }
  return out;
}

QImage Embossed_Glyph(const QImage& up, QRgb transparent, QRgb highlight, QRgb shadow) {
  const QImage source = up.convertToFormat(QImage::Format_ARGB32);
  QImage out(source.size(), QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so what lies outside the shape must be cleared.
  out.fill(Qt::transparent);
  // A pixel belongs to the shape when it is drawn and darker than mid-grey, as the
  // monochrome copy of a coloured glyph keeps its lines.
  const auto in_shape = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= source.width() || y >= source.height()) return false;
    const QRgb pixel = source.pixel(x, y);
    if (qAlpha(pixel) == 0 || (pixel | 0xFF000000u) == (transparent | 0xFF000000u)) return false;
    return qRed(Grey_Of_Colour(pixel)) < 192;
  };
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      // The highlight is the shape moved one pixel right and down. The shadow is written second
      // and wins where both fall, so the highlight shows only beside the shape.
      if (in_shape(x - 1, y - 1)) out.setPixel(x, y, highlight | 0xFF000000u);
      if (in_shape(x, y)) out.setPixel(x, y, shadow | 0xFF000000u);
    }
  return out;
}

TButton_Face_Place Calc_Button_Layout(QRect client, QSize glyph, QSize text, TButtonLayout layout, int margin,
                                      int spacing) {
  const bool across = layout == blGlyphLeft || layout == blGlyphRight;
  const int room = across ? client.width() : client.height();
  const int glyph_len = across ? glyph.width() : glyph.height();
  int text_len = across ? text.width() : text.height();
  // With only one of the two present there is no gap. A spacing of -1 becomes 0 too, so a margin
  // of -1 then centres the lone item.
  if (glyph.isEmpty() || text.isEmpty()) spacing = 0;
  if (margin < 0) {
    if (spacing < 0) {
      // Room 100, glyph 16 and caption 30 leave 54, so 18 before, between and after.
      margin = spacing = (room - glyph_len - text_len) / 3;
    } else {
      margin = (room - glyph_len - spacing - text_len) / 2;
    }
  } else if (spacing < 0) {
    spacing = (room - margin - glyph_len - text_len) / 2;
  }
  // Content larger than the face makes these negative; it then starts at the edge.
  margin = std::max(margin, 0);
  spacing = std::max(spacing, 0);
  // The caption gets what is left after the glyph and its gaps (the widget elides it).
  text_len = std::max(0, std::min(text_len, room - margin - glyph_len - spacing));

  TButton_Face_Place place;
  const int glyph_at = margin;
  const int text_at = margin + glyph_len + spacing;
  // The other axis centres both.
  const QPoint centre_glyph((client.width() - glyph.width()) / 2, (client.height() - glyph.height()) / 2);
  const QSize text_size = across ? QSize(text_len, text.height()) : QSize(text.width(), text_len);
  const QPoint centre_text((client.width() - text_size.width()) / 2, (client.height() - text_size.height()) / 2);
  switch (layout) {
    case blGlyphLeft:
      place.glyph = QPoint(glyph_at, centre_glyph.y());
      place.text = QRect(QPoint(text_at, centre_text.y()), text_size);
      break;
    case blGlyphRight:
      // The right and bottom cases measure the same offsets back from the far edge.
      place.glyph = QPoint(room - glyph_at - glyph.width(), centre_glyph.y());
      place.text = QRect(QPoint(room - text_at - text_size.width(), centre_text.y()), text_size);
      break;
    case blGlyphTop:
      place.glyph = QPoint(centre_glyph.x(), glyph_at);
      place.text = QRect(QPoint(centre_text.x(), text_at), text_size);
      break;
    case blGlyphBottom:
      place.glyph = QPoint(centre_glyph.x(), room - glyph_at - glyph.height());
      place.text = QRect(QPoint(centre_text.x(), room - text_at - text_size.height()), text_size);
      break;
  }
  place.glyph += client.topLeft();
  place.text.translate(client.topLeft());
  return place;
}

}  // namespace zento
