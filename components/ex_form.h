#pragma once
// The base of the small popup windows: it snaps to the edges of the desktop's work area
// when it comes near them, a borderless one is dragged by a press anywhere on its free
// client area, and it can be made independent of the program's main window (a tool
// window of the desktop). Whoever creates one keeps the reference and frees it.

#include "components/control_events.h"
#include "components/form_base.h"
#include "components/window_drag.h"

namespace zento {

class TExForm : public TFormBase {
 public:
  // A popup has no owner whatever its creator would pass.
  TExForm();

  bool ForceDock() const { return force_dock_; }
  void SetForceDock(bool on) { force_dock_ = on; }
  int StickAt() const { return stick_at_; }
  void SetStickAt(int pixels) { stick_at_ = pixels; }
  bool Independent() const { return independent_; }
  void SetIndependent(bool on);
  bool Snapped() const { return snapped_; }

  // A borderless form drags by its free client area.
  bool Drags_By_Client_Area() const { return windowFlags().testFlag(Qt::FramelessWindowHint); }
  // Whether a left press at a client point drags the form (borderless forms only).
  bool Press_Drags(const QPoint& p) const;

  TNotifyEvent OnRecreate;

 protected:
  // Starts the window system's move of the window (a test follows it here).
  virtual void Start_Drag(QMouseEvent* press);

  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Snap();

  bool force_dock_ = true;
  int stick_at_ = 5;
  bool independent_ = false;
  bool snapped_ = false;
  bool snapping_ = false;
  TWindowDrag drag_;
};

}  // namespace zento
