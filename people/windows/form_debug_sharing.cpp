/*
 * Keeps one non-modal window with the key-sharing grid of a single room. Show_Sharing_Debug makes
 * or reuses the window and hands it a room, and Show_Room rebuilds the whole grid from
 * Sharing_Debug_Grid. While the window is shown its handle stands in Debug_Sharing_Window, and a
 * WM_DEBUG_PACKET that resolves to a room runs Show_Room again.
 */
#include "people/windows/form_debug_sharing.h"

#include <QHideEvent>
#include <QPainter>
#include <QPointer>
#include <QShowEvent>

#include "components/image_list_logic.h"
#include "components/my_string_grid.h"
#include "core/rooms/room.h"
#include "core/rooms/room_notices.h"
#include "mainwindow/views/grid_images.h"
#include "people/windows/form_room_pms_custs_logic.h"
#include "platform/message_ids.h"

namespace zento {

namespace {

// Turns null by itself when WA_DeleteOnClose destroys the window, so Show_Sharing_Debug can tell
// that a new one is needed.
QPointer<TForm_debug_sharing> sharing_form;

constexpr int Keys_Row = 4;

}  // namespace

TForm_debug_sharing::TForm_debug_sharing(QWidget* parent) : TFormBase(parent, Qt::Window), MessageReceiver(this) {
  setObjectName(QStringLiteral("Form_debug_sharing"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(720, 300);
  Grid = new TMyStringGrid(this);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->setGeometry(rect());
  Grid->SetDefaultColWidth(100);
  Grid->AfterDrawCellEvent = [this](QObject*, int col, int row, QPainter* painter, QRect rect) {
    // Two key pictures beside "Keys".
    if (!painter || col != 0 || row != Keys_Row) return;
    const TImageList& keys = Grid_Images().IMG_7x12;
    painter->drawImage(rect.right() - 2 * (keys.Width() + 2), rect.top() + 2, keys.Image(0));
    painter->drawImage(rect.right() - (keys.Width() + 2), rect.top() + 2, keys.Image(0));
  };
  // Lays out the grid before a room is known; shown_aa_ stays 0 and the caption is left alone.
  Show_Room(nullptr);
}

TForm_debug_sharing::~TForm_debug_sharing() {
  WindowHandle mine = handle();
  // Clears the shared handle only while it is still this window's, so a handle stored later by
  // another window survives.
  Debug_Sharing_Window.compare_exchange_strong(mine, No_Window);
}

void TForm_debug_sharing::Show_Room(TRoom* room) {
  if (room) {
    shown_aa_ = room->AA;
    setWindowTitle(Sharing_Debug_Caption(room));
  }
  const TSharing_Debug_Grid grid = Sharing_Debug_Grid(room);
  Grid->SetColCount(grid.Cols);
  Grid->SetRowCount(grid.Rows);
  for (int col = 0; col < grid.Cols; ++col)
    for (int row = 0; row < grid.Rows; ++row) Grid->SetCells(col, row, grid.Cell(col, row));
}

intptr_t TForm_debug_sharing::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (msg != WM_DEBUG_PACKET) return 0;
  // A null result means the notice does not concern this window, and the grid stays as it is.
  if (TRoom* room = Sharing_Debug_Room(shown_aa_, wParam, lParam)) Show_Room(room);
  return 0;
}

void TForm_debug_sharing::showEvent(QShowEvent* event) {
  TFormBase::showEvent(event);
  Debug_Sharing_Window = handle();
}

void TForm_debug_sharing::hideEvent(QHideEvent* event) {
  WindowHandle mine = handle();
  Debug_Sharing_Window.compare_exchange_strong(mine, No_Window);
  TFormBase::hideEvent(event);
}

void Show_Sharing_Debug(int32_t room_aa, TRoom* room) {
  (void)room_aa;
  if (!sharing_form) sharing_form = new TForm_debug_sharing(nullptr);
  // Without a room a newly made window stays hidden and an open one keeps its contents.
  if (!room) return;
  sharing_form->Show_Room(room);
  sharing_form->show();
  sharing_form->raise();
}

TForm_debug_sharing* Sharing_Debug_Form() { return sharing_form.data(); }

}  // namespace zento
