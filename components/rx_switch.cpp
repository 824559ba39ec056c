/*
 * Paints a two-state lever with an optional caption and flips it on a left click or Space. User
 * input passes through User_Toggle, which checks ReadOnly and the enabled state, and then reaches
 * SetStateOn; program code that calls SetStateOn or Toggle skips those checks. The state is stored
 * before the event fires, so a handler already reads the new value.
 */
#include "components/rx_switch.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zento {

QPixmap Switch_Picture(bool on) {
  QPixmap picture(24, 36);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(64, 64, 64));
  painter.setBrush(QColor(192, 192, 192));
  // The half-pixel offsets put the one-pixel outline on pixel centres, so it stays sharp under
  // antialiasing.
  painter.drawRoundedRect(QRectF(2.5, 0.5, 19, 35), 4, 4);
  painter.setBrush(on ? QColor(0, 160, 0) : QColor(160, 0, 0));
  painter.drawRoundedRect(on ? QRectF(5.5, 3.5, 13, 14) : QRectF(5.5, 18.5, 13, 14), 2, 2);
  return picture;
}

TRxSwitch::TRxSwitch(QWidget* parent)
    : QWidget(parent), glyph_off_(Switch_Picture(false)), glyph_on_(Switch_Picture(true)) {
  setFocusPolicy(Qt::StrongFocus);
  resize(sizeHint());
}

void TRxSwitch::SetStateOn(bool on) {
  // Setting the present state again fires nothing, so a handler that repeats the state does not
  // recurse.
  if (on == state_on_) return;
  state_on_ = on;
  update();
  Fire(on ? OnOn : OnOff, this);
}

void TRxSwitch::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void TRxSwitch::SetGlyphOff(const QPixmap& picture) {
  glyph_off_ = picture;
  update();
}

void TRxSwitch::SetGlyphOn(const QPixmap& picture) {
  glyph_on_ = picture;
  update();
}

QSize TRxSwitch::sizeHint() const {
  // Room for the larger picture in each direction, so a toggle never needs a new size.
  const QSize glyph = glyph_off_.size().expandedTo(glyph_on_.size());
  const int text = caption_.isEmpty() ? 0 : fontMetrics().horizontalAdvance(caption_) + 6;
  return {glyph.width() + text, std::max(glyph.height(), fontMetrics().height())};
}

void TRxSwitch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPixmap& glyph = state_on_ ? glyph_on_ : glyph_off_;
  painter.drawPixmap(0, (height() - glyph.height()) / 2, glyph);
  if (!caption_.isEmpty()) {
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(rect().adjusted(glyph.width() + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, caption_);
  }
}

void TRxSwitch::User_Toggle() {
  if (!ReadOnly && isEnabled()) Toggle();
}

void TRxSwitch::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that was pressed, so dragging off before letting go cancels
  // the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) User_Toggle();
}

void TRxSwitch::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
    User_Toggle();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace zento
