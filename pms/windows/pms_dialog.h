#pragma once
// TPms_Dialog: the base of the PMS windows. A modal window that sees the keys typed in it
// before its controls do (Form_Key), is placed beside the rectangle of the window that
// opens it, and checks the database before a writing action.

#include <QRect>

#include "components/form_base.h"

class QKeyEvent;

namespace zento {

class TPms_Dialog : public TDialogBase {
 public:
  explicit TPms_Dialog(QWidget* parent = nullptr);
  ~TPms_Dialog() override;

  // Places the window at rect of owner (in owner's coordinates; the screen's without an
  // owner) by the placement routine's alignment and mode.
  void Place_At(QWidget* owner, const QRect& rect, int alignment, int mode);

  // True while the database is connected; otherwise shows "Database connection lost."
  // with the caption "DATABASE ERROR" and answers false.
  static bool Database_Ready();

 protected:
  // A key typed in the window, before the control with the focus gets it; true when the
  // window used it up.
  virtual bool Form_Key(QKeyEvent* key) = 0;

  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // Escape is the window's own (Form_Key), not the dialog's reject.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool filtering_ = false;
};

}  // namespace zento
