#pragma once
// TForm_select_staff_access: "NET KEY Access", the rooms and devices a staff member's
// network key opens, its daily window ("from", "to") and its last valid date. Modal,
// borderless, made for one use next to a cell of the staff list; message 1638 naming the
// member shown closes it unsaved (a workstation changed or deleted him). What it decides
// is form_select_staff_access_logic.h. Main thread.

#include <QList>
#include <QRect>

#include "components/form_base.h"
#include "people/windows/form_select_staff_access_logic.h"
#include "platform/messages.h"

class QKeyEvent;

namespace zento {

class TDateEdit;
class TMyCheckBox;
class TMyJvHTLabel;
class TMyLabel;
class TRxCheckListBox;
class TRxSpeedButton;
class TTimeEdit;
struct TStaffRec;

class TForm_select_staff_access : public TDialogBase, public MessageReceiver {
 public:
  TForm_select_staff_access(QWidget* parent, TStaffRec* staff);
  ~TForm_select_staff_access() override;

  // The rooms, times and date of the member, as the window opens.
  void Fill();
  // "Save" (and Enter): stores the checked rooms, the window and the date, then closes.
  void SaveBtnClick();
  void CloseBtnClick() { reject(); }
  void AllCheckClick();
  void InverseBtnClick();
  const QList<TStaff_Access_Item>& Items() const { return items_; }

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  TMyLabel* Heading_Label = nullptr;
  TRxCheckListBox* Select_Rooms_Box = nullptr;
  TMyLabel* Counter_Label = nullptr;
  TMyCheckBox* All_Check = nullptr;
  TRxSpeedButton* Inverse_Btn = nullptr;
  TMyLabel* From_Label = nullptr;
  TTimeEdit* ApoEdit1 = nullptr;
  TMyLabel* To_Label = nullptr;
  TTimeEdit* MexriEdit1 = nullptr;
  TMyLabel* Valid_Label = nullptr;
  TDateEdit* DateEdit1 = nullptr;
  TMyLabel* Warning_Label = nullptr;
  TMyJvHTLabel* Note_Label = nullptr;
  TRxSpeedButton* SaveBtn = nullptr;
  TRxSpeedButton* CloseBtn = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Update_Counter();
  void Update_Warning();

  TStaffRec* staff_ = nullptr;
  int32_t shown_aa_ = -1;
  bool filled_ = false;
  QList<TStaff_Access_Item> items_;
};

// The handle of the open window, for message 1638; No_Window while none is open.
WindowHandle Staff_Access_Handle();

// The window right-aligned below or above rect of owner, for the member. True when the
// operator saved; false at once for no member.
bool Show_Staff_Access_Form(QWidget* owner, const QRect& rect, TStaffRec* staff);

}  // namespace zento
