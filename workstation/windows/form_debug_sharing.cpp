/*
 * Shows one room's sharing data in a grid and refreshes it while the window is open.
 * Show_Room_Sharing_Debug finds or makes the single window and calls Show_Room, which takes its
 * texts from Debug_Sharing_Cells and copies them into the grid. The window's handle stands in
 * Window_Handles while it shows, and a WM_SHARERS_CHANGED message leads back to Show_Room if it
 * concerns the room on display. Grid1DrawCell paints two label cells of column 0 itself.
 */
#include "workstation/windows/form_debug_sharing.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>

#include "components/color_logic.h"
#include "components/my_string_grid.h"
#include "platform/message_ids.h"
#include "workstation/windows/form_debug_sharing_logic.h"
#include "workstation/ws_windows.h"

namespace zento::ws {

namespace {

// Becomes null by itself when the closed window is deleted, so the next request makes a new one
// instead of using a dead pointer.
QPointer<TForm_debug_sharing> debug_window;

constexpr int Column_Width = 90;
// These rows must match where Debug_Sharing_Cells puts "Staff ->" (2) and "Keys" (4).
constexpr int Staff_Row = 2;
constexpr int Keys_Row = 4;

// A small key, and a red mark in the cell's corner over it.
void Draw_Key_Mark(QPainter& painter, const QRect& rect) {
  painter.setRenderHint(QPainter::Antialiasing);
  // The key spans 16 pixels from this point, so it ends 6 pixels short of the right edge, where
  // the red corner begins.
  const QPoint at(rect.right() - 22, rect.top() + rect.height() / 2);
  painter.setPen(QPen(QColor(0x80, 0x60, 0x00), 2));
  painter.setBrush(QColor(0xF0, 0xC0, 0x20));
  painter.drawEllipse(QPoint(at.x() + 3, at.y()), 3, 3);
  painter.drawLine(at.x() + 6, at.y(), at.x() + 16, at.y());
  painter.drawLine(at.x() + 13, at.y(), at.x() + 13, at.y() + 3);
  painter.drawLine(at.x() + 16, at.y(), at.x() + 16, at.y() + 3);
  QPainterPath corner;
  corner.moveTo(rect.right() - 6, rect.top() + 1);
  corner.lineTo(rect.right(), rect.top() + 1);
  corner.lineTo(rect.right(), rect.top() + 7);
  corner.closeSubpath();
  painter.fillPath(corner, Qt::red);
}

}  // namespace

TForm_debug_sharing::TForm_debug_sharing()
    : TFormBase(nullptr, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      MessageReceiver(this) {
  setObjectName(QStringLiteral("Form_debug_sharing"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Grid1 = new TMyStringGrid(this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->SetFixedCols(0);
  Grid1->SetFixedRows(0);
  Grid1->SetColCount(TDebug_Sharing_Cells::First_Cols);
  Grid1->SetRowCount(TDebug_Sharing_Cells::First_Rows);
  Grid1->SetDefaultColWidth(Column_Width);
  Grid1->OnDrawCell = [this](QObject*, int col, int row, QPainter* canvas, QRect rect, TGridDrawState) {
    Grid1DrawCell(col, row, canvas, rect);
  };
  layout->addWidget(Grid1);
  resize(TDebug_Sharing_Cells::First_Cols * (Column_Width + 1) + 24, 330);
}

TForm_debug_sharing::~TForm_debug_sharing() {
  // The slot is cleared only if it still holds this window's handle; another window's entry stays.
  // The test needs the handle, so it comes before releaseHandle().
  if (Window_Of(WIN_DEBUG_SHARING) == handle()) Window_Handles[WIN_DEBUG_SHARING] = No_Window;
  releaseHandle();
}

void TForm_debug_sharing::Show_Room(const TRoom& room) {
  room_aa_ = room.AA;
  setWindowTitle(Debug_Sharing_Caption(room));
  // Passing the current column count keeps the grid from narrowing: after a room that needed 10
  // columns, one with 2 sharers still gets 10, and the loop overwrites the surplus cells with
  // empty texts.
  const TDebug_Sharing_Cells cells = Debug_Sharing_Cells(room, Grid1->ColCount());
  Grid1->SetColCount(cells.Cols);
  Grid1->SetRowCount(cells.Rows);
  for (int col = 0; col < cells.Cols; ++col)
    for (int row = 0; row < cells.Rows; ++row) Grid1->SetCells(col, row, cells.Cell(col, row));
}

intptr_t TForm_debug_sharing::handleMessage(unsigned msg, uintptr_t wParam, intptr_t) {
  if (msg != WM_SHARERS_CHANGED) return 0;
  const auto room_aa = static_cast<int32_t>(static_cast<uint32_t>(wParam));
  if (const TRoom* room = Sharing_Room_To_Refresh(room_aa_, room_aa)) Show_Room(*room);
  return 0;
}

void TForm_debug_sharing::showEvent(QShowEvent* event) {
  Window_Handles[WIN_DEBUG_SHARING] = handle();
  TFormBase::showEvent(event);
}

void TForm_debug_sharing::closeEvent(QCloseEvent* event) {
  // Cleared already here, because WA_DeleteOnClose deletes the object only later, from the event
  // loop.
  Window_Handles[WIN_DEBUG_SHARING] = No_Window;
  TFormBase::closeEvent(event);
}

void TForm_debug_sharing::Grid1DrawCell(int col, int row, QPainter* canvas, QRect rect) {
  if (col != 0 || (row != Staff_Row && row != Keys_Row)) return;
  // Drawn like a fixed cell.
  canvas->fillRect(rect, To_QColor(Grid1->FixedColor()));
  // Light top and left edges with dark bottom and right ones give the raised look.
  canvas->setPen(Qt::white);
  canvas->drawLine(rect.topLeft(), rect.topRight());
  canvas->drawLine(rect.topLeft(), rect.bottomLeft());
  canvas->setPen(Qt::gray);
  canvas->drawLine(rect.bottomLeft(), rect.bottomRight());
  canvas->drawLine(rect.topRight(), rect.bottomRight());
  canvas->setPen(Qt::black);
  canvas->drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, Grid1->Cells(col, row));
  if (row == Keys_Row) Draw_Key_Mark(*canvas, rect);
}

void Show_Room_Sharing_Debug(int32_t, TRoom* room) {
  // A window made for no room would show nothing: none is made.
  if (!room) return;
  if (!debug_window) debug_window = new TForm_debug_sharing;
  debug_window->Show_Room(*room);
  debug_window->show();
  // show() does nothing for a window that is already visible, so one lying behind others has to be
  // raised.
  debug_window->raise();
}

TForm_debug_sharing* Sharing_Debug_Window() { return debug_window.data(); }

}  // namespace zento::ws
