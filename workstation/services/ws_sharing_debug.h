#pragma once
// The sharers debug view of one room (Shift + double click on a room while the debug
// panel shows). Until it is installed the neutral answer shows nothing.

#include "core/services/service_slot.h"
#include "workstation/ws_room.h"

namespace zento::ws {

class TWs_Sharing_Debug_Service {
 public:
  virtual ~TWs_Sharing_Debug_Service() = default;
  virtual void Show_Room_Sharing_Debug(TRoom* room) = 0;
};

class TNo_Ws_Sharing_Debug final : public TWs_Sharing_Debug_Service {
 public:
  void Show_Room_Sharing_Debug(TRoom*) override {}
};

inline TWs_Sharing_Debug_Service& Ws_Sharing_Debug() {
  return Installed_Or<TWs_Sharing_Debug_Service, TNo_Ws_Sharing_Debug>();
}

}  // namespace zento::ws
