#pragma once
// Record 1 applied to the model: a room or device that is new, changed or gone, with
// its twin and family links kept; the result says what changed, for the main window to
// repaint and to tell its windows.

#include <cstdint>
#include <vector>

#include "workstation/ws_room.h"
#include "wsserver/wire/srv_room.h"

namespace zento::ws {

struct TRoom_Record_Effect {
  int32_t AA = 0;
  TRoom* Room = nullptr;  // null once deleted
  bool Added = false;
  bool Deleted = false;
  bool Twin_Changed = false;
  std::vector<int32_t> Twin_Rooms;  // the rooms whose twin link changed
  bool Main_Changed = false;        // Room_Changed_Main
  bool Detail_Changed = false;      // Room_Changed_Detail
  bool IO_Changed = false;          // IO_On_Changed
  bool Online_Changed = false;      // the controller link state
  bool Family_Changed = false;
};

TRoom_Record_Effect Apply_Room_Record(const TSrv_Room& rec);

}  // namespace zento::ws
