/*
 * Ends the loading state once per control, children before their window.
 */
#include "components/loading_state.h"

#include <QWidget>

namespace zento {

void TLoadingState::Finish_Loading() {
  if (!loading_) return;
  // Cleared before Loaded(), so that step sees Loading() false and a nested call returns at once.
  loading_ = false;
  Loaded();
}

void Run_Loaded_Steps(QWidget* window) {
  if (window == nullptr) return;
  const QList<QObject*> children = window->findChildren<QObject*>();
  for (QObject* child : children) {
    if (auto* control = dynamic_cast<TLoadingState*>(child)) control->Finish_Loading();
  }
  if (auto* self = dynamic_cast<TLoadingState*>(window)) self->Finish_Loading();
}

}  // namespace zento
