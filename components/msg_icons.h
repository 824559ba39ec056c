#pragma once
// The four icons of the message dialog (error, question, warning, information), drawn
// here at 32 x 32 pixels rather than taken from the platform's theme, so that every
// screen shows the same box.

#include <QPixmap>

namespace zento {

// The icon of an icon part of the flag word (16, 32, 48, 64); null for 0 or another value.
QPixmap Msg_Icon(int icon);

}  // namespace zento
