#pragma once
// A control's hint is "short|long": the short part shows beside the control, the long
// part in the window's hint panel. Without "|" both are the whole hint.

#include <QString>

namespace zento {

QString Short_Hint_Part(const QString& hint);
QString Long_Hint_Part(const QString& hint);

}  // namespace zento
