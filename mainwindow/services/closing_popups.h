#pragma once
// The popups of other parts of the system that the main window frees when it closes:
// the key card popup with the next-key popup (the key writers' windows), and the
// on-hold notice popup (the guests' windows). Those windows install the real ones;
// tests install testkit/fakes/fake_station_start_windows.h. Without one there is no
// popup to free.

#include "core/services/service_slot.h"

namespace zento {

class TKeyCardPopupsService {
 public:
  virtual ~TKeyCardPopupsService() = default;
  // Frees the key card popup and the next-key popup when they exist. Main thread.
  virtual void Free_Key_Card_Popups() = 0;
};

class TOnHoldPopupService {
 public:
  virtual ~TOnHoldPopupService() = default;
  // Frees the on-hold notice popup when it exists. Main thread.
  virtual void Free_Minima_Wnd() = 0;
};

inline TKeyCardPopupsService* Key_Card_Popups() { return Installed<TKeyCardPopupsService>(); }
inline TOnHoldPopupService* On_Hold_Popup() { return Installed<TOnHoldPopupService>(); }

}  // namespace zento
