#pragma once
// TForm_Room_pms_custs: "PMS customers in room" + number, the PMS guests who live in a
// room with their arrival, departure and the room's key slots that hold their keys.
// "Remove selected" (right 3) checks the chosen guest out; "Move Selected" (right 28)
// moves him through the move-to-room window. Modal, made for one use; while shown its
// handle is PMS_Customers_Window_Handle, so a workstation's move or removal (1644) updates
// the rows, and 1625 naming the room (or its twin) closes it. Esc closes it. What it
// decides is form_room_pms_custs_logic.h. Main thread.

#include <QRect>

#include <cstdint>
#include <memory>
#include <vector>

#include "components/data_source_logic.h"
#include "components/form_base.h"
#include "people/windows/form_room_pms_custs_logic.h"
#include "platform/messages.h"

class QKeyEvent;
class QPainter;

namespace zento {

class TMemDataSet;
class TMyLabel;
class TRxDBGrid;
class TRxSpeedButton;
struct TRoom;

class TForm_Room_pms_custs : public TDialogBase, public MessageReceiver {
 public:
  TForm_Room_pms_custs(QWidget* parent, TRoom* room);
  ~TForm_Room_pms_custs() override;

  // Fills the rows afresh from the room's guests.
  void Fill();
  void Remove_Btn_Click();
  void Move_Btn_Click();
  // The rows as the table holds them.
  const std::vector<TPms_Cust_Row>& Rows() const { return rows_; }

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  TMemDataSet* MEM_DB = nullptr;
  TRxDBGrid* RxDBGrid1 = nullptr;
  TMyLabel* dbg_Label = nullptr;
  TRxSpeedButton* Remove_Btn = nullptr;
  TRxSpeedButton* Move_Btn = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  int Row_Index(int32_t pms_aa) const;
  void Put_Row(const TPms_Cust_Row& row);
  void Delete_Row(int32_t pms_aa);
  void Refresh_Row(int32_t pms_aa);
  // The chosen row's index, -1 for none.
  int Current_Row() const;
  void Close_If_Empty();
  void Draw_Keys(QPainter* painter, const QRect& rect, bool title);
  int32_t Twin_AA() const;

  TRoom* room_ = nullptr;
  int32_t room_aa_ = 0;
  std::unique_ptr<TMemDataSet> mem_;
  TDataSource source_;
  std::vector<TPms_Cust_Row> rows_;
};

// The window below or above rect of owner for the room; nothing without one.
void Show_Room_PMS_Custs_Form(QWidget* owner, const QRect& rect, TRoom* room);

}  // namespace zento
