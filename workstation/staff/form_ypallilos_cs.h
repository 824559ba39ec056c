#pragma once
// TForm_ypallilos_CS: the workstation's editor of one staff member (code, surname, name,
// kind, the supervisor flag of a cleaner) with the facilities and doors his network key
// opens. Saving sends request 17 and waits 2 seconds for the station's answer (record
// 25), which the staff list forwards; a change or deletion of the member from anywhere
// closes it. Modal, made for one use. Main thread.

#include <QRect>

#include <cstdint>

#include "components/form_base.h"
#include "platform/messages.h"
#include "workstation/staff/form_all_staff_cs_logic.h"
#include "workstation/staff/form_ypallilos_cs_logic.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;

namespace zento::ws {

class TForm_ypallilos_CS : public TDialogBase, public MessageReceiver {
 public:
  // staff_aa 0: a new member.
  TForm_ypallilos_CS(QWidget* parent, int32_t staff_aa);
  ~TForm_ypallilos_CS() override;

  void OkBtnClick();
  void Timer1Timer();
  bool Waiting() const { return wait_.Running(); }
  bool Facilities_Shown() const { return facilities_shown_; }
  bool Access_Shown() const { return access_shown_; }

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  QSpinBox* AAEdit = nullptr;
  QLineEdit* SurnameEdit = nullptr;
  QLineEdit* NameEdit = nullptr;
  QFrame* TBXToolbar1 = nullptr;
  QComboBox* KindCombo = nullptr;
  QCheckBox* Supervisor_Check = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Paroxes_Img = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Prosbasi_Label = nullptr;
  QFrame* Lines_Frame = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CloseBtn = nullptr;
  QProgressBar* Bar1 = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void Lay_Out_Lines(int32_t prosbasi);
  void Kind_Changed();

  int32_t staff_aa_ = 0;
  bool existing_ = false;
  int language_ = 0;
  bool facilities_shown_ = false;
  bool access_shown_ = false;
  TStaff_Answer_Wait wait_;
};

// The editor of an existing member, left-aligned below or above rect; true when saved.
bool Edit_Staff_Member_CS(QWidget* parent, const QRect& rect, int32_t staff_aa);
// A new member, centred on rect; true when saved.
bool New_Staff_Member_CS(QWidget* parent, const QRect& rect);

}  // namespace zento::ws
