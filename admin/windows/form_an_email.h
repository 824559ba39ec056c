#pragma once
// TForm_an_Email: the editor of one recipient group: its name (a..z), its addresses
// (separated by ";"), "enabled" and the 30 event groups it is mailed. The row is locked
// at the first change; a row another operator holds is only viewed ("View - Locked").
// Closing with changes asks to save. Main thread.

#include <QRect>

#include <memory>

#include "admin/windows/form_emails_logic.h"
#include "components/form_base.h"

class QKeyEvent;

namespace zento {

class TEmail_Group_Edit;
class TMyCheckBox;
class TMyEdit;
class TMyLabel;
class TRxCheckListBox;
class TRxLabel;
class TRxSpeedButton;

class TForm_an_Email : public TDialogBase {
 public:
  explicit TForm_an_Email(QWidget* parent = nullptr);
  ~TForm_an_Email() override;

  // The group of the id; false after "Not found !" when there is none.
  bool Open_Group(int32_t aa, const QString& focus_field);
  bool Open_New_Group();
  void SaveBtnClick();
  void CancelBtnClick() { close(); }
  int32_t Saved_AA() const { return saved_aa_; }
  bool Locked() const { return locked_; }

  TMyLabel* Label1 = nullptr;
  TMyEdit* MyDBEdit2 = nullptr;  // NAME
  TMyLabel* Label2 = nullptr;
  TMyEdit* MyDBEdit3 = nullptr;  // ADDRESS
  TMyLabel* Label3 = nullptr;
  TMyCheckBox* IsErased_Check = nullptr;  // ENABLED
  TMyLabel* RxLabel3 = nullptr;
  TRxCheckListBox* GS_Check_List = nullptr;
  TRxLabel* RxLabel2 = nullptr;
  TRxSpeedButton* SaveBtn = nullptr;
  TRxSpeedButton* CancelBtn = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void Set_Mode(const QString& text, const QColor& colour, bool save_shown);
  void Changed();
  bool Save_Row();

  std::unique_ptr<TEmail_Group_Edit> edit_;
  int language_ = 0;
  int32_t aa_ = 0;
  int32_t saved_aa_ = 0;
  bool editing_ = false;
  bool locked_ = false;
  bool changed_ = false;
  bool by_save_ = false;
  bool closing_ = false;
  bool filling_ = false;
};

// The editor on a group below or above rect: true when saved.
bool Edit_Email_Group(QWidget* owner, const QRect& rect, int32_t aa, const QString& focus_field);
// The editor on a new group: true with its id when saved.
bool New_Email_Group(QWidget* owner, const QRect& rect, int32_t& new_aa);

}  // namespace zento
