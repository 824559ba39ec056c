/*
 * Hands the grid's drawing, selection, editing and moving hooks to event handlers, with a default
 * where none is assigned. A cell is painted in a fixed order: the handler's content, then the
 * lines of the current row and column over it, then the after-draw event.
 */
#include "components/my_draw_grid.h"

#include <QPainter>

namespace zento {

TMyDrawGrid::TMyDrawGrid(QWidget* parent) : TMyCustomGrid(parent) {}

void TMyDrawGrid::DrawCell(int col, int row, QRect rect, TGridDrawState state, QPainter& painter) {
  if (OnDrawCell) {
    // Saved and restored around the handler, so its pen, brush or clipping does not leak into the
    // lines drawn next.
    painter.save();
    OnDrawCell(this, col, row, &painter, rect, state);
    painter.restore();
  }
  Draw_Active_Lines(col, row, rect, state, painter);
  if (AfterDrawCellEvent) AfterDrawCellEvent(this, col, row, &painter, rect);
}

void TMyDrawGrid::Draw_Active_Lines(int col, int row, QRect rect, TGridDrawState state, QPainter& painter) {
  // Fixed cells get the lines only when DrawActiveRowFixedCells() allows it, which here governs
  // the column lines as well.
  const bool fixed_ok = !(state & gdFixed) || DrawActiveRowFixedCells();
  if (!fixed_ok) return;
  // r1 and b1 are the last pixel column and row; each line stops one pixel short of them.
  const int r1 = rect.right();
  const int b1 = rect.bottom();
  const QPen saved = painter.pen();
  if (DrawActiveColLine() && col == Col()) {
    painter.setPen(QPen(To_QColor(DrawActiveColLineColor()), 1));
    painter.drawLine(rect.left(), rect.top(), rect.left(), b1 - 1);
    painter.drawLine(r1, rect.top(), r1, b1 - 1);
  }
  if (DrawActiveRowLine() && row == Row()) {
    painter.setPen(QPen(To_QColor(DrawActiveRowLineColor()), 1));
    // QRect's right() is left + width - 1: a cell at 10 that is 20 wide has r1 = 29, and this line
    // runs from 10 to 28.
    painter.drawLine(rect.left(), rect.top(), r1 - 1, rect.top());
    painter.drawLine(rect.left(), b1, r1 - 1, b1);
  }
  painter.setPen(saved);
}

bool TMyDrawGrid::SelectCell(int col, int row) {
  // Stays true without a handler, so every cell can then be selected.
  bool can = true;
  if (OnSelectCell) OnSelectCell(this, col, row, can);
  return can;
}

QString TMyDrawGrid::GetEditMask(int col, int row) {
  QString value;
  if (OnGetEditMask) OnGetEditMask(this, col, row, value);
  return value;
}

QString TMyDrawGrid::GetEditText(int col, int row) {
  QString value;
  if (OnGetEditText) OnGetEditText(this, col, row, value);
  return value;
}

void TMyDrawGrid::SetEditText(int col, int row, const QString& text) {
  if (OnSetEditText) OnSetEditText(this, col, row, text);
}

void TMyDrawGrid::ColumnMoved(int from, int to) {
  if (OnColumnMoved) OnColumnMoved(this, from, to);
}

void TMyDrawGrid::RowMoved(int from, int to) {
  if (OnRowMoved) OnRowMoved(this, from, to);
}

void TMyDrawGrid::TopLeftChanged() {
  TMyCustomGrid::TopLeftChanged();
  Fire(OnTopLeftChanged, this);
}

}  // namespace zento
