/*
 * A drop-down window that never takes the focus and reports its closing through OnCloseUp.
 */
#include "components/popup_window.h"

#include <QMouseEvent>

namespace zento {

TPopupWindow::TPopupWindow(QWidget* editor)
    : QFrame(editor, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                         Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint),
      editor_(editor) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  QFrame::hide();
}

// Does not hide the window; whoever handles OnCloseUp has to call Hide.
void TPopupWindow::CloseUp(bool accept) {
  if (OnCloseUp) OnCloseUp(this, accept);
}

void TPopupWindow::Show(QPoint origin) {
  move(origin);
  QFrame::show();
  popup_visible_ = true;
}

void TPopupWindow::Hide() {
  QFrame::hide();
  popup_visible_ = false;
}

void TPopupWindow::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  // Qt sends the release to the widget that was pressed even when the pointer has left it, so
  // dragging outside before releasing reports a refusal.
  if (event->button() == Qt::LeftButton) CloseUp(rect().contains(event->position().toPoint()));
}

}  // namespace zento
