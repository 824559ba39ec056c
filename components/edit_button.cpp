#include "components/edit_button.h"

#include <QMouseEvent>
#include <QPainter>

namespace zento {
namespace {

// The glyphs are strips in the speed button's sense: their bottom-left pixel is the
// colour that shows the face through, so every glyph starts filled with it and leaves
// that pixel alone.
constexpr QRgb Glyph_Key = qRgb(128, 128, 0);

QPixmap Glyph_Canvas(int width, int height) {
  QPixmap pixmap(width, height);
  pixmap.fill(QColor::fromRgb(Glyph_Key));
  return pixmap;
}

}  // namespace

TEditButton::TEditButton(QWidget* edit) : TRxSpeedButton(edit) {
  setObjectName(QStringLiteral("Button"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  // The glyph stays black while the mouse is elsewhere; disabled it is embossed.
  SetGrayedInactive(false);
}

void TEditButton::Set_Glyph(TGlyphKind kind, const QPixmap& default_glyph,
                            const QPixmap& custom) {
  QPixmap glyph;
  switch (kind) {
    case gkCustom: glyph = custom; break;
    case gkDefault: glyph = default_glyph; break;
    case gkDropDown: glyph = Drop_Down_Glyph(); break;
    case gkEllipsis: glyph = Ellipsis_Glyph(width()); break;
  }
  SetGlyph(glyph);
  // The family's own glyphs are one image each, whatever their width says; a custom
  // strip keeps the count its size gives.
  if (kind != gkCustom) SetNumGlyphs(1);
}

void TEditButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && OnLeftPress) OnLeftPress();
  TRxSpeedButton::mousePressEvent(event);
}

void TEditButton::mouseReleaseEvent(QMouseEvent* event) {
  if (swallow_click_ && event->button() == Qt::LeftButton) {
    swallow_click_ = false;
    setDown(false);
    event->accept();
    return;
  }
  TRxSpeedButton::mouseReleaseEvent(event);
}

QPixmap Drop_Down_Glyph() {
  QPixmap pixmap = Glyph_Canvas(7, 4);
  QPainter p(&pixmap);
  p.setPen(Qt::black);
  for (int row = 0; row < 4; ++row) p.drawLine(row, row, 6 - row, row);
  return pixmap;
}

QPixmap Ellipsis_Glyph(int button_width) {
  const int width = qMax(button_width - 6, 1);
  const int gap = qBound(1, (width - 6) / 2, 3);
  QPixmap pixmap = Glyph_Canvas(width, 4);
  QPainter p(&pixmap);
  const int dots_width = 3 * 2 + 2 * gap;
  const int left = (width - dots_width) / 2;
  for (int dot = 0; dot < 3; ++dot) p.fillRect(left + dot * (2 + gap), 1, 2, 2, Qt::black);
  return pixmap;
}

QPixmap Folder_Glyph() {
  QPixmap pixmap = Glyph_Canvas(16, 13);
  QPainter p(&pixmap);
  p.setPen(QColor(96, 64, 0));
  p.setBrush(QColor(255, 214, 90));
  p.drawRect(1, 1, 6, 2);    // the tab
  p.drawRect(1, 3, 14, 8);   // the folder
  return pixmap;
}

QPixmap Calculator_Glyph() {
  QPixmap pixmap = Glyph_Canvas(14, 12);
  QPainter p(&pixmap);
  p.setPen(Qt::black);
  p.setBrush(QColor(192, 192, 192));
  p.drawRect(1, 0, 11, 11);
  p.fillRect(3, 2, 8, 2, QColor(0, 128, 0));  // the display
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) p.fillRect(3 + column * 3, 6 + row * 3, 2, 2, Qt::black);
  }
  return pixmap;
}

}  // namespace zento
