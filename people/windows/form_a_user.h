#pragma once
// TForm_a_user: the operator editor. One operator's name, password (typed only: the
// stored one is never shown), administrator and erased flags and, with MULTI_USER and
// PU_GSSHOW on, the event groups of his events list. The row is locked at the first
// change; a row another operator holds is only viewed ("View - Locked"). Closing with
// changes asks to save. What it decides is form_a_user_logic.h. Main thread.

#include <QList>
#include <QRect>

#include <memory>

#include "components/form_base.h"
#include "people/windows/form_a_user_logic.h"

class QKeyEvent;

namespace zento {

class TMyCheckBox;
class TMyEdit;
class TMyLabel;
class TOperator_Row_Edit;
class TRxCheckListBox;
class TRxLabel;
class TRxSpeedButton;

class TForm_a_user : public TDialogBase {
 public:
  explicit TForm_a_user(QWidget* parent = nullptr);
  ~TForm_a_user() override;

  // The operator of the AA; false after "Not found !" when there is none (or no database).
  bool Open_User(int32_t aa, const QString& focus_field);
  // A new operator.
  bool Open_New_User();

  void SaveBtnClick();
  void CloseBtnClick() { close(); }

  TA_User_Mode Mode() const { return mode_; }
  int32_t Saved_AA() const { return saved_aa_; }
  bool Events_Changed() const { return events_changed_; }

  TMyLabel* Label1 = nullptr;  // "username"
  TMyEdit* MyDBEdit2 = nullptr;
  TMyLabel* Label2 = nullptr;  // "password"
  TMyEdit* MyDBEdit3 = nullptr;
  TMyLabel* Label3 = nullptr;  // "administrator"
  TMyCheckBox* IsAdmin_Check = nullptr;
  TMyLabel* Label4 = nullptr;  // "erased"
  TMyCheckBox* IsErased_Check = nullptr;
  TMyLabel* RxLabel3 = nullptr;  // the events caption
  TRxCheckListBox* GS_Check_List = nullptr;
  TRxLabel* RxLabel2 = nullptr;  // the mode
  TRxSpeedButton* SaveBtn = nullptr;
  TRxSpeedButton* CancelBtn = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void Set_Mode(TA_User_Mode mode);
  void Changed();
  bool Save_Row();
  void Lay_Out(bool with_events);

  std::unique_ptr<TOperator_Row_Edit> edit_;
  TA_User_Mode mode_ = TA_User_Mode::View;
  int language_ = 0;
  int32_t aa_ = 0;  // 0 for a new operator
  int32_t stored_gs_show_ = 0;
  QString stored_name_;
  bool stored_admin_ = false;
  bool stored_erased_ = false;
  int32_t saved_aa_ = 0;
  bool changed_ = false;
  bool events_changed_ = false;
  bool by_save_ = false;
  bool closing_ = false;
  bool filling_ = false;
};

// The editor on an existing operator, below or above rect of owner, the field (USERNAME,
// IS_ADMIN, IS_ERASED) focused: true when saved.
bool Edit_User_Form(QWidget* owner, const QRect& rect, int32_t aa, const QString& focus_field);
// The editor on a new operator, centred on rect: true with the new AA when saved.
bool New_User_Form(QWidget* owner, const QRect& rect, int32_t& new_aa);

}  // namespace zento
