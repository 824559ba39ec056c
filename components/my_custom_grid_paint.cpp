// Painting of the grid base: the empty area, the lines of the four areas, the cells with
// their brushes, raised frames and the events of a cell drawn over several columns.
#include "components/my_custom_grid.h"

#include <QPaintEvent>
#include <QPainter>

#include "components/my_inplace_edit.h"

namespace zento {

// Painting.

void TMyCustomGrid::paintEvent(QPaintEvent* event) {
  // The order counts: the empty area and the lines come first, the cells over them, since a raised
  // cell paints onto the line at its right, and the guide of a running sizing or move last, so
  // that no cell covers it.
  QPainter painter(viewport());
  const QRect clip = event->rect();
  const int width = viewport()->width();
  const int height = viewport()->height();
  const TAxisGeometry cg = Col_Geometry();
  const TAxisGeometry rg = Row_Geometry();
  const int right = cg.Boundary();
  const int bottom = rg.Boundary();
  const QColor empty = To_QColor(empty_color_);
  // This strip ends at the last row and the one below it spans the full width, so the corner is
  // filled once. Neither is drawn where the cells reach the window's edge.
  if (right < width) painter.fillRect(QRect(right, 0, width - right, bottom), empty);
  if (bottom < height) painter.fillRect(QRect(0, bottom, width, height - bottom), empty);

  Paint_Lines(painter, width, height);

  const int fixed_x = cg.Fixed_Extent();
  const int fixed_y = rg.Fixed_Extent();
  // The four calls split the cells into the corner, the fixed rows, the fixed columns and the
  // scrolling cells. Scrolling shows only in the start index: LeftCol() and TopRow() are placed
  // right after the fixed extent.
  Paint_Area(painter, clip, 0, FixedCols(), 0, FixedRows(), 0, 0, fixed_color_, gdFixed);
  Paint_Area(painter, clip, LeftCol(), ColCount(), 0, FixedRows(), fixed_x, 0, fixed_color_, gdFixed);
  Paint_Area(painter, clip, 0, FixedCols(), TopRow(), RowCount(), 0, fixed_y, fixed_color_, gdFixed);
  Paint_Area(painter, clip, LeftCol(), ColCount(), TopRow(), RowCount(), fixed_x, fixed_y, color_, 0);

  if (state_ == TGridState::ColSizing || state_ == TGridState::RowSizing) {
    QPen pen(Qt::black, 1, Qt::DotLine);
    painter.setPen(pen);
    if (state_ == TGridState::ColSizing)
      painter.drawLine(sizing_.position, 0, sizing_.position, height);
    else
      painter.drawLine(0, sizing_.position, width, sizing_.position);
  } else if ((state_ == TGridState::ColMoving || state_ == TGridState::RowMoving) && move_target_ >= 0) {
    painter.setPen(QPen(QColor(192, 192, 192), 5, Qt::DotLine));
    if (state_ == TGridState::ColMoving) {
      // Cell_Start answers -1 when the target is out of view, and then no guide is drawn.
      const int x = cg.Cell_Start(move_target_);
      if (x >= 0) painter.drawLine(x, 0, x, height);
    } else {
      const int y = rg.Cell_Start(move_target_);
      if (y >= 0) painter.drawLine(0, y, width, y);
    }
  }
}

// Must run after the empty area is filled, because the full-height column lines are drawn over
// that fill.
void TMyCustomGrid::Paint_Lines(QPainter& painter, int width, int height) {
  if (line_width_ <= 0) return;
  const TAxisGeometry cg = Col_Geometry();
  const TAxisGeometry rg = Row_Geometry();
  const int fixed_x = cg.Fixed_Extent();
  const int fixed_y = rg.Fixed_Extent();
  const int right = cg.Boundary();
  const int bottom = rg.Boundary();
  // One area: lines right of its columns and below its rows, over the area's extent.
  auto area = [&](int col_first, int col_end, int row_first, int row_end, int x0, int y0, int x1, int y1, TColor on,
                  TColor off, TGridOptions horz_option, TGridOptions vert_option) {
    // Without fixed columns or rows the areas they would span have no extent and are skipped.
    if (x1 <= x0 || y1 <= y0) return;
    // A line that is switched off is still painted, in the off colour. For the scrolling cells
    // that is color_, their own background, so the line does not show.
    const QColor vert = To_QColor((options_ & vert_option) ? on : off);
    const QColor horz = To_QColor((options_ & horz_option) ? on : off);
    auto verticals = [&] {
      int x = x0;
      for (int c = col_first; c < col_end && x < x1; ++c) {
        x += ColWidths(c);
        painter.fillRect(QRect(x, y0, line_width_, y1 - y0), vert);
        x += line_width_;
      }
    };
    auto horizontals = [&] {
      int y = y0;
      for (int r = row_first; r < row_end && y < y1; ++r) {
        y += RowHeights(r);
        painter.fillRect(QRect(x0, y, x1 - x0, line_width_), horz);
        y += line_width_;
      }
    };
    // Whatever is painted last owns the pixels where lines cross. Horizontal lines go last when
    // they are on; when they are off they go first, so their off colour cannot cut gaps into the
    // vertical ones.
    if (options_ & horz_option) {
      verticals();
      horizontals();
    } else {
      horizontals();
      verticals();
    }
  };
  area(0, FixedCols(), 0, FixedRows(), 0, 0, fixed_x, fixed_y, fixed_on_color_, fixed_off_color_, goFixedHorzLine,
       goFixedVertLine);
  area(LeftCol(), ColCount(), 0, FixedRows(), fixed_x, 0, right, fixed_y, fixed_on_color_, fixed_off_color_,
       goFixedHorzLine, goFixedVertLine);
  area(0, FixedCols(), TopRow(), RowCount(), 0, fixed_y, fixed_x, bottom, fixed_on_color_, fixed_off_color_,
       goFixedHorzLine, goFixedVertLine);
  area(LeftCol(), ColCount(), TopRow(), RowCount(), fixed_x, fixed_y, right, bottom, line_color_, color_, goHorzLine,
       goVertLine);
  // Carries the column lines on through the empty space below the last row, in line_color_ for the
  // fixed columns too.
  if (col_lines_full_ && (options_ & goVertLine) && bottom < height) {
    const QColor line = To_QColor(line_color_);
    int x = 0;
    for (int c = 0; c < FixedCols(); ++c) {
      x += ColWidths(c);
      painter.fillRect(QRect(x, bottom, line_width_, height - bottom), line);
      x += line_width_;
    }
    for (int c = LeftCol(); c < ColCount() && x < width; ++c) {
      x += ColWidths(c);
      painter.fillRect(QRect(x, bottom, line_width_, height - bottom), line);
      x += line_width_;
    }
  }
}

// Shrinks rect to the inside of the frame. This happens without painting as well, so the caller
// gets the same inner box either way.
void TMyCustomGrid::Draw_Raised(QPainter& painter, QRect& rect, bool paint_allowed, bool fixed) const {
  // Right edge one further (over the line), a raised edge at the bottom and right, an
  // etched edge at the top and left.
  int left = rect.left();
  int top = rect.top();
  // QRect::right() is the last pixel inside. A cell at 10 with width 64 has right() 73, so the
  // exclusive edge is 75 and the dark edge falls on pixel 74, the first pixel of the line.
  int right = rect.right() + 2;  // exclusive right, extended by 1
  int bottom = rect.bottom() + 1;
  if (paint_allowed) {
    const QColor dark = To_QColor(cl3DDkShadow);
    const QColor shadow = To_QColor(clBtnShadow);
    painter.fillRect(QRect(left, bottom - 1, right - left, 1), dark);
    painter.fillRect(QRect(right - 1, top, 1, bottom - top), dark);
    painter.fillRect(QRect(left + 1, bottom - 2, right - left - 2, 1), shadow);
    painter.fillRect(QRect(right - 2, top + 1, 1, bottom - top - 2), shadow);
  }
  // Steps back inside the two pixels just used at the bottom and right, so the top and left edges
  // do not run over them.
  right -= 2;
  bottom -= 2;
  if (paint_allowed) {
    const QColor shadow = To_QColor(clBtnShadow);
    const QColor light = To_QColor(clBtnHighlight);
    painter.fillRect(QRect(left, top, right - left, 1), shadow);
    painter.fillRect(QRect(left, top, 1, bottom - top), shadow);
    painter.fillRect(QRect(left + 1, top + 1, right - left - 1, 1), light);
    painter.fillRect(QRect(left + 1, top + 1, 1, bottom - top - 1), light);
  }
  const int inset = fixed ? 1 : 2;
  left += inset;
  top += inset;
  // The two-point constructor includes both corners, hence the minus one. The cell above, when
  // fixed, ends up as 11 to 72.
  rect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void TMyCustomGrid::Paint_Area(QPainter& painter, const QRect& clip, int col_first, int col_end, int row_first,
                               int row_end, int x0, int y0, TColor background, TGridDrawState area_state) {
  // The index ranges bound each area; the window's edges bound them all.
  const int area_right = viewport()->width();
  const int area_bottom = viewport()->height();
  const TGridRect selection = Selection();
  // Focus in the editor counts as focus of the grid, so the current cell keeps gdFocused while the
  // user types.
  const bool focused = hasFocus() || (editor_ != nullptr && editor_->hasFocus());
  const bool editor_shown = (options_ & goEditing) && editor_mode_ && editor_ != nullptr && editor_->isVisible();
  const QFont grid_font = font();
  int y = y0;
  for (int row = row_first; row < row_end && y < area_bottom; ++row) {
    const int row_height = RowHeights(row);
    int x = x0;
    int col = col_first;
    while (col < col_end && x < area_right) {
      const int col_width = ColWidths(col);
      QRect rect(x, y, col_width, row_height);
      int next_col = col;
      // Cells without size or outside the clip are not drawn and fire no event, but x still moves
      // past them below.
      if (col_width > 0 && row_height > 0 && rect.intersects(clip)) {
        const bool paint_allowed = !(dont_paint_fixed00_ && col < FixedCols() && row < FixedRows());
        TGridDrawState state = area_state;
        const bool is_current = col == current_.X && row == current_.Y;
        if (focused && is_current) state |= gdFocused;
        if (selection.Contains(col, row)) state |= gdSelected;
        // The visible editor takes the place of the focused current cell, so neither the event nor
        // DrawCell runs for it.
        if (!(editor_shown && is_current && (state & gdFocused))) {
          // With default drawing off, filling is left to the drawing code. The suppressed corner
          // is the exception: it is still filled, with the empty colour.
          const bool brush_here = default_drawing_ || !paint_allowed;
          QColor brush;
          if (brush_here) {
            painter.setFont(grid_font);
            // A focused cell takes the selection colours only with goDrawFocusSelected or
            // goRowSelect. With Default_Grid_Options neither is set, so the focused cell keeps its
            // background while the rest of the range is coloured.
            const bool selected = isEnabled() && (state & gdSelected) &&
                                  (!(state & gdFocused) || (options_ & (goDrawFocusSelected | goRowSelect)));
            if (selected) {
              brush = To_QColor(selected_color_);
              painter.setPen(To_QColor(selected_font_color_));
            } else {
              brush = To_QColor(paint_allowed ? background : empty_color_);
              painter.setPen(palette().color(QPalette::Text));
            }
          }
          QRect drawn = rect;
          // Comes after the font and pen are set and before the fill, so the brush goes into the
          // box as the event leaves it.
          if (BeforeDrawCellEvent && !Fires_Own_Before_Draw()) BeforeDrawCellEvent(this, col, row, &painter, drawn, next_col);
          // The string grid's own painter fills every pixel of its cells: no fill first.
          if (brush_here && !(Fires_Own_Before_Draw() && default_drawing_)) painter.fillRect(drawn, brush);
          if (raise_cells_) Draw_Raised(painter, drawn, paint_allowed, area_state != 0);
          // When the event is not fired here, DrawCell gets the full cell and not the box inside
          // the raised frame.
          DrawCell(col, row, Fires_Own_Before_Draw() ? rect : drawn, state, painter);
        }
      }
      if (next_col != col) {
        // The event drew one cell over several columns: continue after the last of them.
        for (int c = col + 1; c <= next_col && c < col_end; ++c) x += ColWidths(c) + line_width_;
        col = next_col;
      }
      // col_width still belongs to the column the cell began in. For a cell over columns 2 to 4,
      // the loop adds the widths of 3 and 4, this adds that of 2, and the walk goes on at 5.
      x += col_width + line_width_;
      ++col;
    }
    y += row_height + line_width_;
  }
}

}  // namespace zento
