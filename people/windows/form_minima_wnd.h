#pragma once
// TForm_minima_wnd: the room notice popup. A borderless stay-on-top window of 320 x 200,
// shaped by its background picture, that slides in from the right edge of the work area
// with one room and one arrival customer (the room and its clean state, the name, the
// on-hold mark, an instruction), stays five seconds and hides. One per program, made at
// the first notice and refilled for each; a notice while it shows restarts the slide.
// The main window frees it when it closes. Main thread.

#include <QString>

#include <cstdint>

#include "components/ex_form.h"
#include "people/windows/form_minima_wnd_logic.h"
#include "platform/date_time.h"

class QTimer;

namespace zento {

class TMyImage;
class TRxLabel;
struct TRoom;

class TForm_minima_wnd : public TExForm {
 public:
  TForm_minima_wnd();
  ~TForm_minima_wnd() override;

  // The texts and pictures of the room and the customer.
  void Fill(const TRoom& room, const QString& name, int on_hold, TDateTime arrival);
  // From the work area's right edge, the timer started and the window shown.
  void Slide_In();
  // One tick of the timer.
  void Timer1Timer();
  bool Shape_Set() const { return shape_set_; }
  const TMinima_Slide& Slide() const { return slide_; }

  TMyImage* Img1 = nullptr;
  TMyImage* Dirty_State_Img = nullptr;
  TRxLabel* Room_Label = nullptr;
  TMyImage* Customer_Img = nullptr;
  TRxLabel* Customer_Label = nullptr;
  TMyImage* onHold_Img = nullptr;
  TRxLabel* Msg_Label = nullptr;
  TRxLabel* RxLabel1 = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Set_Shape();

  bool shape_set_ = false;
  TMinima_Slide slide_;
};

// The notice for the room; nothing without one. The popup is made at the first notice.
void Show_Room_Notice(const TRoom* room, const QString& name, int on_hold, TDateTime arrival);
// The room by its AA; an unknown room shows nothing.
void Show_Room_Notice_By_AA(int32_t room_aa, const QString& name, int on_hold, TDateTime arrival);
// The popup when it was made, else none.
TForm_minima_wnd* Minima_Wnd();
// Frees the popup, if any.
void Free_Minima_Wnd();

}  // namespace zento
