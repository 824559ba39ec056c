#pragma once
// TArrival_Editor: what the group editor and the customer editor share. One row of one
// table in a small modal window: read in a read-committed transaction of its own, locked
// at the first change (a protected edit without wait: a row another operator holds shows
// "View - Locked" at once and is only viewed), closed with changes after the save
// question, saved only after the input checks. Message 1625 closes it without saving and
// without asking. What it decides is form_group_logic.h. Main thread.

#include <QRect>

#include <atomic>
#include <cstdint>
#include <memory>

#include "components/data_source_logic.h"
#include "people/windows/form_group_logic.h"
#include "roomwindows/room_dialog.h"

namespace zento {

class FbTransaction;
class TQueryDataSet;
class TRxLabel;
class TRxSpeedButton;

class TArrival_Editor : public TRoom_Dialog {
 public:
  TArrival_Editor(QWidget* parent, bool customer, std::atomic<WindowHandle>* handle_global);
  ~TArrival_Editor() override;

  // "[F9] Save": with the database up, a shown save button closes with the save, else the
  // close button closes; with it down, the connection-lost message.
  void SaveBtnClick();
  void CloseBtnClick() { close(); }

  TQueryDataSet* Data_Set() const { return data_set_.get(); }
  TArrival_Editor_Mode Mode() const { return mode_; }
  // The mode label's text and colour, and the save button shown in the modes that save.
  void Set_Mode(TArrival_Editor_Mode mode);
  // The row's AA after a save.
  int32_t Saved_AA() const { return saved_aa_; }

  TRxLabel* Mode_Label = nullptr;
  TRxSpeedButton* SaveBtn = nullptr;
  TRxSpeedButton* CloseBtn = nullptr;

 protected:
  // Opens the row of the id, or appends one for a new row (id below 0); false when there
  // is no database or no such row.
  bool Open_Row(int32_t aa);
  virtual void Setup_Data_Set(TQueryDataSet& data_set, int32_t aa) = 0;
  // The checks of the input; the first failure's field gets the focus.
  virtual TGroup_Input_Fault Check_Input(QWidget*& focus) = 0;
  // Before the post: the values not bound to a field, the new row's AA.
  virtual void Before_Post() = 0;
  // The hints of the edits take their texts (entering edit mode).
  virtual void Texts_To_Hints() {}

  // A time edit changed: the row goes into edit when it is browsing.
  void Start_Edit();
  bool Form_Key(QKeyEvent* key) override;
  void Net_Sync(int32_t) override;
  void done(int result) override;

  TDataSource source_;
  bool customer_ = false;
  int language_ = 0;

 private:
  void Editing_Changed();
  void Edit_Refused();
  bool Save_Row();

  std::unique_ptr<FbTransaction> transaction_;
  std::unique_ptr<TQueryDataSet> data_set_;
  TArrival_Editor_Mode mode_ = TArrival_Editor_Mode::View;
  bool by_save_ = false;
  bool closing_ = false;
  int32_t saved_aa_ = 0;
};

}  // namespace zento
