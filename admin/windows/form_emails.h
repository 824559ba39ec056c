#pragma once
// TForm_Emails: the recipient groups of the e-mail notices (at most three), with Edit,
// New, Erase and Close. Every change goes to the live recipient list at once
// (Apply_Email_Rcpt_Cmd: 6 added, 7 changed, 8 deleted), so it takes effect without a
// restart. What it decides is form_emails_logic.h. Main thread.

#include <memory>

#include "admin/windows/form_emails_logic.h"
#include "components/data_source_logic.h"
#include "components/form_base.h"

class QKeyEvent;

namespace zento {

class FbTransaction;
class TQueryDataSet;
class TRxDBGrid;
class TRxSpeedButton;

class TForm_Emails : public TDialogBase {
 public:
  explicit TForm_Emails(QWidget* parent = nullptr);
  ~TForm_Emails() override;

  void Open_List();
  void AppendBtnClick();
  void EditBtnClick();
  void EraseBtnClick();
  int32_t Current_AA() const;
  TQueryDataSet* Data_Set() const { return data_set_.get(); }

  TRxDBGrid* RxDBGrid1 = nullptr;
  TRxSpeedButton* EditBtn = nullptr;
  TRxSpeedButton* AppendBtn = nullptr;
  TRxSpeedButton* EraseBtn = nullptr;
  TRxSpeedButton* CloseBtn = nullptr;

  // The editor, as the actions open it (tests put their own).
  std::function<bool(QWidget*, const QRect&, int32_t, const QString&)> Edit_Group;
  std::function<bool(QWidget*, const QRect&, int32_t&)> New_Group;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  bool Connection_Lost();
  bool Recheck_Current();
  void Apply_Current(int command);

  TDataSource source_;
  std::unique_ptr<FbTransaction> transaction_;
  std::unique_ptr<TQueryDataSet> data_set_;
};

// The groups list, modal.
void Show_Email_Groups();

}  // namespace zento
