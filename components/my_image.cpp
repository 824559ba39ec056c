/*
 * Draws a pixmap in a widget with an optional background fill, colour-keyed transparency and
 * frames, and turns a left press and release into OnClick. The setters here store an option, then
 * repaint where needed, either directly or through Picture_Changed(), which also redoes the
 * automatic size and the opaque flag. paintEvent works from the stored options on each call and
 * takes its target from PictureRect unless tiling is on. pressed_ links a press to its release.
 */
#include "components/my_image.h"

#include <QBitmap>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zento {

namespace {

// A 1-pixel frame on the outermost pixels of r.
void Frame(QPainter& painter, const QRect& r, TColor color) {
  if (r.width() <= 0 || r.height() <= 0) return;
  painter.setPen(QPen(To_QColor(color), 0));
  painter.setBrush(Qt::NoBrush);
  // drawRect with a one-pixel pen reaches one pixel past the given width and height, so a 105 x
  // 105 rectangle is passed as 104 x 104 to touch pixels 0 to 104 and stay inside r.
  painter.drawRect(r.adjusted(0, 0, -1, -1));
}

}  // namespace

TMyImage::TMyImage(QWidget* parent) : QWidget(parent) { resize(105, 105); }

TMyImage::~TMyImage() { Begin_Destroying(); }

// Needs a picture with at least one row, since a null one would be read at row -1; both callers
// check first. It converts the whole pixmap to an image for a single pixel, so it is not meant for
// every repaint.
TColor TMyImage::Bottom_Left_Colour() const {
  const QImage image = picture_.toImage();
  return From_QColor(image.pixelColor(0, image.height() - 1));
}

void TMyImage::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  // The sample is taken whatever transparent_auto_ says, so a colour chosen by hand has to be set
  // after the picture. An empty picture leaves the previous colour in place.
  if (picture_.width() > 0 && picture_.height() > 0) transparent_color_ = Bottom_Left_Colour();
  Picture_Changed();
}

void TMyImage::Picture_Changed() {
  if (auto_size_ && picture_.width() > 0 && picture_.height() > 0) resize(picture_.size());
  // Opaque only where the picture covers the whole control.
  const bool opaque = !picture_.isNull() && !transparent_ &&
                      (layout_.stretch || (picture_.width() >= width() && picture_.height() >= height()));
  // The flag tells Qt not to clear the background before painting. With a colour set, a picture
  // present and transparency off, paintEvent fills the whole control first, so margins left by
  // proportional scaling are covered too.
  setAttribute(Qt::WA_OpaquePaintEvent, opaque && color_ != clDefault);
  update();
}

void TMyImage::SetAutoSize(bool on) {
  auto_size_ = on;
  Picture_Changed();
}

void TMyImage::SetCenter(bool on) {
  layout_.center = on;
  Picture_Changed();
}

void TMyImage::SetStretch(bool on) {
  layout_.stretch = on;
  // paintEvent tests tiled_ before it looks at the layout, so stretching would have no effect with
  // tiling left on.
  if (on) tiled_ = false;
  Picture_Changed();
}

void TMyImage::SetStretchOnlyWhenBigger(bool on) {
  layout_.stretch_only_when_bigger = on;
  // PictureRect reads this option only together with stretch, so otherwise nothing on screen
  // changes.
  if (layout_.stretch) update();
}

void TMyImage::SetTiled(bool on) {
  tiled_ = on;
  if (on) layout_.stretch = false;
  Picture_Changed();
}

void TMyImage::SetTransparent(bool on) {
  transparent_ = on;
  if (on && transparent_auto_ && !picture_.isNull()) transparent_color_ = Bottom_Left_Colour();
  Picture_Changed();
}

void TMyImage::SetTransparentColor(TColor color) {
  transparent_color_ = color;
  update();
}

void TMyImage::SetTranspBackToEmpty(bool on) {
  transp_back_to_empty_ = on;
  update();
}

void TMyImage::SetRectInternal(bool on) {
  rect_internal_ = on;
  update();
}

void TMyImage::SetRectIntColor(TColor color) {
  rect_int_color_ = color;
  update();
}

void TMyImage::SetRectExternal(bool on) {
  rect_external_ = on;
  update();
}

void TMyImage::SetRectExtColor(TColor color) {
  rect_ext_color_ = color;
  update();
}

void TMyImage::SetColor(TColor color) {
  color_ = color;
  Picture_Changed();
}

QRect TMyImage::Picture_Rect() const { return PictureRect(picture_.size(), size(), layout_); }

void TMyImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Without a colour of its own (or with a transparent picture that leaves its background
  // empty) the parent shows through.
  const bool fill = color_ != clDefault && (!transparent_ || transp_back_to_empty_ || picture_.isNull());
  if (fill) painter.fillRect(rect(), To_QColor(color_));
  if (picture_.isNull()) return;

  // The mask goes on a copy, so picture_ keeps its pixels and another transparent colour can be
  // applied later.
  QPixmap shown = picture_;
  if (transparent_) shown.setMask(picture_.createMaskFromColor(To_QColor(transparent_color_), Qt::MaskInColor));
  if (tiled_) {
    // Tiles start at the top left and the last ones are clipped: a 40-pixel picture in a 105-pixel
    // control is drawn at 0, 40 and 80.
    for (int y = 0; y < height(); y += shown.height())
      for (int x = 0; x < width(); x += shown.width()) painter.drawPixmap(x, y, shown);
  } else {
    const QRect target = Picture_Rect();
    // Smoothing is on only when the picture is really scaled.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, target.size() != shown.size());
    painter.drawPixmap(target, shown);
    if (rect_internal_) Frame(painter, target, rect_int_color_);
  }
  // Drawn last so that it lies over the picture, and also when tiled, unlike the inner frame. A
  // null picture has returned earlier and gets neither.
  if (rect_external_) Frame(painter, rect(), rect_ext_color_);
}

bool TMyImage::event(QEvent* event) {
  State_Event(this, event);
  return QWidget::event(event);
}

void TMyImage::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  Fire(OnMove, this);
}

void TMyImage::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  MouseEntered();
}

void TMyImage::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  MouseLeft();
}

void TMyImage::MouseEntered() { Fire(OnMouseEnter, this); }

void TMyImage::MouseLeft() { Fire(OnMouseLeave, this); }

void TMyImage::mousePressEvent(QMouseEvent* event) {
  // Without a click handler the press belongs to what lies beneath (a form dragged by it).
  if (!OnClick || event->button() != Qt::LeftButton) return event->ignore();
  pressed_ = true;
}

void TMyImage::mouseReleaseEvent(QMouseEvent* event) {
  // A click needs a press that was taken here and a release inside the control; dragging out
  // before letting go cancels it.
  const bool click = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) Fire(OnClick, this);
}

}  // namespace zento
