/*
 * Passes a room and the stored links on to one of two window functions, turning the grid cell into
 * a rectangle, or into an empty one when no `cell_rect` was given.
 */
#include "workstation/people/ws_move_windows_opener.h"

#include "workstation/people/form_room_pms_custs_cs.h"

namespace zento::ws {

TWs_Move_Windows_Opener::TWs_Move_Windows_Opener(TMove_Links links, QWidget* owner,
                                                 std::function<QRect(TGrid_Cell)> cell_rect)
    : links_(std::move(links)), owner_(owner), cell_rect_(std::move(cell_rect)) {}

void TWs_Move_Windows_Opener::Open_Move_Customer(TRoom* room, TGrid_Cell at) {
  // The 0 stands where a PMS number would: the room's customer moves, not a single PMS guest.
  Show_Move_To_Room_Form_CS(owner_, cell_rect_ ? cell_rect_(at) : QRect(), room, 0, links_);
}

void TWs_Move_Windows_Opener::Open_Room_PMS_Customers(TRoom* room, TGrid_Cell at) {
  Show_Room_PMS_Custs_CS(owner_, cell_rect_ ? cell_rect_(at) : QRect(), room, links_);
}

}  // namespace zento::ws
