#pragma once
// TForm_debug_sharing: the sharing debug window of one room: its sharers (PMS customers)
// with their keys, the keys of its slots and the share lists of those slots, in one grid
// `Grid1` (texts of form_debug_sharing_logic.h). A resizable window; one at a time, made
// when none is open, its handle in the sharing-debug slot while it shows; message 1631
// refreshes it for its room (or the room's twin). Freed when it closes. Main thread.

#include <cstdint>

#include "components/form_base.h"
#include "platform/messages.h"

namespace zento {
class TMyStringGrid;
}

namespace zento::ws {

struct TRoom;

class TForm_debug_sharing : public TFormBase, public MessageReceiver {
 public:
  TForm_debug_sharing();
  ~TForm_debug_sharing() override;

  // The caption and the grid for the room.
  void Show_Room(const TRoom& room);
  // The AA of the room shown (0 none).
  int32_t Room_AA() const { return room_aa_; }

  // 1631 (room AA / 0).
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  TMyStringGrid* Grid1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Grid1DrawCell(int col, int row, QPainter* canvas, QRect rect);

  int32_t room_aa_ = 0;
};

// From the main window for one room (its AA and the room): the window is made when none
// is open, then filled for the room and shown; nothing for a nil room.
void Show_Room_Sharing_Debug(int32_t room_aa, TRoom* room);
// The open window, else none.
TForm_debug_sharing* Sharing_Debug_Window();

}  // namespace zento::ws
