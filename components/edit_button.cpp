#include "components/edit_button.h"

#include <QMouseEvent>
#include <QPainter>

namespace zento {

TEditButton::TEditButton(QWidget* edit) : QToolButton(edit) {
  setObjectName(QStringLiteral("Button"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setAutoRaise(false);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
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
  setIcon(QIcon(glyph));
  setIconSize(glyph.isNull() ? QSize() : glyph.size());
}

void TEditButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && OnLeftPress) OnLeftPress();
  QToolButton::mousePressEvent(event);
}

void TEditButton::mouseReleaseEvent(QMouseEvent* event) {
  if (swallow_click_ && event->button() == Qt::LeftButton) {
    swallow_click_ = false;
    setDown(false);
    event->accept();
    return;
  }
  QToolButton::mouseReleaseEvent(event);
}

QPixmap Drop_Down_Glyph() {
  QPixmap pixmap(7, 4);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(Qt::black);
  for (int row = 0; row < 4; ++row) p.drawLine(row, row, 6 - row, row);
  return pixmap;
}

QPixmap Ellipsis_Glyph(int button_width) {
  const int width = qMax(button_width - 6, 1);
  const int gap = qBound(1, (width - 6) / 2, 3);
  QPixmap pixmap(width, 4);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  const int dots_width = 3 * 2 + 2 * gap;
  const int left = (width - dots_width) / 2;
  for (int dot = 0; dot < 3; ++dot) p.fillRect(left + dot * (2 + gap), 1, 2, 2, Qt::black);
  return pixmap;
}

QPixmap Folder_Glyph() {
  QPixmap pixmap(16, 13);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QColor(128, 96, 0));
  p.setBrush(QColor(255, 214, 90));
  p.drawRect(0, 2, 6, 2);    // the tab
  p.drawRect(0, 4, 14, 8);   // the folder
  return pixmap;
}

QPixmap Calculator_Glyph() {
  QPixmap pixmap(14, 12);
  pixmap.fill(Qt::transparent);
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
