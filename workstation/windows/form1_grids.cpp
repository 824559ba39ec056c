// The main window's grids joined to what their clicks and rows need: the requests they
// send, the events list that selects their rows, the view rights of the operator and the
// debug panel. The grids draw and report; the requests decide what goes to the station.

#include <QPushButton>
#include <QToolButton>

#include "platform/date_time.h"
#include "workstation/dm1.h"
#include "workstation/services/ws_sharing_debug.h"
#include "workstation/windows/form1.h"
#include "workstation/windows/form_debug_sharing.h"
#include "workstation/windows/ws_grids.h"
#include "workstation/ws_model.h"

namespace zento::ws {

namespace {

// Shift + double click on a room while the debug panel shows: the sharers debug view.
class TForm1_Sharing_Debug final : public TWs_Sharing_Debug_Service {
 public:
  void Show_Room_Sharing_Debug(TRoom* room) override {
    if (room) ws::Show_Room_Sharing_Debug(room->AA, room);
  }
};

TLive_Grid* Grid_Of(TWs_Grids& grids, int grid) { return grid == GRID_SPECIAL ? grids.Special_Grid : grids.Grid1; }

}  // namespace

QRect TForm1::Grid_Cell_Rect(TGrid_Cell at) const {
  return Grids ? Grids->Cell_Rect_In(this, at.Grid, at.Column, at.Row) : QRect();
}

void TForm1::Connect_Grids() {
  // The two view rights are the data module's: the operator icon sets both, the rights
  // record sets each from its action.
  View_Rights_Changed = [](bool on) { Can_Set_Clean = Can_Set_Out_Of_Order = on; };
  Grids->Can_Set_Clean = [] { return Can_Set_Clean; };
  Grids->Can_Set_Out_Of_Order = [] { return Can_Set_Out_Of_Order; };
  Grids->Debug_Panel_Shown = [this] { return Memo_panel->isVisible(); };

  Grids->On_Area_Released = [this](int grid, int area_kind, int row) { requests_.On_Area_Released(grid, area_kind, row); };
  Grids->On_Right_Click = [this](int grid, int row, int column, Qt::KeyboardModifiers modifiers) {
    requests_.On_Right_Click(grid, row, column, modifiers);
  };
  Grids->On_Title_Alt_Release = [this](int column, QPoint under_title) { requests_.On_Title_Alt_Release(column, under_title); };
  Grids->On_Shift_Double_Click = [this](int row) { requests_.On_Shift_Double_Click(row); };
  Grids->On_Delete_Room = [this] { requests_.Delete_Room(Grids->Grid1->Row()); };
  Grids->On_Delete_Device = [this] {
    const int row = Grids->Special_Grid->Row();
    requests_.Delete_Device(row >= 1 ? row : -1);
  };
  connect(SPECIAL_BTN, &QPushButton::clicked, this, [this] { Grids->Toggle_Special_Panel(); });
  connect(MoveToRoom_Item, &QToolButton::clicked, this, [this] { requests_.Move_To_Other_Room(Grids->Grid1->Row()); });
  requests_.Move_To_Room_Available = [this] { return MoveToRoom_Item->isEnabled() && MoveToRoom_Item->isVisible(); };

  requests_.Repaint_Cell = [this](int grid, int row, int column) { Grids->Repaint_Cell(grid, row, column); };
  requests_.Select_Row = [this](int grid, int row) {
    TLive_Grid* target = Grid_Of(*Grids, grid);
    if (row >= 1 && row < target->RowCount()) target->SetRow(row);
  };
  requests_.Hide_Hints = [this] { Grids->Hide_Hints(); };
  requests_.View_Right = [](int flag) { return flag == 1 ? Can_Set_Clean : Can_Set_Out_Of_Order; };
  events_.Select_Grid_Row = [this](int row) {
    if (row >= 1 && row < Grids->Grid1->RowCount()) Grids->Grid1->SetRow(row);
  };

  sharing_debug_ = std::make_unique<TForm1_Sharing_Debug>();
  Install<TWs_Sharing_Debug_Service>(sharing_debug_.get());
  connect(&sec_timer_, &QTimer::timeout, this, [this] {
    if (Grids_Panel->isVisible()) Grids->Blink_Tick(Now());
  });
}

void TForm1::Disconnect_Grids() {
  if (sharing_debug_) Remove<TWs_Sharing_Debug_Service>(sharing_debug_.get());
}

void TForm1::Refresh_Grids(bool special) {
  // Record 3 and the client panel change the columns: the grids are built again only then.
  const std::array<int, 3> shape{Room_Grid_Col_Count(), Special_Grid_Col_Count(), static_cast<int>(IO_Mode)};
  if (shape != grid_shape_) {
    grid_shape_ = shape;
    Grids->Build_Columns();
    Grids->Refresh_Rows();
    return;
  }
  if (special) Grids->Refresh_Special_Rows();
  else Grids->Refresh_Room_Rows();
}

}  // namespace zento::ws
