#pragma once
// The staff list window as a picker, as the event history's staff choice opens it: staff
// kind 1 (cleaners) or 2 (engineers), placed under the given screen rectangle. The staff
// windows install the real one; without one the picker answers "cancelled".

#include <QRect>

#include <cstdint>

#include "core/services/service_slot.h"

namespace zento::ws {

class TWs_Staff_Picker_Service {
 public:
  virtual ~TWs_Staff_Picker_Service() = default;
  // The chosen staff member's id; 0 when the operator cancelled (or pressed Escape).
  virtual int32_t Pick_Staff(const QRect& under, int staff_kind) = 0;
};

class TNo_Ws_Staff_Picker final : public TWs_Staff_Picker_Service {
 public:
  int32_t Pick_Staff(const QRect&, int) override { return 0; }
};

inline TWs_Staff_Picker_Service& Ws_Staff_Picker() {
  return Installed_Or<TWs_Staff_Picker_Service, TNo_Ws_Staff_Picker>();
}

}  // namespace zento::ws
