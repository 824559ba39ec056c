#pragma once
// TForm_select_staff_lives_CS: the room a staff member lives in (kind 1) or the second
// room whose door his key also opens (kind 2). It lists the rooms his key may move into,
// shows his present room with its seven key slots and the slot of his key, and sends the
// choice or the clearing as request 18; it closes when the station reports the change
// (1620) or pushes the member again (1622). Modal, made for one use. Main thread.

#include <QRect>

#include <array>
#include <cstdint>

#include "components/form_base.h"
#include "platform/messages.h"
#include "workstation/staff/form_select_staff_dialogs_logic.h"

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace zento::ws {

class TForm_select_staff_lives_CS : public TDialogBase, public MessageReceiver {
 public:
  TForm_select_staff_lives_CS(QWidget* parent, int32_t staff_aa, int kind);
  ~TForm_select_staff_lives_CS() override;

  void Fill();
  void SaveBtnClick();
  void ClearBtnClick();
  int32_t Present_AA() const { return present_aa_; }
  int Marked_Slot() const { return marked_slot_; }

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  QLabel* Label1 = nullptr;
  QListWidget* Select_Rooms_Box = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* NowIn_Label = nullptr;
  std::array<QLabel*, 7> Image_Key{};
  QFrame* Shape1 = nullptr;
  QPushButton* ClearBtn = nullptr;
  QPushButton* SaveBtn = nullptr;
  QPushButton* CloseBtn = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  int32_t staff_aa_ = 0;
  int kind_ = 1;
  int language_ = 0;
  int32_t present_aa_ = 0;
  int marked_slot_ = 0;
  QString chosen_text_;
};

// False without the member; true when the dialog closed with OK. Right-aligned at rect.
bool Show_Staff_Lives_CS(QWidget* parent, const QRect& rect, int32_t staff_aa, int kind);

}  // namespace zento::ws
