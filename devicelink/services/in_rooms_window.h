#pragma once
// What the connection threads ask of the "In rooms" window: its list of the rooms where
// someone is in. Its handle is in window_handles.h. The window installs the real one
// while it is open; tests install testkit/fakes/fake_in_rooms_window.h. Without one no
// room is listed.

#include "core/services/service_slot.h"

namespace zento {

struct TRoom;

class TInRoomsWindowService {
 public:
  virtual ~TInRoomsWindowService() = default;

  // The room joins the list: 1 added, 2 already listed. Main thread.
  virtual int In_Rooms_Add(TRoom* room) = 0;
  // The room leaves the list; false when it was not listed. Main thread.
  virtual bool In_Rooms_Remove(TRoom* room) = 0;
};

// While the "In rooms" window is not there.
class TNo_In_Rooms_Window final : public TInRoomsWindowService {
 public:
  int In_Rooms_Add(TRoom*) override { return 0; }
  bool In_Rooms_Remove(TRoom*) override { return false; }
};

inline TInRoomsWindowService& In_Rooms_Form() {
  return Installed_Or<TInRoomsWindowService, TNo_In_Rooms_Window>();
}

}  // namespace zento
