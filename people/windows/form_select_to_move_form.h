#pragma once
// TForm_select_to_move_form: "Move to other room", the room into which the customer of a
// let room (or, named by its PMS_AA, one PMS guest of it) moves with his keys. It lists
// only the rooms that can take him, shows the source room's seven key slots (the moved
// guest's keys underlined in red) and, on "Save", checks the choice again and makes the
// move. Modal, made for one use next to a cell; a posted WM_CLOSE to Move_Room_Wnd_Handle
// closes it. What it decides is form_select_to_move_form_logic.h. Main thread.

#include <QPixmap>
#include <QRect>

#include <array>
#include <cstdint>
#include <vector>

#include "components/form_base.h"
#include "people/windows/form_select_to_move_form_logic.h"
#include "platform/messages.h"

class QKeyEvent;
class QPainter;

namespace zento {

class TMyImage;
class TMyJvHTLabel;
class TMyListBox;
class TRxSpeedButton;
class TmeiBlotter;
struct TRoom;

class TForm_select_to_move_form : public TDialogBase, public MessageReceiver {
 public:
  // room: the room the move starts from (its let family room stands in for it); pms_aa
  // the PMS guest that moves, 0 for the whole rental.
  TForm_select_to_move_form(QWidget* parent, TRoom* room, int32_t pms_aa);
  ~TForm_select_to_move_form() override;

  void Set_Language_Texts();
  // Fills the list (done when the window shows).
  void Fill_Rooms();
  // "Save" and Enter.
  void SaveBtnClick();
  // "Close" and Esc: no move.
  void CloseBtnClick();

  TRoom* Source() const { return source_; }
  int32_t PMS_AA() const { return pms_aa_; }
  const std::vector<TMove_Target>& Items() const { return items_; }
  // The seven slots' marks of the moved guest's keys.
  const std::array<bool, 7>& Key_Marks() const { return marks_; }

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  TmeiBlotter* meiBlotter1 = nullptr;
  TMyJvHTLabel* Label1 = nullptr;
  TMyListBox* Select_Rooms_Box = nullptr;
  TMyJvHTLabel* NowIn_Label = nullptr;
  std::array<TMyImage*, 7> Image_Key{};  // Image_Key1 .. Image_Key7
  TRxSpeedButton* SaveBtn = nullptr;
  TRxSpeedButton* CloseBtn = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  void Draw_Item(int index, QPainter& canvas, const QRect& rect, bool selected);
  void Show_Key_Slots();
  void Free_Room_Items();
  void Clear_Handle();

  TRoom* source_ = nullptr;
  int32_t pms_aa_ = 0;
  std::vector<TMove_Target> items_;
  std::array<bool, 7> marks_{};
};

// The window right-aligned next to rect of owner for the room (nothing and false without
// one); true when it closed with OK: the move was made, or "Save" found nothing to choose
// from.
bool Show_Move_To_Room_Form(QWidget* owner, const QRect& rect, TRoom* room, int32_t pms_aa);

}  // namespace zento
