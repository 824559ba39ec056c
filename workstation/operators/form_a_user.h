#pragma once
// TForm_a_user: the editor of one operator (name, password, administrator and erased
// flags, the event groups he sees). Saving sends request 11 and the editor stays open
// until the station's answer (record 19 sub-code 66, 77 or 4); only an accepted save
// closes it with OK. The stored password is never loaded: the field opens empty, and an
// empty field of an edit keeps the stored one. Modal, made for one use. Main thread.

#include <QRect>

#include "components/form_base.h"
#include "platform/messages.h"
#include "workstation/operators/operators_logic.h"
#include "workstation/staff/form_all_staff_cs_logic.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace zento::ws {

class TForm_a_user : public TDialogBase, public MessageReceiver {
 public:
  // edit_mode: row is the operator edited; else a new one.
  TForm_a_user(QWidget* parent, bool edit_mode, const TUser_Row& row);
  ~TForm_a_user() override;

  void SaveBtnClick();
  void Timer1Timer();
  bool Changed() const { return changed_; }
  bool Waiting() const { return wait_.Running(); }
  const TUser_Row& Row() const { return row_; }

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  QLineEdit* MyDBEdit2 = nullptr;
  QLineEdit* MyDBEdit3 = nullptr;
  QCheckBox* IsAdmin_Check = nullptr;
  QCheckBox* IsErased_Check = nullptr;
  QLabel* RxLabel3 = nullptr;
  QListWidget* GS_Check_List = nullptr;
  QPushButton* SaveBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QLabel* RxLabel2 = nullptr;
  QProgressBar* Bar1 = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  void Mark_Changed();
  void Close_Window(int result);

  bool edit_mode_ = false;
  bool list_shown_ = true;
  bool changed_ = false;
  int language_ = 0;
  TUser_Row row_;
  TStaff_Answer_Wait wait_;
};

// The editor of an existing operator, left-aligned at rect; row out: what the station
// stored. True when saved.
bool Edit_User_CS(QWidget* parent, const QRect& rect, TUser_Row& row);
// A new operator, centred on rect.
bool New_User_CS(QWidget* parent, const QRect& rect, TUser_Row& row);

}  // namespace zento::ws
