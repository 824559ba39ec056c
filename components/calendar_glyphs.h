#pragma once
// The pictures the calendars and date edits draw themselves: the bar arrows "PREV2",
// "PREV1", "NEXT1", "NEXT2" (one or two triangles) and "DEDITBMP", the date edit's
// calendar leaf in its enabled and disabled look side by side.

#include <QPixmap>
#include <QString>

namespace zento {

// The arrow of one name (an empty picture for another name).
QPixmap Calendar_Glyph(const QString& name);
// 2 glyphs of 16 x 16: enabled, disabled.
QPixmap Date_Edit_Glyph();

}  // namespace zento
