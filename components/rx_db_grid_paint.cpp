// Painting of the form grid: the data cells in the colours of the dataset's state and of
// the cell events, type glyphs for binary fields, title cells as buttons with sort
// markers, the top-left setup button, the marks of the selected records and the state
// panel.
#include "components/rx_db_grid.h"

#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>

#include "components/db_grid_glyphs_logic.h"
#include "components/image_drawing_logic.h"
#include "components/my_inplace_edit.h"

namespace zento {

namespace {

// The edge is drawn in two passes, the bottom and right sides first and the top and left sides
// after them. Both use one style: sunken while the title is held down, raised otherwise.
void Title_Edges(QPainter& painter, const QRect& rect, bool down) {
  const int edge = down ? Edge_Sunken : Edge_Raised_Inner;
  Draw_Edge(painter, rect, edge, TEdgeSides::BottomRight);
  Draw_Edge(painter, rect, edge, TEdgeSides::TopLeft);
}


}  // namespace

void TRxDBGrid::DrawCell(int col, int row, QRect rect, TGridDrawState state, QPainter& painter) {
  // DrawColumnCell receives no row, so the row is kept here first. It derives both the record
  // index and the test for the current row from paint_row_.
  paint_row_ = row;
  const bool title_row = row < Title_Offset();
  // Title cells are drawn here only when titles are on, loading is over, and the titles are
  // buttons or the grid has fixed rows. In other cases the base grid paints the cell.
  if (title_row && (state & gdFixed) && !Loading() && (TMyCustomDBGrid::Options() & dgTitles) &&
      (title_buttons_ || TMyCustomGrid::FixedRows() > 0)) {
    // The canvas is a shared reference, so painter, font and colours are set anew before a title
    // is drawn and do not depend on the cell painted before.
    TCellCanvas& canvas = Canvas();
    canvas.painter = &painter;
    canvas.font = TitleFont();
    canvas.font_color = TitleFontColor();
    canvas.brush = FixedColor();
    Draw_Title_Cell(col, row, rect);
    return;
  }
  TMyCustomDBGrid::DrawCell(col, row, rect, state, painter);
  // The mark goes on after the base has painted the indicator cell. In the other order the cell's
  // own painting would cover it.
  if (col < Indicator_Offset() && !title_row) Draw_Multi_Mark(row, rect);
}

void TRxDBGrid::Draw_Multi_Mark(int row, const QRect& rect) {
  TDataSet* data_set = DataSet();
  // Marks appear only in browse state, so they vanish while a record is being edited or inserted.
  if (!multi_select_ || !data_set || !data_set->Active() || data_set->State() != TDataSetState::dsBrowse) return;
  // Grid rows include the title row and records do not. With a title offset of 1, grid row 3 is
  // record 2 of the data link. Rows outside the link's records get no mark.
  const int data_row = row - Title_Offset();
  if (data_row < 0 || data_row >= DataLink().RecordCount() || !Row_Selected(data_row)) return;
  const bool current = data_row == DataLink().ActiveRecord();
  const QImage& mark = DB_Glyph(current ? TDBGlyph::MY_DBMULTIARROW : TDBGlyph::MY_DBMULTIDOT);
  // QRect::right() is the last pixel inside, hence the + 1. In a cell covering x 0 to 11 a mark 6
  // wide starts at 4 and ends at 9, leaving two pixels free at the right.
  int x = rect.right() + 1 - mark.width() - 2;
  if (layoutDirection() == Qt::RightToLeft) ++x;
  const int y = rect.top() + (rect.height() - mark.height()) / 2;
  QPainter& painter = *Canvas().painter;
  // Only the area under the mark is cleared, which removes whatever the indicator cell already
  // shows there.
  painter.fillRect(QRect(QPoint(x, y), mark.size()), To_QColor(FixedColor()));
  painter.drawImage(x, y, mark);
  TCellWrite write;
  write.kind = TCellWrite::Mark;
  write.rect = rect;
  write.glyph = current ? 1 : 0;
  write.brush = FixedColor();
  Report_Cell_Write(write);
}

// ---- data cells ----

bool TRxDBGrid::HighlightCell(int data_col, int data_row, const QString& text, TGridDrawState state) {
  // A selected record counts as highlighted whatever the base grid would decide from focus or the
  // current cell.
  if (Row_Selected(data_row)) return true;
  return TMyCustomDBGrid::HighlightCell(data_col, data_row, text, state);
}

// Empty because DrawColumnCell does the painting. It calls the base version by its qualified name,
// which bypasses this override.
void TRxDBGrid::DrawDataCell(const QRect&, TField*, TGridDrawState) {}

void TRxDBGrid::DrawColumnCell(const QRect& rect, int data_col, TMyColumn* column, TGridDrawState state) {
  TCellCanvas& canvas = Canvas();
  TField* field = column ? column->Field() : nullptr;
  TColor background = canvas.brush;
  // Kept so that the brush can be put back at the end; the cell's own background must not carry
  // over to later drawing.
  const TColor remembered = background;
  // The in-place editor takes the focus from the grid while a cell is edited, so its focus counts
  // as the grid's.
  const bool focused = hasFocus() || (InplaceEditor() && InplaceEditor()->hasFocus());
  const bool highlight =
      (state & gdSelected) && ((TMyCustomDBGrid::Options() & dgAlwaysShowSelection) || focused);
  const int data_row = paint_row_ - Title_Offset();
  // A cell is marked either as the highlighted selection or because its record is among the
  // selected ones. The colour rules and the cell events get this one combined flag.
  const bool marked = highlight || Row_Selected(data_row);

  TRowColorInput in;
  in.enabled = isEnabled();
  in.current_row = paint_row_ == Row();
  in.fixed = state & gdFixed;
  in.marked = marked;
  in.fixed_row_color = active_fixed_row_color_;
  in.use_state_colors = USE_STATE_COLORS;
  TDataSet* data_set = DataSet();
  in.open = data_set && data_set->Active();
  if (in.open) {
    // The state is read only from an open dataset. Fetch_To runs only for the current row of an
    // unfiltered dataset that is not inserting, so painting the other rows does not make the
    // dataset fetch.
    in.state = data_set->State();
    // Two records are enough to tell: a query need not count them all.
    in.more_than_one = data_set->Filtered() || (in.current_row && in.state != TDataSetState::dsInsert &&
                                                data_set->Fetch_To(1));
  }
  in.fixed_color = FixedColor();
  in.title_font_color = TitleFontColor();
  in.selected_color = SelectedColor();
  in.selected_font_color = SelectedFontColor();
  // The state colours are settled before the events run, so a handler sees them as its starting
  // values and has the last word.
  const TRowColors colors = Active_Row_Colors(in, background, canvas.font_color);
  background = colors.background;
  canvas.font_color = colors.font_color;

  // OnGetCellParams takes precedence, and OnGetCellProps is asked only when it is not set. The
  // latter receives a single colour: the font colour of a marked cell or the background of an
  // unmarked one. It therefore cannot change the background of a marked cell.
  if (OnGetCellParams) {
    OnGetCellParams(this, field, canvas.font, canvas.font_color, background, marked, colors.state_row);
  } else if (OnGetCellProps) {
    if (marked) OnGetCellProps(this, field, canvas.font, canvas.font_color);
    else OnGetCellProps(this, field, canvas.font, background);
  }
  // The handlers worked on a local copy of the background, so it must reach the canvas before the
  // drawing below.
  canvas.brush = background;
  if (default_drawing_) {
    // An index of 0 or more means that the field is shown as a picture instead of its text.
    const int glyph = FieldGlyphIndex(field);
    if (glyph >= 0) Draw_Cell_Glyph(canvas, rect, Grid_Glyph(glyph), glyph);
    else DefaultDrawColumnCell(rect, data_col, column, state);
  }
  // The base calls follow the default drawing and run even when that is switched off. The brush
  // still holds the cell's background at this point.
  if (Columns().State() == TDBGridColumnsState::csDefault) TMyCustomDBGrid::DrawDataCell(rect, field, state);
  TMyCustomDBGrid::DrawColumnCell(rect, data_col, column, state);
  canvas.brush = remembered;
}

// ---- title cells ----

void TRxDBGrid::Draw_Title_Cell(int col, int row, QRect rect) {
  TCellCanvas& canvas = Canvas();
  QPainter& painter = *canvas.painter;
  const TDBGridOptions options = TMyCustomDBGrid::Options();
  // With one indicator column, grid column 0 gives -1, which is the corner, and grid column 1
  // gives data column 0.
  const int data_col = col - Indicator_Offset();
  if (data_col < 0) {
    if ((options & dgIndicator) && row == 0) Draw_Top_Left(rect);
    return;
  }
  // The column may be null. Font, colours, caption and margin then fall back to the grid's title
  // settings or to empty values, which is why the reads below test it.
  TMyColumn* column = Columns().Items(data_col);
  if (column && !column->Showing()) return;
  if (RaiseCells()) rect.setBottom(rect.bottom() - 1);

  // Lines beside a hidden neighbour.
  painter.setPen(To_QColor(clWindowFrame));
  const TMyColumn* next = Columns().Items(data_col + 1);
  if ((options & dgColLines || title_buttons_) && col == TMyCustomGrid::FixedCols() - 1 && next && !next->Showing())
    painter.drawLine(rect.right() + 1, rect.top(), rect.right() + 1, rect.bottom());
  if ((options & dgRowLines || title_buttons_) && column && !column->Showing())
    painter.drawLine(rect.left(), rect.bottom() + 1, rect.right(), rect.bottom() + 1);

  // A title looks pressed only while the mouse is being tracked, is held down and this is the
  // column where the press began.
  const bool down = tracking_ && down_ && pressed_col_ == col;
  const bool both_lines = (options & (dgColLines | dgRowLines)) == (dgColLines | dgRowLines);
  // The rectangle shrinks by one pixel on each side after the edge is drawn; otherwise the
  // background fill below would paint over the edge.
  if (title_buttons_ || both_lines) {
    Title_Edges(painter, rect, down);
    rect.adjust(1, 1, -1, -1);
  }

  TField* field = column ? column->Field() : nullptr;
  QFont font = column ? column->Title().Font() : TitleFont();
  TColor font_color = column ? column->Title().FontColor() : TitleFontColor();
  TColor background = column ? column->Title().Color() : FixedColor();
  // Testing field first keeps a column without a field from matching a grid that has no selected
  // field.
  if (active_fixed_col_color_ != afrClr_fixed && field && field == SelectedField()) {
    if (active_fixed_col_color_ == afrClr_selected) {
      background = SelectedColor();
      font_color = SelectedFontColor();
    } else if (active_fixed_col_color_ == afrClr_brighter || active_fixed_col_color_ == afrClr_darker) {
      background = Brightened_Fixed_Color(FixedColor());
      font_color = Inverse_Color(background);
    }
  }
  // The handlers run after the active column's colours are chosen and before anything is filled,
  // so their changes win. OnGetBtnParams comes second and may also set the sort marker.
  if (OnBeforeDrawTitleEvent) OnBeforeDrawTitleEvent(this, field, data_col, font, font_color, background);
  TSortMarker marker = smNone;
  if (title_buttons_ && field && OnGetBtnParams)
    OnGetBtnParams(this, field, font, font_color, background, marker, down);
  painter.fillRect(rect, To_QColor(background));
  QRect area = rect;
  if (down) area.translate(1, 1);

  const QImage* glyph = nullptr;
  if (marker != smNone) {
    // Room for the marker is taken from the text area before the caption is placed, so a long
    // caption is fitted to the narrower width.
    glyph = &Grid_Glyph(marker + 6);
    area.setRight(area.right() - glyph->width());
  }
  const QString caption = column ? column->Title().Caption() : QString();
  const TAlignment alignment = column ? column->Title().Alignment() : taLeftJustify;
  const TTitleTextPlace place =
      Title_Text_Place(area, alignment, title_layout_, column ? column->TitleMarginLR() : 0, caption, font);
  // A column with PrintTitle off loses only its caption; background, events and sort marker are
  // still drawn.
  const bool printed = !column || column->PrintTitle;
  if (printed && !place.text.isEmpty()) {
    // Clipping keeps the caption inside its cell, and the restore removes the clip before the
    // handler and the marker draw.
    painter.save();
    painter.setClipRect(rect);
    painter.setFont(font);
    painter.setPen(To_QColor(font_color));
    painter.drawText(place.rect, place.flags, place.text);
    painter.restore();
  }
  if (OnAfterDrawTitleEvent) OnAfterDrawTitleEvent(this, field, rect);
  if (glyph) {
    int x = rect.right() + 1 - glyph->width() - 3 + (down ? 1 : 0);
    if (layoutDirection() == Qt::RightToLeft) x = rect.left() + 3;
    const int y = rect.top() + (rect.height() - glyph->height()) / 2 + (down ? 1 : 0);
    // The marker is left out when the cell is too narrow. In a cell covering x 0 to 9 a glyph 10
    // wide would start at -3, so it is not drawn.
    if (x >= rect.left() && x + glyph->width() <= rect.right() + 1) painter.drawImage(x, y, *glyph);
  }
  TCellWrite write;
  write.kind = TCellWrite::Title;
  write.rect = rect;
  write.text = printed ? place.text : QString();
  write.font_color = font_color;
  write.brush = background;
  write.flags = place.flags;
  // The text was shortened exactly when the placed text differs from the caption.
  write.ellipsis = place.text != caption;
  write.glyph = glyph ? marker + 6 : -1;
  write.framed = down;
  Report_Cell_Write(write);
}

void TRxDBGrid::Draw_Top_Left(QRect rect) {
  QPainter& painter = *Canvas().painter;
  // With raised cells the fill reaches one pixel beyond the cell on every side.
  const QRect fill = RaiseCells() ? rect.adjusted(-1, -1, 1, 1) : rect;
  painter.fillRect(fill, To_QColor(FixedColor()));
  const TDBGridOptions options = TMyCustomDBGrid::Options();
  const bool down = tracking_ && down_ && pressed_col_ == 0;
  if ((options & (dgColLines | dgRowLines)) == (dgColLines | dgRowLines)) Title_Edges(painter, rect, down);
  TCellWrite write;
  write.kind = TCellWrite::Title;
  write.rect = rect;
  write.brush = FixedColor();
  write.framed = down;
  // This setting suppresses only the triangle; the background and the edge are painted either way.
  if (!DontPaintFixed00()) {
    // The offsets centre a shape 7 pixels across. In a cell 11 wide and 17 high dx is 2 and dy is
    // 5, so the top side runs from left + 2 to left + 8 and the tip lies at left + 5, top + 12.
    const int dx = (rect.width() - 7) / 2;
    const int dy = (rect.height() - 7) / 2;
    QPolygon triangle;
    triangle << QPoint(rect.left() + dx, rect.top() + dy) << QPoint(rect.left() + dx + 6, rect.top() + dy)
             << QPoint(rect.left() + dx + 3, rect.bottom() + 1 - dy);
    painter.save();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawPolygon(triangle);
    painter.restore();
    write.glyph = 0;  // the setup triangle
  }
  Report_Cell_Write(write);
}

// ---- the state panel ----

void TRxDBGrid::paintEvent(QPaintEvent* event) {
  // An empty range leaves the scroll bar nothing to scroll. It is set before the base paints.
  if (!HasVBar) verticalScrollBar()->setRange(0, 0);
  TMyDBGrid::paintEvent(event);
  Place_State_Panel();
}

void TRxDBGrid::Place_State_Panel() {
  if (!show_state_) return;
  const TStatePanelText state = StateText();
  const QFontMetrics metrics(font());
  const QSize text(metrics.horizontalAdvance(state.text), metrics.height());
  // With row selection the panel is placed relative to the whole row without its fixed columns,
  // otherwise relative to the current cell alone.
  const QRect current = (TMyCustomDBGrid::Options() & dgRowSelect)
                            ? BoxRect(TMyCustomGrid::FixedCols(), Row(), ColCount() - 1, Row())
                            : CellRect(Col(), Row());
  const QRect bounds = State_Panel_Rect(Client_Size(), text, Row() == RowCount() - 1, current, RowHeights(Row()));
  // This runs inside every paint, so text, font, colour and geometry are written only when they
  // differ. Setting them unconditionally would request new repaints from within the paint.
  if (state_panel_->text() != state.text) state_panel_->setText(state.text);
  if (state_panel_->font() != font()) state_panel_->setFont(font());
  QPalette palette = state_panel_->palette();
  if (palette.color(QPalette::WindowText) != To_QColor(state.color)) {
    palette.setColor(QPalette::WindowText, To_QColor(state.color));
    state_panel_->setPalette(palette);
  }
  if (state_panel_->geometry() != bounds) state_panel_->setGeometry(bounds);
}

}  // namespace zento
