#pragma once
// The arriving groups window the main window's Groups button opens once right 10 is
// granted, placed at a rectangle of the owner's coordinates (Grid1's cell (2, 1)). Until
// it is installed the neutral answer opens nothing.

#include <QRect>

#include "core/services/service_slot.h"

class QWidget;

namespace zento::ws {

class TWs_Groups_Window_Service {
 public:
  virtual ~TWs_Groups_Window_Service() = default;
  virtual void Open_Groups_Window(QWidget* owner, const QRect& at) = 0;
};

class TNo_Ws_Groups_Window final : public TWs_Groups_Window_Service {
 public:
  void Open_Groups_Window(QWidget*, const QRect&) override {}
};

inline TWs_Groups_Window_Service& Ws_Groups_Window() {
  return Installed_Or<TWs_Groups_Window_Service, TNo_Ws_Groups_Window>();
}

}  // namespace zento::ws
