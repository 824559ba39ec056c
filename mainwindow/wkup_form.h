#pragma once
// TForm_WKUP: the popup of a ringing wake-up call, one per ringing room, beside the room's
// row: "<room> WAKE UP ALARM" in its title, the call's time in `RxLabel1` (its message as
// the hint) and the mute button `Mute_Btn`. Muting one popup silences the wake-up sound
// and takes the mute button off every open wake-up popup (1609); a new popup brings them
// back (1608). Closing the popup ends the room's ringing (one wake-up sound request
// less).

#include <QList>

#include "mainwindow/room_popup_form.h"

namespace zento {

class TRxSpeedButton;
struct TWake_Up_Rec;

// The wake-up sound's index.
constexpr int Wake_Up_Sound = 4;

class TForm_WKUP : public TRoom_Popup_Form {
 public:
  TForm_WKUP(TRoom* room, QWidget* owner, TRoom_Popup_Calls calls);
  ~TForm_WKUP() override;

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  void Mute_BtnClick();

  TRxSpeedButton* Mute_Btn = nullptr;

  // Every open wake-up popup.
  static const QList<TForm_WKUP*>& Open_Popups();
  // The message to every open wake-up popup.
  static void Post_To_All(unsigned msg);

 protected:
  void Panel1Hide() override;
  void resizeEvent(QResizeEvent* event) override;
};

// Opens the popup of the call in its room at rect (owner's coordinates), logs event 15
// for the room and brings the mute button back on every open wake-up popup. The call is
// read here only.
TForm_WKUP* Show_Wakeup_Popup(TRoom* room, const TWake_Up_Rec& call, QWidget* owner, const QRect& rect,
                              TRoom_Popup_Calls calls);

}  // namespace zento
