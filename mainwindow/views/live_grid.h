#pragma once
// TLive_Grid: the draw grid of the main window's live grids (the room grid Grid1 and the
// special-devices grid Special_Grid). Every cell is drawn from the look its owner gives
// (grid_cell_logic.h); the grid reports the mouse going down and up on its cells, keeps
// where the mouse is, and lets its owner repaint single cells. What the cells show and
// what the clicks do are the owner's (room_grids.h).
//
// Main thread.

#include <QPoint>

#include <functional>
#include <optional>

#include "components/my_draw_grid.h"
#include "mainwindow/views/grid_cell_logic.h"

namespace zento {

class TLive_Grid : public TMyDrawGrid {
  Q_OBJECT
 public:
  explicit TLive_Grid(QWidget* parent = nullptr);

  // The look of a cell of the given size and draw state.
  std::function<TCell_Look(int col, int row, QSize size, TGridDrawState state)> Look_Of;
  // A button went down or came up over a cell ((-1, -1): outside every cell).
  using TMouse_Event = std::function<void(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)>;
  TMouse_Event On_Mouse_Down;
  TMouse_Event On_Mouse_Up;
  // The grid lost the focus.
  std::function<void()> On_Exit;
  // A key went down in the grid (before the grid's own keys).
  std::function<void(int key)> On_Key;
  // Drops every event of the owner (its destruction has begun).
  void Forget_Owner();

  // The mouse position in the cell's own coordinates, when the mouse is over the grid
  // and inside that cell.
  std::optional<QPoint> Mouse_In_Cell(int col, int row) const;
  bool Mouse_In_Grid() const { return mouse_in_grid_; }
  // The cell's rectangle in the coordinates of the grid widget (for windows opened over
  // it); empty when the cell is not visible.
  QRect Cell_Rect_In_Widget(int col, int row) const;

 protected:
  void DrawCell(int col, int row, QRect rect, TGridDrawState state, QPainter& painter) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  std::optional<QPoint> mouse_;  // in the viewport, while the mouse is over it
  bool mouse_in_grid_ = false;
};

}  // namespace zento
