/*
 * Turns raw Qt events into the controls' own notions: a key with replaced text, a completed click,
 * a change of state.
 */
#include "components/control_events.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace zento {

void Pass_Key_As(QKeyEvent* event, const QString& text, const std::function<void(QKeyEvent*)>& handle) {
  if (text == event->text()) {
    handle(event);
    return;
  }
  QKeyEvent converted(event->type(), event->key(), event->modifiers(), text, event->isAutoRepeat(),
                      static_cast<ushort>(event->count()));
  handle(&converted);
  // Qt looks at the original's flag to decide whether the key goes on to the parent.
  event->setAccepted(converted.isAccepted());
}

void TClickTracker::Press(const QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

bool TClickTracker::Release(const QWidget* control, const QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && control->rect().contains(event->position().toPoint());
  // Any release uses up the press, even one outside the control.
  pressed_ = false;
  return click;
}

void TStateEvents::State_Event(QWidget* self, const QEvent* event) {
  if (Loading() || Destroying()) return;
  switch (event->type()) {
    // The ToParent kinds tell of the control's own showing, not of a hidden ancestor.
    case QEvent::ShowToParent: Fire(OnShow, self); break;
    case QEvent::HideToParent: Fire(OnHide, self); break;
    case QEvent::EnabledChange: Fire(self->isEnabled() ? OnEnabled : OnDisabled, self); break;
    default: break;
  }
}

}  // namespace zento
