/*
 * Paints a picture as the panel's face and decides what a press on it does. The setters for
 * picture, stretch, tiling and auto size end in Picture_Changed, which resizes if asked, updates
 * the opaque flag and requests a repaint. Without a picture, painting falls back to the base
 * panel.
 */
#include "components/trans_panel.h"

#include <QPainter>

namespace zento {

TTransPanel::TTransPanel(QWidget* parent) : TCustomPanel(parent) {}

void TTransPanel::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  Picture_Changed();
}

void TTransPanel::SetStretch(bool on) {
  stretch_ = on;
  if (on) tiled_ = false;
  Picture_Changed();
}

void TTransPanel::SetTiled(bool on) {
  tiled_ = on;
  if (on) stretch_ = false;
  Picture_Changed();
}

void TTransPanel::SetAutoSize(bool on) {
  auto_size_ = on;
  Picture_Changed();
}

void TTransPanel::SetPTransparent(bool on) {
  p_transparent_ = on;
  // Qt then hands mouse events to the widgets beneath.
  setAttribute(Qt::WA_TransparentForMouseEvents, on);
}

void TTransPanel::Picture_Changed() {
  // Resizing comes first because the opaque test compares the picture with the panel's size.
  if (auto_size_ && picture_.width() > 0 && picture_.height() > 0) resize(picture_.size());
  const bool opaque = !picture_.isNull() &&
                      (stretch_ || (picture_.width() >= width() && picture_.height() >= height()));
  // Tells Qt that painting covers the whole panel, so it need not draw the background first.
  setAttribute(Qt::WA_OpaquePaintEvent, opaque);
  update();
}

TPanelPress TTransPanel::Press_At(const QPoint&) const {
  // The order is the priority: transparency beats both caption modes, and AsCaption beats
  // AsFormCaption.
  if (p_transparent_) return TPanelPress::Transparent;
  if (as_caption_) return TPanelPress::MovePanel;
  if (as_form_caption_) return TPanelPress::MoveForm;
  return TPanelPress::Own;
}

void TTransPanel::paintEvent(QPaintEvent* event) {
  if (picture_.isNull()) return TCustomPanel::paintEvent(event);
  QPainter painter(this);
  if (tiled_) {
    // The steps are above zero, as a null picture has already returned.
    for (int y = 0; y < height(); y += picture_.height())
      for (int x = 0; x < width(); x += picture_.width()) painter.drawPixmap(x, y, picture_);
  } else if (stretch_) {
    painter.drawPixmap(rect(), picture_);
  } else {
    painter.drawPixmap(0, 0, picture_);
  }
}

}  // namespace zento
