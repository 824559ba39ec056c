#pragma once
// What the main window's panels and popups ask of the room grid `Grid1`: where a room's
// row is, the grid's top-left cell, selecting a room's row and the right click that opens
// the room. The room grid fills these in when it is made; an empty one answers that the
// room is not shown (the popups then open at the top of the work area).
//
// Rectangles are in the coordinates of the main window's work area `Panel8`.

#include <QRect>

#include <functional>
#include <optional>

class QObject;

namespace zento {

struct TRoom;

struct TRoom_Grid_Link {
  // The rectangle of the last cell of the room's row, when the row is shown and among the
  // visible rows.
  std::function<std::optional<QRect>(const TRoom* room)> Visible_Row_Last_Cell;
  // The grid's top-left cell.
  std::function<QRect()> Top_Left_Cell;
  // The bevel width of the grid's frame `PanelAsCaption1`.
  std::function<int()> Frame_Bevel_Width;
  // The room's row becomes the current row, when the room is shown.
  std::function<void(TRoom* room)> Select_Room_Row;
  // A right click on column 1 of the room's row (the room window opens), from sender.
  std::function<void(TRoom* room, QObject* sender)> Room_Right_Click;
  // The three room balloons hide.
  std::function<void()> Hide_Balloons;
};

}  // namespace zento
