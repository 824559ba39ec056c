#pragma once
// TForm_INMSG: the reminder-note popup of a room (its note ROOMS.IN_MSG), opened by the
// main timer when the room's note flag is set, beside the room's row: "<room> NOTE" in
// its title and the note in `RxLabel1`. One popup a room. Closing it asks whether the
// note is to be cleared, unless the room was deleted meanwhile.

#include "mainwindow/room_popup_form.h"

namespace zento {

class TForm_INMSG : public TRoom_Popup_Form {
 public:
  TForm_INMSG(TRoom* room, QWidget* owner, TRoom_Popup_Calls calls);
  ~TForm_INMSG() override;

  // The open popup of that room record, if any.
  static TForm_INMSG* Open_Popup_Of(const TRoom* room);

 protected:
  void Panel1BeforeHide(bool& do_close) override;
  void resizeEvent(QResizeEvent* event) override;
};

// Opens the room's note popup at rect (owner's coordinates); nothing when the room's popup
// is open already. The popup, or null when none was opened.
TForm_INMSG* Show_Note_Popup(TRoom* room, QWidget* owner, const QRect& rect, TRoom_Popup_Calls calls);

}  // namespace zento
