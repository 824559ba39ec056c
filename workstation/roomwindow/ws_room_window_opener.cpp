/*
 * Holds one room form for the whole run and shows it beside a grid cell, whose rectangle comes
 * from a function the caller may leave out.
 */
#include "workstation/roomwindow/ws_room_window_opener.h"

#include <utility>

namespace zento::ws {

TWs_Room_Window_Opener::TWs_Room_Window_Opener(TRoom_CS_Link link, QWidget* owner,
                                               std::function<QRect(TGrid_Cell)> cell_rect)
    : link_(std::move(link)), owner_(owner), cell_rect_(std::move(cell_rect)) {}

TWs_Room_Window_Opener::~TWs_Room_Window_Opener() = default;

void TWs_Room_Window_Opener::Open_Room_Window(TRoom* room, TGrid_Cell at, int clicked_column) {
  if (!form_) form_ = std::make_unique<TForm_a_room_CS>(link_, owner_);
  const QRect cell = cell_rect_ ? cell_rect_(at) : QRect();
  // A null rectangle sends nullptr instead of the owner as first argument.
  form_->Edit_Room_CS(cell.isNull() ? nullptr : owner_, cell, room, clicked_column, 0);
}

}  // namespace zento::ws
