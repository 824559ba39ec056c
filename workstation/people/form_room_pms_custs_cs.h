#pragma once
// TForm_Room_pms_custs_CS: the workstation's window of a room's PMS customers (sharers):
// Grid1 with their PMS code, name, arrival, departure and the key slots each holds (drawn
// under the slots' pictures in the keys column's title), Remove and Move. Both go to the
// station as request 15; the rows change only when the station confirms (message 1629).
// Its handle is in the PMS-customers slot while it shows. Main thread.

#include <QRect>

#include <array>

#include "components/form_base.h"
#include "platform/messages.h"
#include "workstation/people/form_room_pms_custs_cs_logic.h"
#include "workstation/people/form_select_to_move_cs.h"

class QLabel;

namespace zento {
class TmeiBlotter;
}  // namespace zento
class QPushButton;
class QTableWidget;

namespace zento::ws {

struct TRoom;

class TForm_Room_pms_custs_CS final : public TDialogBase, public MessageReceiver {
 public:
  TForm_Room_pms_custs_CS(TRoom* room, TMove_Links links, QWidget* parent = nullptr);
  ~TForm_Room_pms_custs_CS() override;

  void Fill_PMS_Custs();
  void Remove_BtnClick();
  void Move_BtnClick();
  // The PMS_AA of a row (0 none) and the row of a PMS_AA (-1 none).
  int32_t Row_PMS_AA(int row) const;
  int Row_Of(int32_t pms_aa) const;
  int32_t Row_Keys(int row) const;

  // 1629 (the notice block / 1: freed here) and 1620 (a room AA).
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  TmeiBlotter* meiBlotter1 = nullptr;
  QPushButton* Remove_Btn = nullptr;
  QPushButton* Move_Btn = nullptr;
  QLabel* dbg_Label = nullptr;
  QTableWidget* Grid1 = nullptr;
  std::array<int, 7> Slot_Images{-1, -1, -1, -1, -1, -1, -1};

  // The move dialog Move opens (the tests answer it); none: Show_Move_To_Room_Form_CS.
  std::function<void(QWidget* parent, const QRect& rect, TRoom* room, int32_t pms_aa)> Open_Move;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void Put_Row(int row, const TPMS_Cust_Row& values);
  void Refresh_Row(int32_t pms_aa);
  void Drop_Row(int32_t pms_aa);
  void Close_Move_Dialog();

  TRoom* room_ = nullptr;
  TMove_Links links_;
};

// Opens the window modally at the rectangle (the parent's coordinates); nothing for a nil
// room.
void Show_Room_PMS_Custs_CS(QWidget* parent, const QRect& rect, TRoom* room, const TMove_Links& links);

}  // namespace zento::ws
