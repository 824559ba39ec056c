#pragma once
// What the workstation's arrival group editor (TForm_Group) and customer editor
// (TForm_Pelatis_CS) share: a borderless window framed by meiBlotter1 with the mode label
// RxLabel2, Wait_Label, Save ([F9]) and Close ([Esc]), the request sent on Save with its
// 4000 ms wait (Timeout1) and the answer of the station (message 1634), and message 1620.
// Its handle is in the editor's slot while it shows. Main thread.

#include <QString>

#include <functional>

#include "components/form_base.h"
#include "platform/messages.h"
#include "workstation/people/form_group_cs_logic.h"
#include "workstation/ws_windows.h"

class QEvent;
class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace zento {
class TDateEdit;
class TmeiBlotter;
class TMyEdit;
class TTimeEdit;
}  // namespace zento

namespace zento::ws {

struct TArrival_Editor_Links {
  std::function<bool(const TReq_Bytes&)> Send_Request;  // TForm1.Send_Request_Rec
  // A message box (text, caption, flags); none: Msg_Box.
  std::function<void(const QString&, const QString&, int)> Show_Message;
};

class TArrival_Editor_CS : public TDialogBase, public MessageReceiver {
 public:
  TArrival_Editor_CS(TWindow_Slot slot, bool group, TArrival_Editor_Links links, QWidget* parent);
  ~TArrival_Editor_CS() override;

  virtual void SaveBtnClick() = 0;
  void CloseBtnClick();
  // 4000 ms after a send without the answer.
  void Timeout1Timer();
  bool Edit_Mode() const { return edit_; }

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  TmeiBlotter* meiBlotter1 = nullptr;
  QLabel* RxLabel2 = nullptr;
  QLabel* Wait_Label = nullptr;
  QPushButton* SaveBtn = nullptr;
  QPushButton* CloseBtn = nullptr;
  QTimer* Timeout1 = nullptr;

 protected:
  // The fields go into this layout, above the buttons.
  QVBoxLayout* Fields() const { return fields_; }
  void Set_Edit_Mode();
  void Set_New_Mode(const QString& text);
  // Sends the request and waits for the answer of `sub_code`; closes when nothing went out.
  void Send_And_Wait(const TReq_Bytes& request, int sub_code);
  void Show_Box(const QString& text);
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

  int language_ = 0;
  bool edit_ = false;

 private:
  TWindow_Slot slot_;
  bool group_;
  TArrival_Editor_Links links_;
  QVBoxLayout* fields_ = nullptr;
  int awaited_ = 0;
};

// The editors' own fields: the date edit (typed in the desk's date order, "T" for today,
// keypad plus and minus, the calendar), the time edit (hh:mm, stepped by the arrows) and
// the upper-case name edit that refuses ' [ ] %.
TDateEdit* Editor_Date_Edit(QWidget* parent, const char* name);
TTimeEdit* Editor_Time_Edit(QWidget* parent, const char* name);
TMyEdit* Editor_Name_Edit(QWidget* parent, const char* name, int length);
// A key press of Enter without modifiers (the last field's Enter saves).
bool Is_Plain_Enter(const QEvent* event);
// A date edit's date (0 for none) and back.
void Set_Editor_Date(TDateEdit* edit, double date);
double Editor_Date_Of(const TDateEdit* edit);
// A time edit's text ("hh:mm") and back.
QString Editor_Time_Text(double time);
double Editor_Time_Of(const QString& text);

}  // namespace zento::ws
