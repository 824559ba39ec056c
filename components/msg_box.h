#pragma once
// The message routines every window calls. Each shows the program's own message dialog
// (msg_dialog.h) through the dialog seam, over the active form; main thread only (threads
// reach the user through window messages to the main window).

#include <QPixmap>
#include <QString>

#include "components/msg_box_logic.h"
#include "components/services/dialogs.h"

namespace zento {

// A statement or an error: true when a button closed the dialog. The caption "ΛΑΘΟΣ"
// makes it an error box with one OK button whatever the flags.
bool Msg_Box(const QString& text, const QString& caption, int flags);
// The modal result (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No); 0 when
// nothing was shown.
int Msg_Box_Result(const QString& text, int flags, const QString& caption);
// As Msg_Box without the caption rule.
bool Msg_Box_Flags(const QString& text, const QString& caption, int flags);
// The information box (flags 64, OK); the picture is not shown.
bool Msg_Box_Picture(const QString& text, const QString& caption, const QPixmap& picture);
// The modal result, centred on the active form (the screen without one), stay on top.
// Without quiet the dialog beeps first.
int Msg_Dlg(const QString& text, const QString& caption, bool quiet, const QPixmap& picture, int flags);
// The dialog itself: the modal result, 0 when nothing was shown or on any failure.
int Msg_Dialog(const QString& text, const QString& caption, int flags, TMsg_Position position, bool stay_on_top,
               bool bring_to_front, bool quiet);

}  // namespace zento
