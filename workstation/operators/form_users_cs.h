#pragma once
// TForm_Users_CS: the workstation's list of the main station's operators. The list comes
// from the station (records 19) and every change is a request 11 the station checks; an
// entitled operator adds, edits and erases operators and opens their rights from here,
// and the list follows what other desks and the station change, keeping what arrives
// while one of its own dialogs is open until it closes. No password is shown or held.
// Modal, made for one use. Main thread.

#include <QColor>
#include <QString>

#include <vector>

#include "components/form_base.h"
#include "platform/messages.h"
#include "workstation/operators/operators_logic.h"
#include "workstation/staff/form_all_staff_cs_logic.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;

namespace zento::ws {

class TForm_Users_CS : public TDialogBase, public MessageReceiver {
 public:
  explicit TForm_Users_CS(QWidget* parent);
  ~TForm_Users_CS() override;

  void Start_List();
  void Timer1Timer();
  void EditBtnClick();
  void AppendBtnClick();
  void RightsBtnClick();
  void EraseBtnClick();

  const TUsers_Table& Table() const { return table_; }
  bool Busy() const { return busy_; }
  bool Waiting() const { return wait_.Running(); }
  const std::vector<TSrv_Operators>& Pending() const { return pending_; }
  // The row selected, or none.
  const TUser_Row* Current_Row() const;
  void Select(int32_t aa);

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  QTableWidget* RxDBGrid1 = nullptr;
  QPushButton* EditBtn = nullptr;
  QPushButton* AppendBtn = nullptr;
  QPushButton* RightsBtn = nullptr;
  QPushButton* EraseBtn = nullptr;
  QPushButton* CloseBtn = nullptr;
  QLabel* Label1 = nullptr;
  QProgressBar* Bar1 = nullptr;
  QTimer* Timer1 = nullptr;
  QFrame* Msg_Panel = nullptr;
  QLabel* RxLabel1 = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  class Busy_Scope;
  void Apply(const TSrv_Operators& rec);
  void Show_Rows();
  void Set_Buttons_By_Rights();
  void Set_Label(const QString& text, const QColor& colour, bool bold);
  void Error(const QString& text) const;

  int language_ = 0;
  bool busy_ = false;
  TUsers_Table table_;
  std::vector<TSrv_Operators> pending_;
  TStaff_Answer_Wait wait_;
};

void Show_Users_Form_CS(QWidget* parent);

}  // namespace zento::ws
