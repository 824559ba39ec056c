/*
 * Keeps a control's colour a set percentage away from its parent's. One event filter on the
 * control notices a new parent, another on the current parent notices palette changes, and both
 * end in Apply, which hands the shade to the callback.
 */
#include "components/parent_color.h"

#include <QEvent>
#include <QWidget>

namespace zento {

TColor Parent_Color_Shade(TColor parent_colour, int percent) {
  if (percent > 0) return Lighten_Color(parent_colour, percent);
  if (percent < 0) return Darken_Color(parent_colour, -percent);
  return parent_colour;
}

TColor Widget_Color(const QWidget* widget) {
  return From_QColor(widget->palette().color(widget->backgroundRole()));
}

TParentColorLink::TParentColorLink(QWidget* control, std::function<void(TColor)> apply)
    : QObject(control), control_(control), apply_(std::move(apply)) {
  control_->installEventFilter(this);
  Watch_Parent();
}

void TParentColorLink::SetPercent(int percent) {
  percent_ = percent;
  following_ = true;
  Apply();
}

void TParentColorLink::Watch_Parent() {
  QWidget* parent = control_->parentWidget();
  if (watched_ == parent) return;
  // The filter leaves the old parent before the pointer is overwritten, else a former parent would
  // keep sending its events here.
  if (watched_ != nullptr) watched_->removeEventFilter(this);
  watched_ = parent;
  if (watched_ != nullptr) watched_->installEventFilter(this);
}

void TParentColorLink::Apply() {
  // Without a parent the callback is not called.
  if (QWidget* parent = control_->parentWidget()) apply_(Parent_Color_Shade(Widget_Color(parent), percent_));
}

bool TParentColorLink::eventFilter(QObject* watched, QEvent* event) {
  if (watched == control_ && event->type() == QEvent::ParentChange) {
    Watch_Parent();
    if (following_) Apply();
  } else if (watched == watched_ && event->type() == QEvent::PaletteChange && following_) {
    Apply();
  }
  // False lets both widgets handle the event themselves.
  return false;
}

}  // namespace zento
