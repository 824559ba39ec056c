#pragma once
// TForm_debug_sharing: the key-sharing debug window of one room: its seven key slots with
// key ids, waiting packages and the rooms sharing them, the staff owning the slots, and
// the PMS guests with their key ids. Not modal and at most one; while shown its handle is
// Debug_Sharing_Window, so the key, twin and family routines' notices (1634) refill it
// for its room or, while another room's notice names a twin, for that twin. Frees itself
// when closed. What it shows is form_room_pms_custs_logic.h. Main thread.

#include <cstdint>

#include "components/form_base.h"
#include "platform/messages.h"

namespace zento {

class TMyStringGrid;
struct TRoom;

class TForm_debug_sharing : public TFormBase, public MessageReceiver {
 public:
  explicit TForm_debug_sharing(QWidget* parent = nullptr);
  ~TForm_debug_sharing() override;

  // Shows the room: caption and grid.
  void Show_Room(TRoom* room);
  int32_t Shown_AA() const { return shown_aa_; }

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  TMyStringGrid* Grid = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  int32_t shown_aa_ = 0;
};

// Makes the window when none is open, else reuses it; with a room record shows that room
// and brings the window up.
void Show_Sharing_Debug(int32_t room_aa, TRoom* room);
// The open window, none while closed (tests).
TForm_debug_sharing* Sharing_Debug_Form();

}  // namespace zento
