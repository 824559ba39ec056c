#pragma once
// The on-hold notice popup (the guests' windows), which the main window frees when it
// closes; the key cards' popups are freed through key_card_windows.h. The guests'
// windows install the real one; tests install testkit/fakes/fake_station_start_windows.h.
// Without one there is no popup to free.

#include "core/services/service_slot.h"

namespace zento {

class TOnHoldPopupService {
 public:
  virtual ~TOnHoldPopupService() = default;
  // Frees the on-hold notice popup when it exists. Main thread.
  virtual void Free_Minima_Wnd() = 0;
};

inline TOnHoldPopupService* On_Hold_Popup() { return Installed<TOnHoldPopupService>(); }

}  // namespace zento
