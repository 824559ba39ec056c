// TRoom_Grids: the special-devices panel: its grid, its button cells, the device editors,
// the column captions and the deletion of a device.
#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include <mutex>

#include "components/rx_speed_button.h"
#include "core/events/language.h"
#include "core/guests/logged_user.h"
#include "core/outputs/io_names.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_notices.h"
#include "database/data_module.h"
#include "database/services/message_box.h"
#include "mainwindow/alarm_acknowledge.h"
#include "mainwindow/cell_text_form.h"
#include "mainwindow/views/grid_images.h"
#include "mainwindow/views/live_grid.h"
#include "mainwindow/room_commands_logic.h"
#include "mainwindow/room_delete.h"
#include "mainwindow/room_grids.h"
#include "mainwindow/room_state_reactions.h"
#include "mainwindow/services/operator_rights.h"
#include "mainwindow/services/device_windows.h"
#include "mainwindow/special_cells_logic.h"
#include "platform/message_ids.h"
#include "platform/messages.h"

namespace zento {

namespace {

// What an editor's save repaints: the device cell, and the outputs too.
constexpr uint32_t Encoder_Saved_Mask = 0x1;
// 0x1001 is 0x1000 plus 0x1, so it contains the encoder mask and adds one more bit for the
// outputs.
constexpr uint32_t Device_Saved_Mask = 0x1001;

// The common way to announce a saved device. The mask tells the main window's handler what has
// changed, so an editor that alters more must pass the wider one.
void Special_Room_Changed(TRoom* device, uint32_t mask) {
  PostMessage(mainWindowHandle(), WM_ROOM_CHANGED, Room_Message_Param(device), static_cast<intptr_t>(mask));
}

}  // namespace

// Builds the widgets and connects their events once; sizes and row counts come later from
// Setup_Special_Grid. Each widget gets a Qt parent, which deletes it, so nothing is freed by hand.
void TRoom_Grids::Build_Special_Panel() {
  Special_Panel = new QWidget(Special_Splitter);
  Special_Panel->setObjectName(QStringLiteral("Special_Panel"));
  auto* layout = new QVBoxLayout(Special_Panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* title = new QLabel(Special_Devices_Word(), Special_Panel);
  // Fit_Special_Panel_Height finds the title by this name. If the two strings differ, the title
  // counts as 0 high and the panel's limit comes out too small.
  title->setObjectName(QStringLiteral("Special_Title"));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  layout->addWidget(title);
  Special_Grid = new TLive_Grid(Special_Panel);
  Special_Grid->setObjectName(QStringLiteral("Special_Grid"));
  Special_Grid->SetFixedColor(0xA3A3A3);
  Special_Grid->SetSelectedColor(0xBFC8C8);
  QFont font = Special_Grid->font();
  font.setPointSize(8);
  Special_Grid->setFont(font);
  layout->addWidget(Special_Grid);
  // The grid's callbacks capture this, so the grid must not call them after the TRoom_Grids object
  // is gone.
  Special_Grid->Look_Of = [this](int col, int row, QSize size, TGridDrawState state) {
    return Draw_Special_Cell(col, row, size, state);
  };
  Special_Grid->On_Mouse_Down = [this](int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    Special_Mouse_Down(col, row, button, modifiers);
  };
  Special_Grid->On_Mouse_Up = [this](int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    Special_Mouse_Up(col, row, button, modifiers);
  };
  Special_Grid->OnColRowClick = [this](QObject*, int col, int row, Qt::MouseButton button,
                                       Qt::KeyboardModifiers modifiers) {
    Special_Col_Row_Click(col, row, button, modifiers);
  };
  // One handler serves both entering and leaving a cell. It repaints only when the crossing
  // matters to the pressed button, and skips negative coordinates.
  const auto crossed = [this](QObject*, int col, int row) {
    if (special_press_.Cell_Crossed(col, row) && col >= 0 && row >= 0) Special_Grid->InvalidateCell(col, row);
  };
  Special_Grid->OnMouseEnterCell = crossed;
  Special_Grid->OnMouseLeaveCell = crossed;

  // A child of the grid itself, not of the layout, so it lies over the header cell of column 0.
  // Setup_Special_Grid gives it that cell's size.
  Special_BtnContainer = new QWidget(Special_Grid);
  Special_BtnContainer->setObjectName(QStringLiteral("Special_BtnContainer"));
  Special_BtnContainer->setAutoFillBackground(true);
  Special_Btn_Delete = new TRxSpeedButton(Special_BtnContainer);
  Special_Btn_Delete->setObjectName(QStringLiteral("Special_Btn_Delete"));
  Special_Btn_Delete->SetFlat(true);
  Special_Btn_Delete->SetGlyph(QPixmap::fromImage(Grid_Images().BAR_16.Image(0)));
  Special_Btn_Delete->setGeometry(2, 6, 20, 18);
  connect(Special_Btn_Delete, &QAbstractButton::clicked, this, [this] { Delete_Current_Device(); });
  // Starts hidden; Toggle_Special_Panel opens it.
  Special_Panel->hide();
}

void TRoom_Grids::Setup_Special_Grid() {
  // isVisibleTo ignores that the panel itself may be hidden. With isVisible, a setup done while
  // the panel is closed would read false, and the grid would stay hidden after the panel opens.
  const bool was_visible = Special_Grid->isVisibleTo(Special_Panel);
  Special_Grid->hide();
  Special_Grid->SetDefaultRowHeight(Grid_Row_Height);
  Special_Grid->SetDefaultColWidth(50);
  Special_Grid->SetColCount(Special_Col_Count(layout_));
  Special_Grid->SetRowHeights(0, Special_Grid_Header_Height);
  for (int col = 0; col < Special_Grid->ColCount(); ++col)
    Special_Grid->SetColWidths(col, Special_Col_Width(layout_, col));
  // One pixel less than the header height leaves the header's bottom line uncovered.
  Special_BtnContainer->setGeometry(0, 0, Special_Col_Width(layout_, 0), Special_Grid_Header_Height - 1);
  Special_Grid->setVisible(was_visible);
  // Comes last because the height limit is summed from the row heights set above.
  Update_Special_Grid_Rows();
}

void TRoom_Grids::Update_Special_Grid_Rows() {
  // At least two rows, so a row remains below the header when there are no devices. With one fixed
  // row, no devices give max(2, 1) = 2 and five devices give 6.
  Special_Grid->SetRowCount(std::max(2, static_cast<int>(Devices_List.Count()) + Special_Grid->FixedRows()));
  Fit_Special_Panel_Height();
  Special_Grid->viewport()->update();
}

// The panel is never taller than its rows need, so a hotel with a few devices keeps the
// height for its rooms; the splitter can still make it smaller.
void TRoom_Grids::Fit_Special_Panel_Height() {
  // Each row adds its height and one grid line: rows of 30, 20 and 20 with a line of 1 make 31 +
  // 21 + 21 = 73.
  int rows_height = 0;
  for (int row = 0; row < Special_Grid->RowCount(); ++row)
    rows_height += Special_Grid->RowHeights(row) + Special_Grid->GridLineWidth();
  // The frame counts twice, for top and bottom. Room for the horizontal scroll bar is reserved
  // whether or not it is showing.
  const int frames = 2 * Special_Grid->frameWidth() + Special_Grid->horizontalScrollBar()->sizeHint().height();
  const QWidget* title = Special_Panel->findChild<QWidget*>(QStringLiteral("Special_Title"));
  Special_Panel->setMaximumHeight((title ? title->sizeHint().height() : 0) + rows_height + frames);
}

void TRoom_Grids::Toggle_Special_Panel() {
  // isHidden tells whether the panel itself was hidden, regardless of its parents. The rows are
  // brought up to date before opening, since the device list may have changed meanwhile.
  if (Special_Panel->isHidden()) {
    Update_Special_Grid_Rows();
    if (links_.Update_Key_Buttons) links_.Update_Key_Buttons();
  }
  Special_Panel->setVisible(Special_Panel->isHidden());
}

// The paint path of the grid. It takes the lock while the device's facts are read, and the header
// row needs no device.
TCell_Look TRoom_Grids::Draw_Special_Cell(int col, int row, QSize size, TGridDrawState state) {
  std::lock_guard<std::recursive_mutex> lock(Special_Grid_Lock);
  const TCell_Context context = Context_Of(*Special_Grid, col, row, size, state, special_press_);
  if (row == 0) return Special_Header_Look(col, context);
  TCell_Look look = Special_Cell_Look(Room_Row_Facts(Device_Of_Row(row), links_.Gpio ? links_.Gpio() : nullptr), col,
                                      context, Special_Grid->EmptyColor());
  // Painting also records which action the pressed button stands for, which the const Special_Look
  // does not do.
  if (look.Pressed) special_press_.Set_Action(look.Action);
  return look;
}

// Works out the same look outside painting, for Special_Mouse_Up. Size and state are not handed in
// here, so they come from the grid, with row 0 taken as fixed.
TCell_Look TRoom_Grids::Special_Look(int col, int row) const {
  std::lock_guard<std::recursive_mutex> lock(Special_Grid_Lock);
  const QSize size(Special_Grid->ColWidths(col), Special_Grid->RowHeights(row));
  const TCell_Context context =
      Context_Of(*Special_Grid, col, row, size, row == 0 ? gdFixed : 0, special_press_);
  if (row == 0) return Special_Header_Look(col, context);
  return Special_Cell_Look(Room_Row_Facts(Device_Of_Row(row), links_.Gpio ? links_.Gpio() : nullptr), col, context,
                           Special_Grid->EmptyColor());
}

void TRoom_Grids::Special_Mouse_Down(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers) {
  if (special_press_.Mouse_Down(button == Qt::LeftButton, col, row, Special_Click_Cols(layout_)))
    Special_Grid->InvalidateCell(col, row);
}

void TRoom_Grids::Special_Mouse_Up(int col, int, Qt::MouseButton, Qt::KeyboardModifiers) {
  int action = 0;
  // Read before Mouse_Up ends the press, as in the room grid. Column 0 and the header never give
  // an action, and releasing over another column leaves it 0.
  if (special_press_.Pressed() && special_press_.Row() > 0 && special_press_.Col() == col && col > 0) {
    const TCell_Look look = Special_Look(special_press_.Col(), special_press_.Row());
    if (look.Pressed) action = look.Action;
  }
  const int pressed_col = special_press_.Col();
  const std::optional<int> pressed_row = special_press_.Mouse_Up(col);
  if (pressed_col >= 0 && pressed_row) Special_Grid->InvalidateCell(pressed_col, *pressed_row);
  if (!pressed_row || action == 0) return;
  TRoom* device = Device_Of_Row(*pressed_row);
  if (!device) return;
  // Outputs are toggled here; every other action goes to Run_Ack, which returns false for one that
  // is not an alarm, so the cell is just repainted.
  if (action >= ACTION_OUTPUT_1 && action <= ACTION_OUTPUT_9) {
    if (links_.Reactions) links_.Reactions->Toggle_Manual_Output(device, action);
    return;
  }
  if (!Run_Ack(device, action)) Special_Grid->InvalidateCell(col, *pressed_row);
}

// A right click edits the device and needs right 4; Shift with a left click edits a column caption
// and needs right 5. Header clicks find no device and end at once.
void TRoom_Grids::Special_Col_Row_Click(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  TRoom* device = row > 0 ? Device_Of_Row(row) : nullptr;
  if (!device) return;
  TDeviceWindowsService& windows = Device_Windows();
  if (button == Qt::RightButton) {
    if (!CheckRights({4})) return;
    // The flag is set by hand here, without a scope, so each path below must reach the line that
    // clears it; a return added in between would leave it raised.
    modal_ = true;
    Special_Grid->SetRow(row);
    const QRect rect = Special_Grid->Cell_Rect_In_Widget(0, row);
    if (device->XPORT_TYPE == XPORT_QUARLEN) {
      // Only this editor's result is saved here, and only if the data module exists. The other two
      // branches just announce the change. A false result from an editor does neither.
      if (windows.Edit_Quarlen_Device(Special_Grid, rect, device)) {
        if (dm1) dm1->Save_Room(device);
        Special_Room_Changed(device, Encoder_Saved_Mask);
      }
    } else if (device->XPORT_TYPE == XPORT_AUTOMATION) {
      if (windows.Edit_Automaton(Special_Grid, rect, device, col)) Special_Room_Changed(device, Device_Saved_Mask);
    } else if (windows.Edit_Special_Device(Special_Grid, rect, device, col)) {
      Special_Room_Changed(device, Device_Saved_Mask);
    }
    modal_ = false;
    return;
  }
  // Captions exist for columns 3 to 9 only, so 2 and 10 both leave here. The device type is
  // compared by order, so renumbering the XPORT values would change which devices accept a
  // caption.
  if (button != Qt::LeftButton || !(modifiers & Qt::ShiftModifier) || col < 3 || col > 9 || layout_.MON_IO ||
      device->XPORT_TYPE <= XPORT_QUARLEN)
    return;
  if (!CheckRights({5})) return;
  modal_ = true;
  QString line1;
  QString line2;
  if (Edit_Cell_Text(Special_Grid, Special_Grid->Cell_Rect_In_Widget(col, row), device, line2, line1, col,
                     Language_Index)) {
    // The caption is stored under the device's AA and the column, and only when the form returned
    // true; otherwise the old names stay.
    Set_Auto_Col_Names(device->AA, col, line1, true, line2);
    Special_Grid->InvalidateCell(col, row);
  }
  modal_ = false;
}

void TRoom_Grids::Delete_Current_Device() {
  // The header row counts as no selection, so the button does nothing there, and the rights are
  // checked only for a real device.
  TRoom* device = Special_Grid->Row() > 0 ? Device_Of_Row(Special_Grid->Row()) : nullptr;
  if (!device || !CheckRights({27})) return;
  const TGrid_Question question = Delete_Device_Question(*device, Language_Index);
  if (Message_Box().Show_Message(question.Text, question.Caption, question.Flags) != Box_Answer_Yes) return;
  // The callback brings the panel in line with the shorter list: the rows and height first, then
  // the key buttons, and the panel closes once the last device is gone.
  Delete_Special_Device(device, Language_Index, [this] {
    Update_Special_Grid_Rows();
    if (links_.Update_Key_Buttons) links_.Update_Key_Buttons();
    if (Devices_List.Count() == 0) Special_Panel->hide();
  });
}

}  // namespace zento
