#pragma once
// The main window's opener of the move-customer dialog and of the window of a room's PMS
// customers ("Move to other room"). The program installs it as TWs_Move_Windows_Service.

#include <QPointer>

#include <functional>

#include "workstation/people/form_select_to_move_cs.h"
#include "workstation/services/ws_move_windows.h"

namespace zento::ws {

class TWs_Move_Windows_Opener final : public TWs_Move_Windows_Service {
 public:
  // `cell_rect` answers the rectangle of a grid cell in the owner (none or empty: the
  // window opens where it stands).
  TWs_Move_Windows_Opener(TMove_Links links, QWidget* owner, std::function<QRect(TGrid_Cell)> cell_rect = {});

  void Open_Move_Customer(TRoom* room, TGrid_Cell at) override;
  void Open_Room_PMS_Customers(TRoom* room, TGrid_Cell at) override;

 private:
  TMove_Links links_;
  QPointer<QWidget> owner_;
  std::function<QRect(TGrid_Cell)> cell_rect_;
};

}  // namespace zento::ws
