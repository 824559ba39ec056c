/*
 * Shows a caption written in a small markup and reports clicks on it. SetCaption parses the text
 * once into lines_, from which both measuring and painting work, each with a renderer built for
 * the current font. Fit() has to follow whatever changes the measured size.
 */
#include "components/my_jv_ht_label.h"

#include "components/markup_renderer.h"
#include "components/my_label.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zento {

TMyJvHTLabel::TMyJvHTLabel(QWidget* parent) : QWidget(parent) {}

void TMyJvHTLabel::SetCaption(const QString& markup) {
  caption_ = markup;
  lines_ = Parse_Markup(markup);
  Fit();
  update();
}

void TMyJvHTLabel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  update();
}

void TMyJvHTLabel::SetAutoSize(bool on) {
  auto_size_ = on;
  Fit();
}

QSize TMyJvHTLabel::sizeHint() const { return TMarkupRenderer(font()).Size_Of(lines_); }

void TMyJvHTLabel::Fit() {
  if (auto_size_) resize(sizeHint());
  // Also needed with automatic size off, since a surrounding layout has to ask for the new size
  // hint.
  updateGeometry();
}

void TMyJvHTLabel::changeEvent(QEvent* event) {
  // The parsed lines do not depend on the font, so they are only measured again.
  if (event->type() == QEvent::FontChange) Fit();
  QWidget::changeEvent(event);
}

void TMyJvHTLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TMarkupRenderer(font()).Paint(painter, rect(), lines_, palette().color(QPalette::WindowText),
                                   Horizontal_Alignment(alignment_));
}

void TMyJvHTLabel::mousePressEvent(QMouseEvent* event) {
  if (Label_Press_Falls_Through(this, as_caption_, static_cast<bool>(OnClick))) return event->ignore();
  // Other buttons are accepted too, but only the left one can become a click.
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void TMyJvHTLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) Fire(OnClick, this);
}

}  // namespace zento
