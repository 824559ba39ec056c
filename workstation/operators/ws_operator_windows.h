#pragma once
// The workstation's operator windows as the program's service: the operators list the
// main window's operators entry opens. Made by the program after the staff windows, whose
// environment (the request sender) these windows share; installs itself and removes
// itself when it goes. Main thread.

#include "workstation/services/ws_window_openers.h"

namespace zento::ws {

class TWs_Operator_Windows final : public TWs_Users_Opener_Service {
 public:
  TWs_Operator_Windows();
  ~TWs_Operator_Windows() override;
  TWs_Operator_Windows(const TWs_Operator_Windows&) = delete;
  TWs_Operator_Windows& operator=(const TWs_Operator_Windows&) = delete;

  void Show_Users(QWidget* owner) override;
};

}  // namespace zento::ws
