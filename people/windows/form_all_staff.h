#pragma once
// TForm_all_staff: "All Staff", the list of the staff members with their kind, network
// key, daily access window, valid date and lodging rooms. From it the operator creates,
// edits, renumbers and deletes members, sets the rooms and hours of a network key
// (form_select_staff_access.h), chooses the lodging rooms (form_select_staff_lives.h),
// erases a key and prints the list; every change goes to the workstations (1623). The
// same window, borderless with an OK button, is the staff picker of the key wizard and
// the event log. A workstation's change (1638) refills it, or, while one of its
// operations runs, waits for its end. Modal, made for one use. Main thread.

#include <QList>
#include <QRect>

#include <memory>
#include <vector>

#include "components/form_base.h"
#include "people/windows/form_all_staff_logic.h"
#include "platform/messages.h"

class QKeyEvent;

namespace zento {

class TMyLabel;
class TMyStringGrid;
class TRxSpeedButton;
struct TStaffRec;
struct TStaff_Row_Object;

class TForm_all_staff : public TDialogBase, public MessageReceiver {
 public:
  // picker: the borderless picker listing the members of filter (1 cleaners, 2
  // maintainers, 3 every member), chosen_aa the member to select first.
  TForm_all_staff(QWidget* parent, bool picker, int filter, int32_t chosen_aa);
  ~TForm_all_staff() override;

  void Fill();
  void NewBtnClick();
  void EditBtnClick();
  void DeleteBtnClick();
  void AccessBtnClick();
  void LivesBtnClick(int which);
  void EraseKeyBtnClick();
  void OkBtnClick();
  void PrintBtnClick(Qt::KeyboardModifiers modifiers);
  void CancelBtnClick() { reject(); }
  // A typed character of the search, Backspace, or a key that ends the search.
  void Search_Key(QKeyEvent* event);

  int32_t Chosen() const { return chosen_aa_; }
  int Sort_Mode() const { return sort_mode_; }
  bool Idle() const { return idle_; }
  bool Pending() const { return pending_; }
  QString Search_Text() const;
  // The member of the current row while the row still shows him; none otherwise.
  TStaffRec* Current_Member() const;
  // The row showing the number, -1 none.
  int Row_Of(int32_t staff_aa) const;

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  TMyLabel* Heading_Label = nullptr;
  TMyLabel* Empty_Label = nullptr;
  TMyStringGrid* Grid1 = nullptr;
  TMyLabel* Search_Arrow = nullptr;
  TMyLabel* Search_Label = nullptr;
  TRxSpeedButton* NewBtn = nullptr;
  TRxSpeedButton* EditBtn = nullptr;
  TRxSpeedButton* DeleteBtn = nullptr;
  TRxSpeedButton* AccessBtn = nullptr;
  TRxSpeedButton* LivesBtn = nullptr;
  TRxSpeedButton* DoorBtn = nullptr;
  TRxSpeedButton* EraseKeyBtn = nullptr;
  TRxSpeedButton* PrintBtn = nullptr;
  TRxSpeedButton* OkBtn = nullptr;
  TRxSpeedButton* CancelBtn = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  class Busy;
  void Put_Row(int row, const TStaffRec* staff);
  void Remove_Row(int row);
  void Select_Number(int32_t staff_aa);
  void Show_Grid();
  void Set_Editing_Buttons(bool enabled);
  bool Allowed(int right, const QString& refusal) const;
  bool Connected() const;
  void Send_To_Clients(uint8_t command, TStaffRec* staff, int32_t staff_aa) const;
  void Grid_Click(int col, int row, Qt::MouseButton button);

  bool picker_ = false;
  int filter_ = 0;
  int32_t chosen_aa_ = 0;
  int sort_mode_ = Staff_Sort_By_Name;
  bool idle_ = true;
  bool pending_ = false;
  QString search_;
  std::vector<std::unique_ptr<TStaff_Row_Object>> row_objects_;
};

// The handle of the open staff list for 1638 is Staff_Window_Handle (wsserver).

// The picker (or, picker off, the list) below or above rect of owner; staff_aa in, the
// member to select, out, the member picked. True when it closed with OK.
bool Show_All_Staff_Form(QWidget* owner, const QRect& rect, int32_t& staff_aa, int filter, bool picker);
// The list for the main window's staff menu item.
void Show_All_Staff(QWidget* owner, const QRect& rect);

}  // namespace zento
