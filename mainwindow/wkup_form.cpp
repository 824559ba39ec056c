#include "mainwindow/wkup_form.h"

#include <QPixmap>

#include "components/jv_outlook_panel.h"
#include "components/rx_label.h"
#include "components/rx_speed_button.h"
#include "core/events/event_codes.h"
#include "core/notices/wake_up.h"
#include "core/rooms/room.h"
#include "core/services/data_module.h"
#include "mainwindow/room_popup_logic.h"
#include "mainwindow/station_pictures.h"
#include "platform/message_ids.h"

namespace zento {

namespace {

QList<TForm_WKUP*> Open_Wake_Up_Popups;

constexpr int Wake_Up_Popup_Width = 230;
constexpr int Wake_Up_Popup_Height = 96;

}  // namespace

TForm_WKUP::TForm_WKUP(TRoom* room, QWidget* owner, TRoom_Popup_Calls calls)
    : TRoom_Popup_Form(room, owner, std::move(calls)) {
  setObjectName(QStringLiteral("Form_WKUP"));
  Set_Label_Size(30);
  RxLabel1->SetShadowColor(clBlack);
  RxLabel1->SetShadowSize(2);
  Mute_Btn = new TRxSpeedButton(Panel1);
  Mute_Btn->setObjectName(QStringLiteral("Mute_Btn"));
  Mute_Btn->SetFlat(true);
  Mute_Btn->SetGlyph(QPixmap::fromImage(Station_Bitmap(QStringLiteral("MUTED_IMG"))));
  Mute_Btn->setFocusPolicy(Qt::NoFocus);
  Mute_Btn->OnClick = [this](QObject*) { Mute_BtnClick(); };
  resize(Wake_Up_Popup_Width, Wake_Up_Popup_Height);
  Open_Wake_Up_Popups.append(this);
}

TForm_WKUP::~TForm_WKUP() { Open_Wake_Up_Popups.removeAll(this); }

const QList<TForm_WKUP*>& TForm_WKUP::Open_Popups() { return Open_Wake_Up_Popups; }

void TForm_WKUP::Post_To_All(unsigned msg) {
  for (TForm_WKUP* popup : Open_Wake_Up_Popups) PostMessage(popup->handle(), msg, 0, 0);
}

intptr_t TForm_WKUP::handleMessage(unsigned msg, uintptr_t, intptr_t) {
  if (msg == WM_WKUP_SHOW_MUTE) Mute_Btn->show();
  if (msg == WM_WKUP_HIDE_MUTE) Mute_Btn->hide();
  return 0;
}

void TForm_WKUP::Mute_BtnClick() {
  if (calls_.Stop_Sound) calls_.Stop_Sound(Wake_Up_Sound, true);
  Post_To_All(WM_WKUP_HIDE_MUTE);
}

void TForm_WKUP::Panel1Hide() {
  if (Room_Listed()) {
    Room()->WAKE_STATE = 0;
    if (calls_.Stop_Sound) calls_.Stop_Sound(Wake_Up_Sound, false);
  }
  TRoom_Popup_Form::Panel1Hide();
}

void TForm_WKUP::resizeEvent(QResizeEvent* event) {
  TRoom_Popup_Form::resizeEvent(event);
  const int title = Panel1->Title().Height();
  RxLabel1->setGeometry(34, title + 4, width() - 40, height() - title - 10);
  Mute_Btn->setGeometry(6, title + (height() - title - 26) / 2, 26, 26);
}

TForm_WKUP* Show_Wakeup_Popup(TRoom* room, const TWake_Up_Rec& call, QWidget* owner, const QRect& rect,
                              TRoom_Popup_Calls calls) {
  if (!room) return nullptr;
  auto* popup = new TForm_WKUP(room, owner, std::move(calls));
  popup->Panel1->Title().SetCaption(Wake_Up_Popup_Title(room));
  popup->RxLabel1->SetCaption(Wake_Up_Popup_Time(call));
  popup->RxLabel1->setToolTip(call.MSG);
  popup->setToolTip(call.MSG);
  popup->Show_At(owner, rect);
  if (TDataModuleService* dm = Data_Module()) dm->Save_Gegonos(room->AA, EV_WAKEN_UP, QString(), QString(), 0);
  TForm_WKUP::Post_To_All(WM_WKUP_SHOW_MUTE);
  return popup;
}

}  // namespace zento
