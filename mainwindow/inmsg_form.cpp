#include "mainwindow/inmsg_form.h"

#include <QList>

#include "components/jv_outlook_panel.h"
#include "components/msg_box.h"
#include "components/rx_label.h"
#include "core/edits/room_orders.h"
#include "core/rooms/room.h"
#include "database/services/message_box.h"
#include "mainwindow/room_popup_logic.h"

namespace zento {

namespace {

QList<TForm_INMSG*> Open_Note_Popups;

constexpr int Note_Popup_Width = 260;
constexpr int Note_Popup_Height = 120;

}  // namespace

TForm_INMSG::TForm_INMSG(TRoom* room, QWidget* owner, TRoom_Popup_Calls calls)
    : TRoom_Popup_Form(room, owner, std::move(calls)) {
  setObjectName(QStringLiteral("Form_INMSG"));
  RxLabel1->SetWordWrap(true);
  Set_Label_Size(14);
  resize(Note_Popup_Width, Note_Popup_Height);
  Open_Note_Popups.append(this);
}

TForm_INMSG::~TForm_INMSG() { Open_Note_Popups.removeAll(this); }

TForm_INMSG* TForm_INMSG::Open_Popup_Of(const TRoom* room) {
  for (TForm_INMSG* popup : Open_Note_Popups)
    if (popup->Room() == room) return popup;
  return nullptr;
}

void TForm_INMSG::Panel1BeforeHide(bool&) {
  if (!Room_Listed()) return;
  const int answer = Msg_Box_Result(Note_Clear_Question(), static_cast<int>(Msg_Set_Yes_No) | static_cast<int>(Msg_Icon_Question), QString());
  if (answer != mrYes) return;
  Clear_Room_Note(Room());
}

void TForm_INMSG::resizeEvent(QResizeEvent* event) {
  TRoom_Popup_Form::resizeEvent(event);
  const int title = Panel1->Title().Height();
  RxLabel1->setGeometry(6, title + 4, width() - 12, height() - title - 10);
}

TForm_INMSG* Show_Note_Popup(TRoom* room, QWidget* owner, const QRect& rect, TRoom_Popup_Calls calls) {
  if (!room || TForm_INMSG::Open_Popup_Of(room)) return nullptr;
  auto* popup = new TForm_INMSG(room, owner, std::move(calls));
  popup->Panel1->Title().SetCaption(Note_Popup_Title(room));
  popup->RxLabel1->SetCaption(room->IN_MSG);
  // The hint's short part is the note; it has no long part for the status bar.
  popup->setToolTip(room->IN_MSG);
  popup->Show_At(owner, rect);
  return popup;
}

}  // namespace zento
