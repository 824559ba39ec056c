#pragma once
// The arriving groups window the main window's Groups button opens once right 10 is
// granted. Until it is installed the neutral answer opens nothing.

#include "core/services/service_slot.h"

class QWidget;

namespace zento::ws {

class TWs_Groups_Window_Service {
 public:
  virtual ~TWs_Groups_Window_Service() = default;
  virtual void Open_Groups_Window(QWidget* owner) = 0;
};

class TNo_Ws_Groups_Window final : public TWs_Groups_Window_Service {
 public:
  void Open_Groups_Window(QWidget*) override {}
};

inline TWs_Groups_Window_Service& Ws_Groups_Window() {
  return Installed_Or<TWs_Groups_Window_Service, TNo_Ws_Groups_Window>();
}

}  // namespace zento::ws
