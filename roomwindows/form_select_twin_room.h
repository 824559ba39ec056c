#pragma once
// TForm_select_twin_room: the room window's picker of the room that forms a suite with the
// edited room. It lists the rooms that may become its twin (room_pickers_rules.h) and
// refuses a room whose keys are shared with extra rooms. Placed under the button that
// opened it, right-aligned; "Close", Esc and the network-sync notice close it without a
// choice. Main thread.

#include <QList>
#include <QRect>

#include <atomic>

#include "roomwindows/room_dialog.h"
#include "roomwindows/room_pickers_rules.h"

class QListWidget;

namespace zento {

class TMyLabel;
class TRxSpeedButton;
struct TRoom;

// The picker's handle while it is shown (the room window closes it).
extern std::atomic<WindowHandle> Select_Twin_Window_Handle;

class TForm_select_twin_room : public TRoom_Dialog {
 public:
  // allow_pms_guests 0: rented rooms with PMS guests are not listed; current: the twin
  // chosen so far, listed first when it is a candidate.
  TForm_select_twin_room(TRoom* edited, bool allow_pms_guests, const TRoom* current, QWidget* parent = nullptr);
  ~TForm_select_twin_room() override;

  const QList<TPicker_Room>& Candidates() const { return candidates_; }
  // The room chosen on OK.
  TRoom* Chosen() const { return chosen_; }
  void SaveBtnClick();

  QListWidget* ListBox1 = nullptr;
  TMyLabel* Label1 = nullptr;
  TMyLabel* Label2 = nullptr;
  TRxSpeedButton* SaveBtn = nullptr;
  TRxSpeedButton* CloseBtn = nullptr;

 protected:
  bool Form_Key(QKeyEvent* key) override;

 private:
  QList<TPicker_Room> candidates_;
  TRoom* chosen_ = nullptr;
};

// True on OK with the chosen room in twin; twin in: the current choice. Nothing without an
// edited room.
bool Select_Twin_Room(QWidget* owner, const QRect& rect, TRoom* edited, bool allow_pms_guests, TRoom*& twin);

}  // namespace zento
