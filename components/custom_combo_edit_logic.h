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

namespace zento {

// Kind of the glyph on a combo edit's button (stored as 0..3 in form files).
enum TGlyphKind { gkCustom = 0, gkDefault = 1, gkDropDown = 2, gkEllipsis = 3 };

// Where a combo edit paints its own text when its window does not (the numeric edit
// without the focus): the left margin with an open popup or left alignment, against the
// button for right alignment, centred in the room left of the button; the text counts
// one pixel wider while a button shows.
int Combo_Text_Left(Qt::Alignment alignment, int client_width, int button_width,
                    int text_width, int left_margin, bool popup_open);

}  // namespace zento
