#pragma once
// TForm_Users: the operators window. The list of operators (not the built-in one) with
// Edit, New, Rights, Erase and Close; the red warning while operators exist without an
// administrator. Every change reaches the workstations as an operator block without a
// password; a workstation's change (1637) is applied at once while the window is idle
// and queued while one of its own actions is open. What it decides is form_users_logic.h.
// Main thread.

#include <QRect>

#include <memory>

#include "components/data_source_logic.h"
#include "components/form_base.h"
#include "people/windows/form_users_logic.h"
#include "platform/messages.h"

class QKeyEvent;

namespace zento {

class FbTransaction;
class TMyLabel;
class TQueryDataSet;
class TRxDBGrid;
class TRxSpeedButton;

class TForm_Users : public TDialogBase, public MessageReceiver {
 public:
  explicit TForm_Users(QWidget* parent = nullptr);
  ~TForm_Users() override;

  // Opens the list (what showing the window does).
  void Open_List();
  void EditBtnClick();
  void NewBtnClick();
  void EraseBtnClick();
  void RightsBtnClick();

  bool Busy() const { return busy_; }
  int Queued() const { return queue_.Size(); }
  // The AA of the current row; 0 for none.
  int32_t Current_AA() const;
  TQueryDataSet* Data_Set() const { return data_set_.get(); }

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  TRxDBGrid* RxDBGrid1 = nullptr;
  TMyLabel* Warning_Panel = nullptr;
  TRxSpeedButton* EditBtn = nullptr;
  TRxSpeedButton* NewBtn = nullptr;
  TRxSpeedButton* RightsBtn = nullptr;
  TRxSpeedButton* EraseBtn = nullptr;
  TRxSpeedButton* CloseBtn = nullptr;

  // The editor and the rights window, as the actions open them (tests put their own).
  std::function<bool(QWidget*, const QRect&, int32_t, const QString&)> Edit_User = nullptr;
  std::function<bool(QWidget*, const QRect&, int32_t&)> New_User = nullptr;
  std::function<bool(QWidget*, const QRect&, int32_t)> User_Rights = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Connection_Lost();
  bool Reread_Current();
  void Update_Warning();
  void Refresh(int32_t wanted_aa);
  TOperator_Block_Values Current_Values(uint8_t operation) const;
  void Send_Block(const TOperator_Block_Values& values);
  void Become_Idle();
  void Apply_Sync(const TOperator_Block& block);
  QRect Current_Cell(int column) const;

  TDataSource source_;
  std::unique_ptr<FbTransaction> transaction_;
  std::unique_ptr<TQueryDataSet> data_set_;
  TUsers_Sync_Queue queue_;
  bool busy_ = true;
  bool destroying_ = false;
};

// The operators window, modal.
void Show_Users_Form();

}  // namespace zento
