/*
 * Connects a drawing grid to an owner through optional callbacks. Mouse handlers store the
 * position first, then run the base handler, and press and release finally report the cell under
 * the mouse. Painting asks Look_Of for each cell's look. The stored position serves Mouse_In_Cell
 * and is dropped when the mouse leaves the viewport.
 */
#include "mainwindow/views/live_grid.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "mainwindow/views/grid_cell_painter.h"

namespace zento {

TLive_Grid::TLive_Grid(QWidget* parent) : TMyDrawGrid(parent) {
  SetFixedCols(0);
  SetFixedRows(1);
  SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect | goThumbTracking);
  SetDefaultDrawing(false);
}

// Clears the inherited events along with this class's own, so a later paint, focus or mouse event
// cannot call into an owner that is being destroyed. A callback added to the class must be cleared
// here too.
void TLive_Grid::Forget_Owner() {
  Look_Of = nullptr;
  On_Mouse_Down = nullptr;
  On_Mouse_Up = nullptr;
  On_Exit = nullptr;
  On_Key = nullptr;
  OnColRowClick = nullptr;
  OnColRowDblClick = nullptr;
  OnMouseLeaveCell = nullptr;
  OnMouseEnterCell = nullptr;
  OnMouseEnter = nullptr;
  OnMouseLeave = nullptr;
  OnKeyDown = nullptr;
}

std::optional<QPoint> TLive_Grid::Mouse_In_Cell(int col, int row) const {
  if (!mouse_) return std::nullopt;
  const QRect rect = CellRect(col, row);
  if (rect.isEmpty() || !rect.contains(*mouse_)) return std::nullopt;
  return *mouse_ - rect.topLeft();
}

QRect TLive_Grid::Cell_Rect_In_Widget(int col, int row) const {
  const QRect rect = CellRect(col, row);
  if (rect.isEmpty()) return rect;
  return rect.translated(viewport()->pos());
}

void TLive_Grid::DrawCell(int col, int row, QRect rect, TGridDrawState state, QPainter& painter) {
  if (Look_Of) {
    // The save and restore keep pen, font or clip changes made for the look from reaching the base
    // class's drawing below.
    painter.save();
    Paint_Cell_Look(painter, rect, Look_Of(col, row, rect.size(), state), font());
    painter.restore();
  }
  TMyDrawGrid::DrawCell(col, row, rect, state, painter);
}

void TLive_Grid::mousePressEvent(QMouseEvent* event) {
  // Stored before the base handler runs, so a callback it fires can already ask Mouse_In_Cell
  // about this position.
  mouse_ = event->position().toPoint();
  TMyDrawGrid::mousePressEvent(event);
  const TGridCoord cell = MouseCoord(mouse_->x(), mouse_->y());
  if (On_Mouse_Down) On_Mouse_Down(cell.X, cell.Y, event->button(), event->modifiers());
}

void TLive_Grid::mouseReleaseEvent(QMouseEvent* event) {
  mouse_ = event->position().toPoint();
  TMyDrawGrid::mouseReleaseEvent(event);
  const TGridCoord cell = MouseCoord(mouse_->x(), mouse_->y());
  if (On_Mouse_Up) On_Mouse_Up(cell.X, cell.Y, event->button(), event->modifiers());
}

void TLive_Grid::mouseMoveEvent(QMouseEvent* event) {
  mouse_ = event->position().toPoint();
  TMyDrawGrid::mouseMoveEvent(event);
}

void TLive_Grid::focusOutEvent(QFocusEvent* event) {
  TMyDrawGrid::focusOutEvent(event);
  if (On_Exit) On_Exit();
}

void TLive_Grid::keyPressEvent(QKeyEvent* event) {
  if (On_Key) On_Key(event->key());
  TMyDrawGrid::keyPressEvent(event);
}

bool TLive_Grid::viewportEvent(QEvent* event) {
  // The flag changes before the owner hears of the move in or out.
  if (event->type() == QEvent::Enter) mouse_in_grid_ = true;
  if (event->type() == QEvent::Leave) {
    mouse_in_grid_ = false;
    // Cleared before the base class sees the event, so Mouse_In_Cell finds no cell while the leave
    // is handled.
    mouse_.reset();
  }
  return TMyDrawGrid::viewportEvent(event);
}

}  // namespace zento
