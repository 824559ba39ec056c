#include "components/trans_panel.h"

#include "components/my_image_logic.h"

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

void TTransPanel::Picture_Changed() {
  if (auto_size_ && picture_.width() > 0 && picture_.height() > 0) resize(picture_.size());
  const bool opaque = !picture_.isNull() &&
                      (stretch_ || (picture_.width() >= width() && picture_.height() >= height()));
  setAttribute(Qt::WA_OpaquePaintEvent, opaque);
  update();
}

TPanelPress TTransPanel::Press_At(const QPoint&) const {
  if (PTransparent()) return TPanelPress::Transparent;
  if (AsCaption()) return TPanelPress::MovePanel;
  if (AsFormCaption()) return TPanelPress::MoveForm;
  return TPanelPress::Own;
}

void TTransPanel::paintEvent(QPaintEvent* event) {
  if (picture_.isNull()) return TCustomPanel::paintEvent(event);
  QPainter painter(this);
  if (tiled_) {
    Draw_Tiled(painter, size(), picture_);
  } else if (stretch_) {
    painter.drawPixmap(rect(), picture_);
  } else {
    painter.drawPixmap(0, 0, picture_);
  }
}

}  // namespace zento
