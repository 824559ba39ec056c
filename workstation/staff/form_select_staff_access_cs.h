#pragma once
// TForm_select_staff_access_CS: the rooms and devices a staff member's network key opens,
// its daily hours and the date it is valid until. The list comes from the model's rooms,
// ticked from the rooms the station sent for the key (Key_Rooms_List, records 27); a save
// sends requests 19 and the dialog closes when the station reports the store (1620) or
// pushes the member again (1622). Modal, made for one use. Main thread.

#include <QRect>

#include <cstdint>
#include <vector>

#include "components/form_base.h"
#include "platform/messages.h"
#include "workstation/staff/form_select_staff_dialogs_logic.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QTimeEdit;

namespace zento::ws {

class TForm_select_staff_access_CS : public TDialogBase, public MessageReceiver {
 public:
  TForm_select_staff_access_CS(QWidget* parent, int32_t staff_aa);
  ~TForm_select_staff_access_CS() override;

  void Fill();
  void SaveBtnClick();
  void All_CheckClick();
  void Inverse_BtnClick();
  int Checked_Count() const;

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  QLabel* Label3 = nullptr;
  QTimeEdit* ApoEdit1 = nullptr;
  QTimeEdit* MexriEdit1 = nullptr;
  QDateEdit* DateEdit1 = nullptr;
  QLabel* Simiosi_Label = nullptr;
  QListWidget* Select_Rooms_Box = nullptr;
  QCheckBox* All_Check = nullptr;
  QPushButton* Inverse_Btn = nullptr;
  QLabel* nums_Label = nullptr;
  QPushButton* SaveBtn = nullptr;
  QPushButton* CloseBtn = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void Update_Count();

  int32_t staff_aa_ = 0;
  int language_ = 0;
  bool filled_ = false;
  std::vector<int32_t> line_rooms_;
};

// False without the member; true when the dialog closed with OK. Right-aligned at rect.
bool Show_Staff_Access_CS(QWidget* parent, const QRect& rect, int32_t staff_aa);

}  // namespace zento::ws
