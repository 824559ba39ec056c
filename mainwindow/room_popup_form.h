#pragma once
// TRoom_Popup_Form: the base of the main window's small room popups (the wake-up popup and
// the note popup): a borderless window above the main window filled by the captioned
// panel `Panel1` with its title and close button and the label `RxLabel1` under the
// title. A press on the panel's title bar or on any other free point moves the popup, a
// press on its edges resizes it. Closing the panel closes the window, which frees itself.
//
// It keeps the room record it was opened for and the record's AA: the record may be
// deleted while the popup is open, so it is only used while Room_Still_Listed.

#include <QRect>

#include <cstdint>
#include <functional>

#include "components/form_base.h"
#include "components/window_drag.h"
#include "platform/messages.h"

namespace zento {

class TJvOutlookPanel;
class TRxLabel;
struct TRoom;

// What the popups ask of the main window.
struct TRoom_Popup_Calls {
  // StopAlarmSound (index, reset).
  std::function<void(int index, bool reset)> Stop_Sound;
  // The room's row becomes the room grid's current row, when the room is shown.
  std::function<void(TRoom* room)> Select_Room_Row;
};

class TRoom_Popup_Form : public TFormBase, public MessageReceiver {
 public:
  // owner: a widget of the main window (its work area); the popup stays above its window.
  TRoom_Popup_Form(TRoom* room, QWidget* owner, TRoom_Popup_Calls calls);
  ~TRoom_Popup_Form() override;

  TRoom* Room() const { return room_; }
  int32_t Room_AA() const { return room_aa_; }
  bool Room_Listed() const;

  // Placed below rect (in the owner's coordinates) inside the work area, then shown
  // without taking the focus from the main window.
  void Show_At(QWidget* owner, const QRect& rect);

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  TJvOutlookPanel* Panel1 = nullptr;
  TRxLabel* RxLabel1 = nullptr;

 protected:
  // The panel asks before it hides; a popup may refuse (do_close false).
  virtual void Panel1BeforeHide(bool& do_close);
  // After the panel hid: the window closes.
  virtual void Panel1Hide();
  // The label was clicked: the room's row is selected unless an editing window is open.
  void RxLabel1Click();
  // RxLabel1's text in bold, that many pixels high.
  void Set_Label_Size(int pixels);

  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

  TRoom_Popup_Calls calls_;

 private:
  TRoom* room_;
  int32_t room_aa_;
  TWindowDrag drag_;
};

}  // namespace zento
