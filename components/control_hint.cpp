/*
 * Replaces a widget's tool tip and status tip together, both cut from one string.
 */
#include "components/control_hint.h"

#include <QWidget>

#include "components/control_hint_logic.h"

namespace zento {

void Set_Control_Hint(QWidget* control, const QString& hint) {
  control->setToolTip(Short_Hint_Part(hint));
  control->setStatusTip(Long_Hint_Part(hint));
}

}  // namespace zento
