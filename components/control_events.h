#pragma once
// The notification events the own controls share: a handler per event, empty = none, and
// the show, hide, enable and disable events that stay silent while a control is loading
// or being destroyed.

#include "components/loading_state.h"

#include <functional>

class QEvent;
class QObject;
class QWidget;

namespace zento {

using TNotifyEvent = std::function<void(QObject* Sender)>;

// Calls a handler when there is one.
inline void Fire(const TNotifyEvent& event, QObject* sender) {
  if (event) event(sender);
}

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
