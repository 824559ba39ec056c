#pragma once
// The room window behind the main window's opener (message 1616): one window, made on
// first use and kept until the program ends, opened modally next to the clicked cell.

#include <QRect>

#include <functional>
#include <memory>

#include "workstation/roomwindow/form_a_room_cs.h"
#include "workstation/services/ws_room_window.h"

namespace zento::ws {

class TWs_Room_Window_Opener final : public TWs_Room_Window_Service {
 public:
  // owner: the main window; cell_rect: the screen rectangle of a grid cell (none: the
  // window opens over the owner).
  TWs_Room_Window_Opener(TRoom_CS_Link link, QWidget* owner, std::function<QRect(TGrid_Cell)> cell_rect = {});
  ~TWs_Room_Window_Opener() override;

  void Open_Room_Window(TRoom* room, TGrid_Cell at, int clicked_column) override;
  TForm_a_room_CS* Form() const { return form_.get(); }

 private:
  TRoom_CS_Link link_;
  QWidget* owner_ = nullptr;
  std::function<QRect(TGrid_Cell)> cell_rect_;
  std::unique_ptr<TForm_a_room_CS> form_;
};

}  // namespace zento::ws
