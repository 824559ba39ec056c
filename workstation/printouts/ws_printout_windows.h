#pragma once
// The workstation's printouts window as the program's service, with the shared database's
// reads it needs done on the main window's data module (the wake-up calls and the faults
// of rooms, each in a read-only transaction of its own). Made by the program after its
// main window; installs itself and removes itself when it goes. Main thread.

#include "workstation/printouts/form_printout.h"
#include "workstation/services/ws_window_openers.h"

namespace zento::ws {

class Tdm1;

class TWs_Printout_Windows final : public TWs_Printouts_Opener_Service {
 public:
  explicit TWs_Printout_Windows(Tdm1& dm1);
  ~TWs_Printout_Windows() override;
  TWs_Printout_Windows(const TWs_Printout_Windows&) = delete;
  TWs_Printout_Windows& operator=(const TWs_Printout_Windows&) = delete;

  void Show_Printouts(QWidget* owner, const QRect& rect) override;
  // The reads over the data module.
  TPrintout_Reads Reads();

 private:
  Tdm1& dm1_;
};

}  // namespace zento::ws
