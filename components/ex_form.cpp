/*
 * Moves, snaps and drags a popup window. Moves and resizes both end in Snap, which takes the new
 * position from Snap_To_Work_Area; a left press goes through Press_Drags and, if it may drag,
 * hands the mouse to drag_, which then gets each move and release before the base class does.
 */
#include "components/ex_form.h"

#include "components/desktop_routines.h"
#include "components/ex_form_logic.h"

#include <QMouseEvent>

namespace zento {

TExForm::TExForm() : TFormBase(nullptr) {}

void TExForm::SetIndependent(bool on) {
  if (on == independent_) return;
  independent_ = on;
  // Changing the flags makes the window system build the window again.
  const bool was_visible = isVisible();
  // Qt hides a window whose flags change, which is why visibility is read before this and restored
  // after.
  setWindowFlag(Qt::Tool, on);
  if (was_visible) show();
  Fire(OnRecreate, this);
}

void TExForm::Snap() {
  if (!force_dock_ || snapping_ || !isWindow()) return;
  const QRect frame = frameGeometry();
  const QRect snapped = Snap_To_Work_Area(frame, Get_Work_Area(), stick_at_, snapped_);
  if (snapped.topLeft() == frame.topLeft()) return;
  // The move can bring moveEvent back into Snap before it returns; the flag stops that nested
  // call.
  snapping_ = true;
  move(snapped.topLeft());
  snapping_ = false;
}

void TExForm::moveEvent(QMoveEvent* event) {
  TFormBase::moveEvent(event);
  Snap();
}

void TExForm::resizeEvent(QResizeEvent* event) {
  TFormBase::resizeEvent(event);
  Snap();
}

bool TExForm::Press_Drags(const QPoint& p) const {
  if (!Drags_By_Client_Area()) return false;
  std::vector<TFormChildAt> children;
  for (QObject* object : this->children()) {
    auto* child = qobject_cast<QWidget*>(object);
    // A child that is a window of its own has its geometry in screen coordinates and covers no
    // client area here.
    if (child == nullptr || child->isWindow()) continue;
    const auto* through = dynamic_cast<const TFormDragThrough*>(child);
    children.push_back({child->geometry(), child->isVisibleTo(this), through != nullptr && through->Form_Drags_Through()});
  }
  return Borderless_Form_Drags(children, p);
}

void TExForm::Start_Drag(QMouseEvent* press) { drag_.Begin(this, {}, press); }

void TExForm::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && Press_Drags(event->position().toPoint())) {
    Start_Drag(event);
    event->accept();
    return;
  }
  TFormBase::mousePressEvent(event);
}

void TExForm::mouseMoveEvent(QMouseEvent* event) {
  if (!drag_.Mouse_Move(event)) TFormBase::mouseMoveEvent(event);
}

void TExForm::mouseReleaseEvent(QMouseEvent* event) {
  if (!drag_.Mouse_Release(event)) TFormBase::mouseReleaseEvent(event);
}

}  // namespace zento
