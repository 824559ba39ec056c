#pragma once
// TForm_Write_Key_Msg: the next-key popup of a job of several keys. A borderless
// stay-on-top strip in the bottom-right corner of the work area, right above the key card
// popup: "Prepare the next key" and "i / n". The key card shows it once it stands; the
// key writer hides it when it starts the next key or ends the job. Created on first use,
// kept until the main window closes.

#include "components/ex_form.h"

namespace zento {
class TRxLabel;
class TmeiBlotter;
}  // namespace zento

namespace zento::keycards {

class TForm_Write_Key_Msg : public TExForm {
 public:
  TForm_Write_Key_Msg();
  ~TForm_Write_Key_Msg() override;

  // Key i of n: the text, the place and shown.
  void Show_At_Corner(int i, int n);
  int Key_Number() const { return i_; }
  int Key_Total() const { return n_; }

  TmeiBlotter* meiBlotter1 = nullptr;
  TRxLabel* msg_Label = nullptr;

 private:
  int i_ = 0;
  int n_ = 0;
};

// Creates the popup on first use and shows it for key i of n.
void Show_Write_Key_Msg(int i, int n);
// Hides it when it exists.
void Hide_Write_Key_Msg();
// The popup when it was made, else none.
TForm_Write_Key_Msg* Write_Key_Msg_Form();
// Frees it (the main window closes).
void Free_Write_Key_Msg();

}  // namespace zento::keycards
