#pragma once
// TForm_Blabi1: the fault record dialog of the room window's fault panel. It edits one
// REPAIRS row (a new fault or an existing one) through a dataset of its own on the main
// database, and posts and commits it itself: the description, the day it was reported,
// whether it is fixed and when. Closing with changes asks whether to save (Cancel the
// default); the network-sync notice closes it without a question. Main thread.

#include <QRect>
#include <QString>
#include <QVariant>

#include <atomic>
#include <cstdint>
#include <memory>

#include "components/data_source_logic.h"
#include "roomwindows/form_blabi1_logic.h"
#include "roomwindows/room_dialog.h"

namespace zento {

class FbTransaction;
class TDBDateEdit;
class TMyDBCheckBox;
class TMyDBEdit;
class TMyLabel;
class TQueryDataSet;
class TRxLabel;
class TRxSpeedButton;

// The dialog's handle while it is shown (the room window closes it).
extern std::atomic<WindowHandle> Blabi1_Window_Handle;

class TForm_Blabi1 : public TRoom_Dialog {
 public:
  explicit TForm_Blabi1(QWidget* parent = nullptr);
  ~TForm_Blabi1() override;

  // The row of the fault id (false: no database, or no such row); a new row is appended
  // for id 0 with its defaults, the preset field set to the value when it exists. The
  // form is then marked unchanged.
  bool Open_Repair(int32_t repair_aa, const QString& preset_field = QString(), const QVariant& preset_value = {});
  // Room_Label shows the text; hidden for none.
  void Show_Room(const QString* room_text);

  // After OK: the saved row's AA and IS_FIXED.
  int32_t Saved_AA() const { return saved_aa_; }
  bool Saved_Fixed() const { return saved_fixed_; }
  TQueryDataSet* Data_Set() const { return data_set_.get(); }

  void SaveBtnClick();
  // The date labels clear their dates.
  void Label4Click();
  void Label13Click();

  TRxLabel* RxLabel2 = nullptr;
  TMyLabel* Room_Label = nullptr;
  TMyLabel* Label5 = nullptr;
  TMyDBEdit* MyDBEdit4 = nullptr;
  TMyLabel* Label13 = nullptr;
  TDBDateEdit* DBDateEdit1 = nullptr;
  TMyLabel* Label1 = nullptr;
  TMyDBCheckBox* MyDBCheckBox1 = nullptr;
  TMyLabel* Label4 = nullptr;
  TDBDateEdit* DBDateEdit2 = nullptr;
  TMyLabel* Label6 = nullptr;
  TRxSpeedButton* SaveBtn = nullptr;
  TRxSpeedButton* Close_Btn = nullptr;

 protected:
  bool Form_Key(QKeyEvent* key) override;
  void Net_Sync(int32_t) override;
  void done(int result) override;

 private:
  void Set_Captions(bool new_fault);
  void Fixed_Clicked();
  void Before_Post();
  bool Post_And_Commit();

  std::unique_ptr<FbTransaction> transaction_;
  std::unique_ptr<TQueryDataSet> data_set_;
  TDataSource source_;
  bool by_save_ = false;
  bool closing_ = false;
  int32_t saved_aa_ = 0;
  bool saved_fixed_ = false;
};

// Edits the fault of the id at rect of owner, the field's control focused; true when it
// was saved, fixed then holds IS_FIXED. Shows nothing and answers false when the fault
// is not there.
bool Edit_Repair(QWidget* owner, const QRect& rect, int32_t repair_aa, bool& fixed, const QString* room_text,
                 const QString& focus_field);
// Records a new fault (preset_field, when it names a field, set to preset_value: the room
// window passes "ROOM_DB_AA" and the room's AA); true when it was saved, with its id.
bool New_Repair(QWidget* owner, const QRect& rect, const QString& preset_field, bool& fixed, int32_t& new_aa,
                const QString* room_text, const QVariant& preset_value);

}  // namespace zento
