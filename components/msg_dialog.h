#pragma once
// The program's own message dialog: a borderless window with a grey title strip showing
// the caption, a gradient body with the icon, the centred white bold text and one flat
// button per letter of the button set. Built for one message; exec() or show() it, and
// result() is the modal result of the button that closed it. The routines of msg_box.h
// reach it through the dialog seam (components/services/dialogs.h).

#include <QDialog>

#include <vector>

#include "components/form_base.h"
#include "components/services/dialogs.h"

class QLabel;

namespace zento {

class TRxSpeedButton;

class TMsg_Dialog : public TDialogBase {
  Q_OBJECT
 public:
  // owner: the form it is centred on and stays over (none: the screen).
  TMsg_Dialog(const TMsg_Request& request, QWidget* owner);

  // False for an unknown button set: nothing to show.
  bool Valid() const { return valid_; }
  // The icon part shown (0 none).
  int Icon() const { return icon_; }
  // The buttons in order; the default one has the focus.
  const std::vector<TRxSpeedButton*>& Buttons() const { return buttons_; }
  TRxSpeedButton* Default_Button() const { return default_button_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void build(const TMsg_Request& request);
  void place(const TMsg_Request& request, QWidget* owner);

  bool valid_ = false;
  int icon_ = 0;
  std::vector<TRxSpeedButton*> buttons_;
  TRxSpeedButton* default_button_ = nullptr;
  TRxSpeedButton* cancel_button_ = nullptr;
};

}  // namespace zento
