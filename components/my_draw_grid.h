#pragma once
// TMyDrawGrid: the grid whose cells a window paints itself through OnDrawCell (the room
// grid and the special-devices grid), with the lines that frame the current row and
// column and an event after each cell is drawn.

#include "components/my_custom_grid.h"

namespace zento {

using TDrawCellEvent =
    std::function<void(QObject* Sender, int ACol, int ARow, QPainter* Canvas, QRect Rect, TGridDrawState State)>;
using TGetEditEvent = std::function<void(QObject* Sender, int ACol, int ARow, QString& Value)>;
using TSetEditEvent = std::function<void(QObject* Sender, int ACol, int ARow, const QString& Value)>;
using TSelectCellEvent = std::function<void(QObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TMovedEvent = std::function<void(QObject* Sender, int FromIndex, int ToIndex)>;

class TMyDrawGrid : public TMyCustomGrid {
  Q_OBJECT
 public:
  explicit TMyDrawGrid(QWidget* parent = nullptr);

  TMovedEvent OnColumnMoved;
  TDrawCellEvent OnDrawCell;
  TGetEditEvent OnGetEditMask;
  TGetEditEvent OnGetEditText;
  TMovedEvent OnRowMoved;
  TSelectCellEvent OnSelectCell;
  TSetEditEvent OnSetEditText;
  TNotifyEvent OnTopLeftChanged;

 protected:
  void DrawCell(int col, int row, QRect rect, TGridDrawState state, QPainter& painter) override;
  bool SelectCell(int col, int row) override;
  QString GetEditMask(int col, int row) override;
  QString GetEditText(int col, int row) override;
  void SetEditText(int col, int row, const QString& text) override;
  void ColumnMoved(int from, int to) override;
  void RowMoved(int from, int to) override;
  void TopLeftChanged() override;
  // The lines framing the current row and column over a drawn cell.
  void Draw_Active_Lines(int col, int row, QRect rect, TGridDrawState state, QPainter& painter);
};

}  // namespace zento
