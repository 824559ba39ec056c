#pragma once
// The show, hide, enable and disable events the own controls share, silent while a
// control is loading or being destroyed.

#include "components/loading_state.h"
#include "components/notify_event.h"

class QEvent;
class QWidget;

namespace zento {

class TStateEvents : public TLoadingState {
 public:
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnEnabled;
  TNotifyEvent OnDisabled;

 protected:
  // Called from the control's event(): fires the event a visibility or enabled change asks.
  void State_Event(QWidget* self, const QEvent* event);
};

}  // namespace zento
