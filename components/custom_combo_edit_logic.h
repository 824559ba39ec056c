#pragma once
// What a combo edit decides without widgets: where its popup opens.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zento {

// Which edges of popup and edit line up (stored as 0 and 1 in form files).
enum TPopupAlign { epaRight = 0, epaLeft = 1 };

// The screen position of a popup of `popup` size for an edit whose top-left corner is
// at `edit_top_left` on the screen `screen`: below the edit, or above it when it would
// pass the screen's bottom; right edges aligned (`epaRight`, or from the edit's left when
// that would start left of the screen) or left edges aligned (`epaLeft`, or right-aligned
// when that would pass the screen's right edge); at last kept inside the screen's width.
QPoint Popup_Position(QPoint edit_top_left, QSize edit, QSize popup, const QRect& screen,
                      TPopupAlign align);

}  // namespace zento
