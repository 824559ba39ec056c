#pragma once
// TForm_minima_wnd: the workstation's notice window. A borderless stay-on-top window,
// shaped by its background picture `Img1` (every pixel of $AE00FF left out), that slides
// in from the right edge of the work area when the main station reports an arriving
// customer who is on hold or must be moved by hand (the room and its clean state, the
// customer, the on-hold mark, the instruction), stays five seconds and hides. One window
// for the program's life, made at the first notice and refilled for each; a notice while
// it shows refills it and slides it in again. The main window frees it when it closes.
// Main thread.

#include <QString>

#include <cstdint>

#include "components/ex_form.h"
#include "mainwindow/views/minima_notice_logic.h"
#include "workstation/windows/form_minima_wnd_logic.h"

class QTimer;

namespace zento {
class TMyImage;
class TRxLabel;
}

namespace zento::ws {

struct TRoom;

class TForm_minima_wnd : public TExForm {
 public:
  TForm_minima_wnd();
  ~TForm_minima_wnd() override;

  // The texts and pictures of the notice.
  void Fill(const TMinima_Notice& notice);
  // From the work area's right edge, the timer started and the window shown.
  void Slide_In();
  // One tick of Timer1 (50 ms).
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
  QTimer* Timer1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Set_Shape();

  bool shape_set_ = false;
  TMinima_Slide slide_;
};

// The notice for the room (nothing for none): arrival in days since 30 December 1899.
void Show_Notice(const TRoom* room, const QString& customer, int on_hold, double arrival);
// The room by its AA; an unknown room shows nothing.
void Show_Notice_For_Room_AA(int32_t room_aa, const QString& customer, int on_hold, double arrival);
// The window when it was made, else none.
TForm_minima_wnd* Notice_Window();
void Free_Notice_Window();

}  // namespace zento::ws
