#pragma once
// TForm_select_to_move_form_CS: the workstation's borderless dialog that moves the customer
// of a rented room, or one PMS guest of a room, to another room: the title, the rooms that
// may take him (Select_Rooms_Box, 5 columns), the source's key slots with the guest's keys
// underlined, Save and Close. Save sends request 15; the station moves him and the room
// records follow. Its handle is in the move-customer slot while it shows. Main thread.

#include <QRect>

#include <array>
#include <functional>

#include "components/form_base.h"
#include "platform/messages.h"
#include "workstation/people/form_select_to_move_cs_logic.h"

class QLabel;

namespace zento {
class TMyJvHTLabel;
class TmeiBlotter;
}  // namespace zento
class QListWidget;
class QPushButton;

namespace zento::ws {

struct TRoom;

// What the move windows ask of the main window.
struct TMove_Links {
  std::function<bool(const TReq_Bytes&)> Send_Request;  // TForm1.Send_Request_Rec
  std::function<bool(int command_id)> Is_Action_Allowed;
  std::function<bool()> Debug_Panel_Visible;
  // Message boxes; none: Msg_Box and Msg_Box_Result.
  std::function<void(const QString& text, const QString& caption, int flags)> Show_Message;
  std::function<int(const QString& text, int flags, const QString& caption)> Ask;
};

class TForm_select_to_move_form_CS final : public TDialogBase, public MessageReceiver {
 public:
  TForm_select_to_move_form_CS(TRoom* room, int32_t pms_aa, TMove_Links links, QWidget* parent = nullptr);
  ~TForm_select_to_move_form_CS() override;

  void Fill_Target_Rooms();
  void SaveBtnClick();
  void CloseBtnClick();
  TRoom* Source() const { return source_; }
  // The AA of the item at `row` (0 none).
  int32_t Item_AA(int row) const;

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  TmeiBlotter* meiBlotter1 = nullptr;
  TMyJvHTLabel* Label1 = nullptr;
  QListWidget* Select_Rooms_Box = nullptr;
  TMyJvHTLabel* NowIn_Label = nullptr;
  std::array<QLabel*, 7> Image_Key{};
  QPushButton* SaveBtn = nullptr;
  QPushButton* CloseBtn = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void Show_Box(const QString& text, const QString& caption, int flags);

  TRoom* source_ = nullptr;
  int32_t pms_aa_ = 0;
  TMove_Links links_;
  bool filled_ = false;
};

// Opens the dialog modally at the rectangle (the parent's coordinates): true when it
// closed with OK; false at once for a nil room.
bool Show_Move_To_Room_Form_CS(QWidget* parent, const QRect& rect, TRoom* room, int32_t pms_aa,
                               const TMove_Links& links);

}  // namespace zento::ws
