#pragma once
// TRoom_Dialog: the base of the room window's dialogs and pickers. A modal window that
// sees the keys typed in it before its controls do (Form_Key), is placed beside the
// rectangle of the window that opens it, keeps its handle where the room window finds it
// (Handle_Global) while it is shown, and checks the database before a writing action.

#include <QRect>

#include <atomic>

#include "components/form_base.h"
#include "platform/messages.h"

class QKeyEvent;

namespace zento {

class TRoom_Dialog : public TDialogBase, public MessageReceiver {
 public:
  explicit TRoom_Dialog(QWidget* parent = nullptr);
  ~TRoom_Dialog() override;

  // Places the window at rect of owner (in owner's coordinates; the screen's without an
  // owner) by the placement routine's alignment (0 left, 2 right) and mode (0 below or
  // above, 1 centred).
  void Place_At(QWidget* owner, const QRect& rect, int alignment, int mode);

  // True while the database is connected; otherwise shows "Database connection lost."
  // with the caption "DATABASE ERROR" and the icon (16 error, 64 information) and
  // answers false.
  static bool Database_Ready(int icon);

  // WM_CLOSE closes the window as its close box does; a dialog that takes the network-sync
  // notice (1625) handles it in Net_Sync.
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

 protected:
  // Where the dialog keeps its handle while it is shown (none: nowhere).
  std::atomic<WindowHandle>* Handle_Global = nullptr;
  // A key typed in the window, before the control with the focus gets it; true when the
  // window used it up.
  virtual bool Form_Key(QKeyEvent* key) = 0;
  virtual void Net_Sync(int32_t) { close(); }

  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // Escape is the window's own (Form_Key), not the dialog's reject.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool filtering_ = false;
};

}  // namespace zento
