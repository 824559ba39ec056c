/*
 * Gives the PMS windows a first look at their keys through an event filter on the whole
 * application. The filter is installed when the window is shown and taken off when it is hidden or
 * destroyed, with filtering_ keeping the two paired. eventFilter offers a key press to Form_Key
 * once, and keyPressEvent stops an Escape that Form_Key turned down.
 */
#include "pms/windows/pms_dialog.h"

#include <QApplication>
#include <QKeyEvent>

#include "components/msg_box.h"
#include "components/window_helpers.h"
#include "database/services/message_box.h"
#include "pms/windows/pms_dialog_logic.h"

namespace zento {

TPms_Dialog::TPms_Dialog(QWidget* parent) : TDialogBase(parent) { setModal(true); }

TPms_Dialog::~TPms_Dialog() {
  // A window destroyed while still shown no longer gets this class's hideEvent, so the filter
  // comes off here. qApp is null once the application object is gone.
  if (filtering_ && qApp) qApp->removeEventFilter(this);
}

void TPms_Dialog::Place_At(QWidget* owner, const QRect& rect, int alignment, int mode) {
  // Sized first, because the placement depends on the window's final size.
  adjustSize();
  Place_Form_At_Rect(owner, rect, this, alignment, mode);
}

bool TPms_Dialog::Database_Ready() {
  if (Pms_Database_Connected()) return true;
  Msg_Box(Database_Lost_Text(), Database_Lost_Caption(), Msg_Icon_Error);
  return false;
}

void TPms_Dialog::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  if (!filtering_) {
    qApp->installEventFilter(this);
    filtering_ = true;
  }
}

void TPms_Dialog::hideEvent(QHideEvent* event) {
  if (filtering_) {
    qApp->removeEventFilter(this);
    filtering_ = false;
  }
  TDialogBase::hideEvent(event);
}

bool TPms_Dialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // Once per key: at its first receiver (the control with the focus, else the window),
    // not again as it goes on to the parents.
    QWidget* focus = QApplication::focusWidget();
    // The filter sees the events of all windows; when the focus is in another window, only a key
    // sent to this window itself counts.
    QWidget* first = focus && focus->window() == this ? focus : this;
    if (watched == first && Form_Key(static_cast<QKeyEvent*>(event))) return true;
  }
  return TDialogBase::eventFilter(watched, event);
}

void TPms_Dialog::keyPressEvent(QKeyEvent* event) {
  // Without this, QDialog would close the window on an Escape that Form_Key had refused.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  TDialogBase::keyPressEvent(event);
}

}  // namespace zento
