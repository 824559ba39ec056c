#pragma once
// Gives a control its "short|long" hint: the short part as its tool tip, the long part as
// its status tip, which the window's hint panel shows.

#include <QString>

class QWidget;

namespace zento {

void Set_Control_Hint(QWidget* control, const QString& hint);

}  // namespace zento
