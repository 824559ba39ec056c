#pragma once
// The show, hide, enable and disable events the own controls share, silent while a
// control is loading or being destroyed, and their clicks.

#include "components/loading_state.h"
#include "components/notify_event.h"

#include <functional>

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QString;
class QWidget;

namespace zento {

// Hands a key on to `handle` with the text it stands for (a letter in the control's case,
// a separator it turned into another); the original event takes the answer.
void Pass_Key_As(QKeyEvent* event, const QString& text, const std::function<void(QKeyEvent*)>& handle);

// A click as the desktop counts one: a left press on the control and its release inside it.
class TClickTracker {
 public:
  void Press(const QMouseEvent* event);
  // True when this release completes a click.
  bool Release(const QWidget* control, const QMouseEvent* event);

 private:
  bool pressed_ = false;
};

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
