#pragma once
// TForm_select_staff_lives: "Lives in", the room a staff member lodges in as lodging room
// 1 ("Lives In") or 2 ("Opens also", the staff list's "and door"). "Save" puts his
// network key into a free slot of the room chosen (the key leaves the room he had);
// "Clear" takes it out. Modal, borderless, made for one use next to a cell of the staff
// list; message 1638 naming the member closes it. What it decides is
// form_select_staff_lives_logic.h. Main thread.

#include <QList>
#include <QRect>

#include "components/form_base.h"
#include "people/windows/form_select_staff_lives_logic.h"
#include "platform/messages.h"

class QKeyEvent;

namespace zento {

class TMyImage;
class TMyJvHTLabel;
class TMyLabel;
class TRxCustomListBox;
class TRxSpeedButton;
struct TStaffRec;

class TForm_select_staff_lives : public TDialogBase, public MessageReceiver {
 public:
  TForm_select_staff_lives(QWidget* parent, TStaffRec* staff, int which);
  ~TForm_select_staff_lives() override;

  void Fill();
  // "Save" (and Enter): the chosen room becomes his lodging room.
  void SaveBtnClick();
  // "Clear": his key leaves the lodging room.
  void ClearBtnClick();
  // "Close" and Esc: OK when the room was cleared.
  void CloseBtnClick();
  const QList<TStaff_Lives_Item>& Items() const { return items_; }
  bool Cleared() const { return cleared_; }

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  TMyLabel* Heading_Label = nullptr;
  TMyJvHTLabel* NowIn_Label = nullptr;
  QList<TMyImage*> Slot_Imgs;
  TMyLabel* Owner_Mark = nullptr;
  TRxCustomListBox* Select_Rooms_Box = nullptr;
  TMyLabel* Note_Label = nullptr;
  TRxSpeedButton* ClearBtn = nullptr;
  TRxSpeedButton* SaveBtn = nullptr;
  TRxSpeedButton* CloseBtn = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Show_Now_In(int32_t room_aa);

  TStaffRec* staff_ = nullptr;
  int which_ = 1;
  int32_t shown_aa_ = -1;
  int32_t now_in_aa_ = 0;  // the current-room line's tag
  bool cleared_ = false;
  QList<TStaff_Lives_Item> items_;
};

WindowHandle Staff_Lives_Handle();

// The window right-aligned below or above rect of owner, for the member's lodging room
// which (1 or 2). True when a room was set or the room was cleared; false at once for no
// member.
bool Show_Staff_Lives_Form(QWidget* owner, const QRect& rect, TStaffRec* staff, int which);

}  // namespace zento
