#pragma once
// TForm_FC_Client1: "FIAS Interface to Kestrow.exe", the editor of one other FIAS
// interface: its name, address, port, resync rate, the command an exec request runs
// ("Exec on RE|..|D#|:", run as a program with its arguments and never through a shell),
// whether it is switched on, and whether door requests are refused while a card is in
// the room. OK (form_fc_client1_logic.h) puts the focus into the first box that fails its
// check and stays open; with nothing changed it closes as cancelled. Escape cancels.

#include <QRect>

#include "database/ifc_dm1.h"
#include "pms/windows/form_fc_client1_logic.h"
#include "pms/windows/pms_dialog.h"

namespace zento {

class TMyCheckBox;
class TMyEdit;
class TMyJvHTLabel;
class TMyLabel;
class TMyRxSpinEdit;
class TRxSpeedButton;

class TForm_FC_Client1 : public TPms_Dialog {
 public:
  explicit TForm_FC_Client1(QWidget* parent = nullptr);
  ~TForm_FC_Client1() override;

  // The boxes show the record; OK compares with it.
  void Show_Record(const fc_cl_data_rec& rec);
  // The record with what the boxes hold (valid once the window closed with OK).
  const fc_cl_data_rec& Record() const { return record_; }
  TFC_Client_Values Values() const;

  void OkBtnClick();
  void CancelBtnClick() { reject(); }

  TMyEdit* Name_Edit = nullptr;
  TMyEdit* IP_Edit = nullptr;
  TMyRxSpinEdit* Port_Edit = nullptr;
  TMyRxSpinEdit* DR_Rec_Per_Sec_Edit = nullptr;
  TMyEdit* RE_Exec_Edit = nullptr;
  TMyJvHTLabel* RE_Exec_HTML_Label = nullptr;
  TMyCheckBox* Active_Check = nullptr;
  TMyCheckBox* Dont_ReDo_Check = nullptr;
  TRxSpeedButton* OkBtn = nullptr;
  TRxSpeedButton* CancelBtn = nullptr;

 protected:
  bool Form_Key(QKeyEvent* key) override;

 private:
  fc_cl_data_rec record_;
};

// The editor over rec, placed below or above rect of owner; on OK rec takes the values.
bool Edit_FC_Client(QWidget* owner, const QRect& rect, fc_cl_data_rec& rec);
// The editor with a new interface's values, centred on rect of owner; on OK rec takes the
// values.
bool New_FC_Client(QWidget* owner, const QRect& rect, fc_cl_data_rec& rec);

}  // namespace zento
