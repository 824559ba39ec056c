#pragma once
// The plain event of the own controls and windows: a handler that gets the control (or
// window) it belongs to as sender. An empty handler means none is assigned.

#include <functional>

class QObject;

namespace zento {

using TNotifyEvent = std::function<void(QObject* Sender)>;

// Runs handler with sender when one is assigned.
inline void Fire(const TNotifyEvent& handler, QObject* sender) {
  if (handler) handler(sender);
}

}  // namespace zento
