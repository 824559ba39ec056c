#pragma once
// TForm_custs_in_room: "In rooms", the rooms someone is inside right now as the room
// controllers report it (customers, cleaners, maintainers, masters, other staff), with
// the room's key slots and the person inside; for a customer his name (by P_SHOW or
// P_M_OVER), arrival and departure. Not modal, on top, raised without activation. While
// it exists it keeps In_House_List for the room controller link (the in-rooms service)
// and publishes its handle for 1656. Main thread.

#include <QList>

#include <atomic>
#include <functional>

#include "components/form_base.h"
#include "devicelink/services/in_rooms_window.h"
#include "people/windows/form_custs_in_room_logic.h"
#include "platform/messages.h"

namespace zento {

class TMyDrawGrid;
class TMyLabel;
struct TRoom;

class TForm_custs_in_room : public TDialogBase, public MessageReceiver, public TInRoomsWindowService {
 public:
  explicit TForm_custs_in_room(QWidget* parent);
  ~TForm_custs_in_room() override;

  // Fill: the rooms someone is inside now.
  void Fill();
  int Total() const;

  int In_Rooms_Add(TRoom* room) override;
  bool In_Rooms_Remove(TRoom* room) override;
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  // A left click on a room cell: its row in the main window's room grid.
  std::function<void(TRoom* room)> Select_Room_Row;

  TMyDrawGrid* Grid1 = nullptr;
  TMyLabel* Total_Label = nullptr;
  TMyLabel* Empty_Label = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Update_Count();
  void Draw_Cell(int col, int row, QPainter& painter, const QRect& rect, bool selected);
  void Draw_Room(const TRoom* room, QPainter& painter, const QRect& rect, bool selected);
  void Draw_Person(const TRoom* room, QPainter& painter, const QRect& rect, bool selected, bool hovered);

  bool mouse_over_ = false;
};

// Raises the open window without activating it, or makes and shows it over owner.
void Show_Custs_In_Rooms(QWidget* owner, std::function<void(TRoom* room)> select_room_row = {});
// The open window, none while closed (tests).
TForm_custs_in_room* Custs_In_Rooms_Form();

}  // namespace zento
