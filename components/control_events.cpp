#include "components/control_events.h"

#include <QEvent>
#include <QWidget>

namespace zento {

void TStateEvents::State_Event(QWidget* self, const QEvent* event) {
  if (Loading() || Destroying()) return;
  switch (event->type()) {
    case QEvent::ShowToParent: Fire(OnShow, self); break;
    case QEvent::HideToParent: Fire(OnHide, self); break;
    case QEvent::EnabledChange: Fire(self->isEnabled() ? OnEnabled : OnDisabled, self); break;
    default: break;
  }
}

}  // namespace zento
