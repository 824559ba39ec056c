// Painting of the data grid: the indicator column with its record glyphs, the title
// cells, the data cells with the selection colours and the active row and column lines,
// and the default painter of a cell's content (null, memo, boolean glyphs, margins).
#include "components/my_custom_db_grid.h"

#include <QPainter>

#include "components/db_grid_glyphs_logic.h"
#include "components/image_drawing_logic.h"

namespace zento {

namespace {

// diNone would also fall through to the arrow here, so Paint_Indicator returns on diNone before it
// asks for a glyph.
TDBGlyph Indicator_Glyph(TDBIndicator indicator) {
  switch (indicator) {
    case diEdit: return TDBGlyph::MY_DBEDIT;
    case diInsert: return TDBGlyph::MY_DBINSERT;
    case diMultiDot: return TDBGlyph::MY_DBMULTIDOT;
    case diMultiArrow: return TDBGlyph::MY_DBMULTIARROW;
    default: return TDBGlyph::MY_DBGARROW;
  }
}

// A null field counts as not a string, so callers may pass the field of an unbound column without
// a check of their own.
bool Is_String_Field(const TField* field) {
  return field && (field->DataType() == TFieldType::ftString || field->DataType() == TFieldType::ftFixedChar);
}

void Raised_Edges(QPainter& painter, const QRect& rect) {
  Draw_Edge(painter, rect, Edge_Raised_Inner, TEdgeSides::BottomRight);
  Draw_Edge(painter, rect, Edge_Raised_Inner, TEdgeSides::TopLeft);
}

}  // namespace

void TMyCustomDBGrid::DrawCell(int col, int row, QRect rect, TGridDrawState state, QPainter& painter) {
  // The painting helpers take painter, font and colours from canvas_, so it is loaded before the
  // first of them runs. It holds only the address of the caller's painter, which ties everything
  // drawn through canvas_ to the duration of this call.
  canvas_.painter = &painter;
  canvas_.texts = &cell_texts_;
  canvas_.font = font();
  canvas_.font_color = Columns_Grid_Font_Color();
  canvas_.brush = (state & gdFixed) ? FixedColor() : Color();
  if (Loading()) {
    canvas_.brush = Color();
    Fill_Cell(canvas_, rect);
    return;
  }
  const bool both_lines = (db_options_ & (dgColLines | dgRowLines)) == (dgColLines | dgRowLines);
  int frame_offset = 2;
  QRect r = rect;
  // A fixed cell between both kinds of lines gives up one pixel on each side unless the cells are
  // raised, which leaves room for the edges drawn around it later. A 64 by 24 cell at (0, 0)
  // becomes 62 by 22 at (1, 1).
  if (both_lines && (state & gdFixed)) {
    frame_offset = 1;
    if (!RaiseCells()) r.adjust(1, 1, -1, -1);
  }
  // Grid columns count the indicator and data columns do not. With an offset of 1, grid column 0
  // gives -1, the indicator, and grid column 1 gives data column 0.
  const int data_col = col - indicator_offset_;
  if ((state & gdFixed) && data_col < 0) {
    Paint_Indicator(row, r, frame_offset);
    return;
  }
  TMyColumn* column = columns_.Items(data_col);
  if (!column || !column->Showing()) return;
  canvas_.font = column->Font();
  canvas_.font_color = column->FontColor();
  // A frozen column keeps the fixed colour set above but still takes the column's own font.
  if (!(state & gdFixed)) canvas_.brush = column->Color();
  if (row < title_offset_) {
    DrawTitleCell(col, row, r, state);
    return;
  }
  // Paint_Data_Cell dereferences the data set, so an inactive link has to end here with a plain
  // fill.
  if (!link_.Active()) {
    Fill_Cell(canvas_, r);
    return;
  }
  // Both rectangles go along: the content uses the possibly shrunken one, the active lines run
  // over the full cell.
  Paint_Data_Cell(col, row, r, rect, state, column);
}

void TMyCustomDBGrid::Paint_Indicator(int row, QRect rect, int frame_offset) {
  canvas_.brush = FixedColor();
  Fill_Cell(canvas_, rect);
  TDataSet* data_set = DataSet();
  if (!link_.Active() || !data_set || row < title_offset_) return;
  const int data_row = row - title_offset_;
  const bool active = data_row == link_.ActiveRecord();
  // The record count is tested before the bookmark is fetched, so rows below the last record never
  // ask for one. With a first record of 10 and one title row, grid row 3 is data row 2 and record
  // 12.
  const bool selected = (db_options_ & dgMultiSelect) && data_row < link_.RecordCount() &&
                        bookmarks_.Contains(data_set->Bookmark_At(link_.First_Record() + data_row));
  // Painting also records the grid row of the active record.
  if (active) selected_row_ = row;
  const TDBIndicator indicator = DB_Indicator_Of(data_set->State(), active, selected);
  if (indicator == diNone) return;
  const QImage& glyph = DB_Glyph(Indicator_Glyph(indicator));
  // QRect::right() is the last pixel inside, hence the +1. In a cell 12 wide at 0, a glyph 6 wide
  // with offset 2 starts at 12 - 6 - 2 = 4 and leaves two pixels free on the right.
  int x = rect.right() + 1 - glyph.width() - frame_offset;
  if (layoutDirection() == Qt::RightToLeft) ++x;
  const int y = rect.top() + (rect.height() - glyph.height()) / 2;
  canvas_.painter->drawImage(x, y, glyph);
  TCellWrite write;
  write.kind = TCellWrite::Indicator;
  write.rect = rect;
  write.glyph = indicator;
  write.brush = canvas_.brush;
  Report_Cell_Write(write);
}

void TMyCustomDBGrid::DrawTitleCell(int grid_col, int, QRect rect, TGridDrawState) {
  TMyColumn* column = Column_Of(grid_col);
  if (!column) {
    Fill_Cell(canvas_, rect);
    return;
  }
  const bool both_lines = (db_options_ & (dgColLines | dgRowLines)) == (dgColLines | dgRowLines);
  const int frame_offset = both_lines ? 1 : 2;
  canvas_.font = column->Title().Font();
  canvas_.font_color = column->Title().FontColor();
  canvas_.brush = column->Title().Color();
  if (column->PrintTitle)
    Write_Cell_Text(canvas_, rect, frame_offset, false, layoutDirection() == Qt::RightToLeft,
                    column->Title().Alignment(), column->Title().Caption(), frame_offset);
  else
    Fill_Cell(canvas_, rect);
  // The edges go one pixel outside the rectangle, back onto the border DrawCell cut off for cells
  // that are not raised. They follow the text because filling the cell first would otherwise be
  // undone in the wrong order.
  if (both_lines) {
    QRect edges = rect.adjusted(-1, -1, 1, RaiseCells() ? 0 : 1);
    Raised_Edges(*canvas_.painter, edges);
  }
}

void TMyCustomDBGrid::Paint_Data_Cell(int col, int row, QRect rect, QRect full, TGridDrawState state,
                                      TMyColumn* column) {
  TDataSet* data_set = DataSet();
  const int data_col = col - indicator_offset_;
  const int data_row = row - title_offset_;
  // Built before the field's text is read and kept until the method ends, so the drawing hooks
  // below run within its scope too.
  TDataSet::TRowReader reader(*data_set, link_.First_Record() + data_row);
  TField* field = column->Field();
  const QString text = field ? field->DisplayText() : QString();
  const bool has_records = link_.RecordCount() > 0;
  if (has_records && HighlightCell(data_col, data_row, text, state)) {
    canvas_.brush = SelectedColor();
    canvas_.font_color = SelectedFontColor();
  }
  // Comes after the highlight, so a disabled grid shows grey text even in selected cells, while
  // their background stays.
  if (!isEnabled()) canvas_.font_color = clGrayText;
  if (db_default_drawing_) {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    Write_Cell_Text(canvas_, rect, 2, PrintDots && Is_String_Field(field), rtl, column->Alignment(), text, 2);
  }
  // The hooks run after the default text and so paint over it. DrawColumnCell is called in either
  // columns state, DrawDataCell only in the default one.
  if (columns_.State() == TDBGridColumnsState::csDefault) DrawDataCell(rect, field, state);
  DrawColumnCell(rect, data_col, column, state);

  bool line_drawn = false;
  // The lines come after the hooks, which could otherwise cover them.
  if (has_records) Paint_Active_Lines(col, row, full, state, line_drawn);
  // A frozen data column keeps raised edges, except where the active lines run.
  const bool both_lines = (db_options_ & (dgColLines | dgRowLines)) == (dgColLines | dgRowLines);
  if ((state & gdFixed) && both_lines) {
    QPainter& painter = *canvas_.painter;
    const bool active_row = row == Row();
    const QRect grown = rect.adjusted(-1, -1, 1, 1);
    // Full edges return when no line touched the cell, or when row lines are on and this cell lies
    // outside the active row, so that only a column line crossed it. Where both lines cross,
    // neither branch draws.
    if (!line_drawn || (DrawActiveRowLine() && !active_row)) {
      Raised_Edges(painter, grown);
    } else if (DrawActiveRowLine() && active_row && !(DrawActiveColLine() && col == Col())) {
      // Only the left and right edges: the row lines run along the top and bottom.
      const QRect wide = rect.adjusted(-1, 0, 1, 0);
      painter.fillRect(QRect(wide.left(), wide.top(), 1, wide.height()), To_QColor(clBtnHighlight));
      painter.fillRect(QRect(wide.right(), wide.top(), 1, wide.height()), To_QColor(clBtnShadow));
    }
  }
}

// Sets line_drawn but never clears it, so the caller starts it at false. The row line skips fixed
// cells unless DrawActiveRowFixedCells allows them; the column line has no such test and, drawn
// second, wins at the shared corner pixels.
void TMyCustomDBGrid::Paint_Active_Lines(int col, int row, const QRect& rect, TGridDrawState state, bool& line_drawn) {
  QPainter& painter = *canvas_.painter;
  if (DrawActiveRowLine() && row == Row() && (!(state & gdFixed) || DrawActiveRowFixedCells())) {
    const QColor colour = To_QColor(DrawActiveRowLineColor());
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom() - 1, rect.width(), 1), colour);
    line_drawn = true;
  }
  if (DrawActiveColLine() && col == Col()) {
    const QColor colour = To_QColor(DrawActiveColLineColor());
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), colour);
    painter.fillRect(QRect(rect.right() - 1, rect.top(), 1, rect.height()), colour);
    line_drawn = true;
  }
}

// Draws with the painter and colours DrawCell left in canvas_, so it belongs inside a paint pass.
// The tests run from special to general: no field, null, memo, boolean, then plain text.
void TMyCustomDBGrid::DefaultDrawColumnCell(const QRect& rect, int, TMyColumn* column, TGridDrawState state) {
  if (!column) return;
  // A negative margin counts as zero: 5 indents the text by 7 pixels, -3 by 2.
  const int margin = column->LeftMargin() > 0 ? column->LeftMargin() : 0;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const int top = (state & gdFixed) ? 1 : 2;
  TField* field = column->Field();
  if (!field) {
    Write_Cell_Text(canvas_, rect, margin + 2, false, rtl, column->Alignment(), QString(), top);
    return;
  }
  // Stands before the type tests, so with null_show on a null memo or boolean gets the null look
  // as well.
  if (field->IsNull() && null_show) {
    Draw_Null_Cell(canvas_, rect);
    return;
  }
  if (field->DataType() == TFieldType::ftMemo) {
    Write_Cell_Text(canvas_, rect, margin + 2, true, rtl, column->Alignment(), field->AsString(), top);
    return;
  }
  if (field->DataType() == TFieldType::ftBoolean) {
    const col_bool_check_type rule = column->Boolean_check;
    // With null_show off, a null boolean under the remaining rules passes this block and ends as
    // display text at the bottom.
    if (rule == bool_grid_none || (rule == bool_grid_text && field->IsNull())) {
      Fill_Cell(canvas_, rect);
      return;
    }
    if (!field->IsNull()) {
      // bool_grid_text: no glyph; the cell stays empty for what the window paints over it.
      if (rule == bool_grid_text) {
        Fill_Cell(canvas_, rect);
        return;
      }
      // The grid's setting is the fallback; a column rule naming one of the three modes replaces
      // it.
      bool_check_type check = Boolean_Check;
      if (rule == bool_only_true) check = only_true;
      else if (rule == bool_only_false) check = only_false;
      else if (rule == bool_true_false) check = true_false;
      const bool framed = Boolean_Framed && AllowMouseBoolChange && !column->ReadOnly() && !field->ReadOnly;
      Draw_Bool_Cell(canvas_, rect, *field, framed, check, state & gdFixed);
      return;
    }
  }
  // bool_grid_none blanks the text of a column of another type too, since the rule is tested here
  // without regard to the field's type.
  const QString text = column->Boolean_check == bool_grid_none ? QString() : field->DisplayText();
  Write_Cell_Text(canvas_, rect, margin + 2, PrintDots && Is_String_Field(field), rtl, column->Alignment(), text, top);
}

}  // namespace zento
