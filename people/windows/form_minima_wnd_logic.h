#pragma once
// The room notice popup of the main station over its live rooms: the facts of the room
// text from the room list. What the popup shows and how it slides in is shared with the
// workstation (mainwindow/views/minima_notice_logic.h).

#include "mainwindow/views/minima_notice_logic.h"

namespace zento {

struct TRoom;

// The room's facts as the room list holds them (main thread).
TMinima_Room_Facts Minima_Room_Facts(const TRoom& room);

}  // namespace zento
