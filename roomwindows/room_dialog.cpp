/*
 * Gives the room window's dialogs their shared life cycle. Showing one publishes its handle and
 * puts an event filter on the whole application; hiding or destroying it undoes both. While it is
 * shown, key presses pass through eventFilter to the derived class's Form_Key, and messages arrive
 * through handleMessage.
 */
#include "roomwindows/room_dialog.h"

#include <QApplication>
#include <QKeyEvent>

#include "components/msg_box.h"
#include "components/window_helpers.h"
#include "platform/message_ids.h"
#include "roomwindows/room_dialog_logic.h"

namespace zento {

TRoom_Dialog::TRoom_Dialog(QWidget* parent) : TDialogBase(parent), MessageReceiver(this) { setModal(true); }

TRoom_Dialog::~TRoom_Dialog() {
  // Clears the shared handle only if it is still this window's, so one stored since by another
  // dialog survives. The destructor repeats the work of hideEvent because a virtual call made from
  // a base destructor no longer reaches this class.
  if (Handle_Global && Handle_Global->load() == handle()) Handle_Global->store(No_Window);
  if (filtering_ && qApp) qApp->removeEventFilter(this);
  releaseHandle();
}

void TRoom_Dialog::Place_At(QWidget* owner, const QRect& rect, int alignment, int mode) {
  // The size has to be settled first, since the placement depends on it.
  adjustSize();
  Place_Form_At_Rect(owner, rect, this, alignment, mode);
}

bool TRoom_Dialog::Database_Ready(int icon) {
  if (Room_Database_Connected()) return true;
  Msg_Box(Room_Database_Lost_Text(), Room_Database_Lost_Caption(), icon);
  return false;
}

intptr_t TRoom_Dialog::handleMessage(unsigned msg, uintptr_t wParam, intptr_t) {
  if (msg == WM_CLOSE) close();
  else if (msg == WM_NET_SYNC) Net_Sync(static_cast<int32_t>(static_cast<uint32_t>(wParam)));
  return 0;
}

void TRoom_Dialog::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  if (Handle_Global) Handle_Global->store(handle());
  if (!filtering_) {
    qApp->installEventFilter(this);
    filtering_ = true;
  }
}

void TRoom_Dialog::hideEvent(QHideEvent* event) {
  if (Handle_Global && Handle_Global->load() == handle()) Handle_Global->store(No_Window);
  if (filtering_) {
    qApp->removeEventFilter(this);
    filtering_ = false;
  }
  TDialogBase::hideEvent(event);
}

bool TRoom_Dialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // Once per key: at its first receiver (the control with the focus, else the window),
    // not again as it goes on to the parents.
    QWidget* focus = QApplication::focusWidget();
    // When the focus is in another window or nowhere, the dialog itself counts as the first
    // receiver.
    QWidget* first = focus && focus->window() == this ? focus : this;
    if (watched == first && Form_Key(static_cast<QKeyEvent*>(event))) return true;
  }
  return TDialogBase::eventFilter(watched, event);
}

void TRoom_Dialog::keyPressEvent(QKeyEvent* event) {
  // Form_Key has already been offered this key and left it unused; accepting it here ends its
  // journey.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  TDialogBase::keyPressEvent(event);
}

}  // namespace zento
