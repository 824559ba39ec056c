/*
 * Stores texts and objects per cell in data_ and paints, edits, resizes and prints the grid from
 * there. Row and column views are thin windows on the same cells, so a write through a view
 * arrives in SetCells or SetObjects like a direct one. Those end in Cell_Changed, which repaints
 * the cell or, between BeginUpdate and EndUpdate, notes that a repaint is due. When painting, a
 * cell's own format comes before its column's, and the column's before its row's. Printing and PDF
 * export are handed to replaceable hook functions.
 */
#include "components/my_string_grid.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

#include "components/msg_box.h"
#include "components/my_object.h"
#include "components/string_grid_print.h"

namespace zento {

// Views.

int TMyStringGridStrings::Count() const { return is_row_ ? grid_->ColCount() : grid_->RowCount(); }
// The view keeps no text of its own. In a row view the index runs over columns, in a column view
// over rows.
QString TMyStringGridStrings::Get(int i) const { return grid_->Cells(Col_Of(i), Row_Of(i)); }
void TMyStringGridStrings::Put(int i, const QString& text) { grid_->SetCells(Col_Of(i), Row_Of(i), text); }
TGridObject* TMyStringGridStrings::Object(int i) const { return grid_->Objects(Col_Of(i), Row_Of(i)); }
void TMyStringGridStrings::PutObject(int i, TGridObject* object) { grid_->SetObjects(Col_Of(i), Row_Of(i), object); }

// Fills the first empty cell and returns its index: with "a", "", "c" the new text lands at 1. A
// line without an empty cell gives -1.
int TMyStringGridStrings::Add(const QString& text) {
  for (int i = 0; i < Count(); ++i) {
    if (!Get(i).isEmpty()) continue;
    // An empty text is stored as a blank, since a cell left empty would be taken again by the next
    // Add.
    Put(i, text.isEmpty() ? QStringLiteral(" ") : text);
    return i;
  }
  return -1;
}

// A view's length is the grid's column or row count, so single entries can be neither inserted nor
// removed.
bool TMyStringGridStrings::Insert(int, const QString&) { return grid_->Fail(Grid_View_Error); }
bool TMyStringGridStrings::Delete(int) { return grid_->Fail(Grid_View_Error); }

void TMyStringGridStrings::Clear() {
  BeginUpdate();
  for (int i = 0; i < Count(); ++i) {
    // Cells with nothing stored are passed over, so clearing does not write to them.
    if (grid_->data_.Find(Col_Of(i), Row_Of(i)) == nullptr) continue;
    Put(i, QString());
    PutObject(i, nullptr);
  }
  EndUpdate();
}

// Writes as many cells as there are both places and texts; the rest keep their contents. With 5
// cells, 3 texts and 1 object, cells 0 to 2 get texts and just cell 0 gets an object.
void TMyStringGridStrings::Assign(const QStringList& texts, const std::vector<TGridObject*>& objects) {
  BeginUpdate();
  const int n = std::min<int>(Count(), static_cast<int>(texts.size()));
  for (int i = 0; i < n; ++i) {
    Put(i, texts[i]);
    if (static_cast<size_t>(i) < objects.size()) PutObject(i, objects[static_cast<size_t>(i)]);
  }
  EndUpdate();
}

void TMyStringGridStrings::BeginUpdate() { ++grid_->update_count_; }

void TMyStringGridStrings::EndUpdate() {
  // Calls nest: the repaint waits for the outermost EndUpdate and happens if some cell changed
  // meanwhile. A surplus EndUpdate finds the count at 0 and does nothing.
  if (grid_->update_count_ > 0 && --grid_->update_count_ == 0 && grid_->needs_repaint_) {
    grid_->needs_repaint_ = false;
    grid_->Repaint_All();
  }
}

// The grid.

TMyStringGrid::TMyStringGrid(QWidget* parent) : TMyDrawGrid(parent) {}

TMyStringGrid::~TMyStringGrid() {
  // Must come before ClearGrid, which leaves out its repaint once destruction has begun.
  Begin_Destroying();
  if (free_objects_) ClearGrid();
}

void TMyStringGrid::Cell_Changed(int col, int row) {
  if (update_count_ > 0) {
    needs_repaint_ = true;
  } else {
    InvalidateCell(col, row);
  }
  // The editor follows its cell at once, even inside an update block where the repaint is put off.
  if (col == Col() && row == Row()) Update_Editor_Text();
}

bool TMyStringGrid::SetCells(int col, int row, const QString& text) {
  // On failure the reason is left in the grid's last error and nothing is repainted.
  if (!data_.Set_Text(col, row, text, &last_error_ref())) return false;
  Cell_Changed(col, row);
  return true;
}

bool TMyStringGrid::SetObjects(int col, int row, TGridObject* object) {
  if (!data_.Set_Object(col, row, object, &last_error_ref())) return false;
  Cell_Changed(col, row);
  return true;
}

TMyStringGridStrings& TMyStringGrid::Rows(int row) {
  auto& view = row_views_[row];
  // Made on first use and held by pointer, so a reference handed out earlier stays good when
  // further views are added.
  if (!view) view = std::make_unique<TMyStringGridStrings>(this, true, row);
  return *view;
}

TMyStringGridStrings& TMyStringGrid::Cols(int col) {
  auto& view = col_views_[col];
  if (!view) view = std::make_unique<TMyStringGridStrings>(this, false, col);
  return *view;
}

// Deletes the stored objects whatever free_objects_ says; that flag is consulted by the destructor
// and SizeChanged, not here.
void TMyStringGrid::ClearGrid() {
  // A window may have stored one object in several cells (a row format reused): each is
  // freed once.
  for (TGridObject* object : data_.Take_Objects()) delete object;
  data_.Clear_Texts();
  if (!Destroying()) Repaint_All();
}

void TMyStringGrid::SetCellsAlignment(TCellsAlignment alignment) {
  cells_alignment_ = alignment;
  Repaint_All();
}

void TMyStringGrid::SetTitlesLayOut(TTitlesLayOut layout) {
  titles_layout_ = layout;
  Repaint_All();
}

void TMyStringGrid::SetTitlesAlwaysCenter(bool on) {
  titles_always_center_ = on;
  Repaint_All();
}

QString TMyStringGrid::GetEditText(int col, int row) {
  QString text = Cells(col, row);
  // The handler works on a local copy, so what it does to the text for the editor leaves the
  // stored cell alone.
  if (OnGetEditText) OnGetEditText(this, col, row, text);
  return text;
}

void TMyStringGrid::SetEditText(int col, int row, const QString& text) {
  if (text != Cells(col, row)) {
    // Writes to data_ directly: SetCells would end in Update_Editor_Text and push the text back
    // into the editor it came from.
    data_.Set_Text(col, row, text, &last_error_ref());
    InvalidateCell(col, row);
  }
  // Called even when the text equals the stored one.
  if (OnSetEditText) OnSetEditText(this, col, row, text);
}

void TMyStringGrid::SizeChanged(int old_col_count, int old_row_count) {
  // Growth in both directions needs no work. If either count fell, the cells outside the new size
  // are dropped: going from 5 by 10 to 5 by 8 drops rows 8 and 9.
  if (ColCount() >= old_col_count && RowCount() >= old_row_count) return;
  const std::vector<TGridObject*> objects = data_.Drop_Beyond(ColCount(), RowCount());
  if (free_objects_)
    for (TGridObject* object : objects) delete object;
}

void TMyStringGrid::ColumnMoved(int from, int to) {
  // The contents move before the base is told, so whatever it runs finds the cells in their new
  // places.
  data_.Move_Col(from, to);
  Repaint_All();
  TMyDrawGrid::ColumnMoved(from, to);
}

void TMyStringGrid::RowMoved(int from, int to) {
  data_.Move_Row(from, to);
  Repaint_All();
  TMyDrawGrid::RowMoved(from, to);
}

bool TMyStringGrid::Grid_Key(QKeyEvent* event) {
  // Browse mode and a switched-off wrap leave the arrows to the base grid.
  if (wrap_around_ && !Browse()) {
    std::optional<TArrow> arrow;
    switch (event->key()) {
      case Qt::Key_Left: arrow = TArrow::Left; break;
      case Qt::Key_Right: arrow = TArrow::Right; break;
      case Qt::Key_Up: arrow = TArrow::Up; break;
      case Qt::Key_Down: arrow = TArrow::Down; break;
      default: break;
    }
    if (arrow) {
      const auto move = Wrap_Around_Move(*arrow, Col(), Row(), FixedCols(), FixedRows(), ColCount(), RowCount());
      // No result means that this arrow does not wrap here, and the base makes the ordinary move.
      if (move) {
        if (move->row) SetRow(*move->row);
        if (move->col) SetCol(*move->col);
        return true;
      }
    }
  }
  return TMyDrawGrid::Grid_Key(event);
}

// Formats.

MyObject* TMyStringGrid::Own_Format(int col, int row) const {
  // The cast yields null for an empty cell and for foreign objects; data holders are then sorted
  // out by IsFormat.
  auto* object = dynamic_cast<MyObject*>(Objects(col, row));
  return object != nullptr && object->IsFormat ? object : nullptr;
}

// A column's format lives in its row 0 cell, and a row's in its column 0 cell. Without WholeLine
// such an object formats just the cell it sits in.
MyObject* TMyStringGrid::Column_Format(int col) const {
  MyObject* object = Own_Format(col, 0);
  return object != nullptr && object->WholeLine ? object : nullptr;
}

MyObject* TMyStringGrid::Row_Format(int row) const {
  MyObject* object = Own_Format(0, row);
  return object != nullptr && object->WholeLine ? object : nullptr;
}

// Painting.

namespace {

// Translates the grid's text flags to Qt's. Right goes before centre and bottom before vertical
// centre, so tfRight with tfCenter gives AlignRight; with neither set the text is left and top.
int Qt_Flags(int flags) {
  int qt = 0;
  if (flags & tfRight)
    qt |= Qt::AlignRight;
  else if (flags & tfCenter)
    qt |= Qt::AlignHCenter;
  else
    qt |= Qt::AlignLeft;
  if (flags & tfBottom)
    qt |= Qt::AlignBottom;
  else if (flags & tfVCenter)
    qt |= Qt::AlignVCenter;
  else
    qt |= Qt::AlignTop;
  if (flags & tfWordBreak) qt |= Qt::TextWordWrap;
  if (flags & tfSingleLine) qt |= Qt::TextSingleLine;
  return qt;
}

TColor Rgb(QColor c) { return From_QColor(c); }

}  // namespace

void TMyStringGrid::DrawCell(int col, int row, QRect rect, TGridDrawState state, QPainter& painter) {
  // A handler may alter this copy, which is then what the base draws with; Paint_Cell still gets
  // the full rectangle.
  QRect copy = rect;
  if (DefaultDrawing()) {
    if (BeforeDrawCellEvent) {
      int new_cur_col = col;
      BeforeDrawCellEvent(this, col, row, &painter, copy, new_cur_col);
    }
    Paint_Cell(col, row, rect, state, painter);
  }
  TMyDrawGrid::DrawCell(col, row, copy, state, painter);
}

void TMyStringGrid::Paint_Text(int col, int row, const QString& text, const QRect& rect, QPainter& painter,
                               QColor font_color, QColor back, int flags) {
  TColor f = Rgb(font_color);
  TColor b = Rgb(back);
  // Fixed columns count as titles in data rows too, so the handler may change both colours before
  // the background is filled.
  if (col < FixedCols() && BeforeDrawTitleCellEvent) BeforeDrawTitleCellEvent(this, col, row, f, b);
  painter.fillRect(rect, To_QColor(b));
  if (text.isEmpty()) return;
  painter.setPen(To_QColor(f));
  // Keeps the text off the edges: in column 3 a cell starting at 100 and 50 wide puts its text at
  // 102, 46 wide. Column 0 has one pixel less on the left.
  const QRect text_rect = rect.adjusted(col == 0 ? 1 : 2, 2, -2, 0);
  Draw_Cell_Text(painter, text_rect, Qt_Flags(flags), text);
}

void TMyStringGrid::Paint_Title(int col, int row, const QRect& rect, QPainter& painter, QColor font_color,
                                QColor back) {
  // The corner cell is blanked before the handler is asked, so the handler is not called for it.
  if (col < FixedCols() && row < FixedRows() && DontPaintFixed00()) {
    painter.fillRect(rect, To_QColor(EmptyColor()));
    return;
  }
  TColor f = Rgb(font_color);
  TColor b = Rgb(back);
  if (BeforeDrawTitleCellEvent) BeforeDrawTitleCellEvent(this, col, row, f, b);
  painter.fillRect(rect, To_QColor(b));
  const QString text = Cells(col, row);
  if (text.isEmpty()) return;
  // Row 0's format governs wrapping and alignment for the column's titles, also when this title
  // stands in a lower fixed row.
  MyObject* row0 = Own_Format(col, 0);
  const bool wrap = titles_always_center_ || (row0 != nullptr && row0->TitleWrap);
  // -1 tells Title_Span that there are no format flags to follow, either for want of a format or
  // because the format wraps.
  const int format_flags = (row0 != nullptr && !row0->TitleWrap) ? (row0->TextFlags() & ~tfSingleLine) : -1;
  const TTitleSpan span = Title_Span(rect.width(), titles_always_center_, format_flags);
  const int align = span.align == tfRight ? Qt::AlignRight : span.align == tfLeft ? Qt::AlignLeft : Qt::AlignHCenter;
  const int wrap_flag = wrap ? Qt::TextWordWrap : 0;
  const QRect measure_in(rect.left() + span.left, rect.top(), span.right - span.left, rect.height());
  const QRect measured = painter.fontMetrics().boundingRect(measure_in, wrap_flag | align | Qt::TextExpandTabs, text);
  // A text taller than the cell is limited to the cell's height, so the block placed by
  // Title_Block_Top is no taller than the cell.
  const int block_height = std::min(measured.height(), rect.height());
  const int top = rect.top() + Title_Block_Top(titles_layout_, rect.height(), block_height);
  painter.setPen(To_QColor(f));
  painter.save();
  painter.setClipRect(rect, Qt::IntersectClip);
  painter.drawText(QRect(measure_in.left(), top, measure_in.width(), block_height),
                   Qt::TextWordWrap | Qt::TextExpandTabs | align, text);
  painter.restore();
}

void TMyStringGrid::Paint_Cell(int col, int row, QRect rect, TGridDrawState state, QPainter& painter) {
  const bool selected = state & gdSelected;
  const bool focused = state & gdFocused;
  // The focused cell is left out of the highlight unless goDrawFocusSelected or goRowSelect is on;
  // other selected cells need just ShowFocus.
  const bool highlight = ShowFocus() && selected &&
                         (!focused || (Options() & (goDrawFocusSelected | goRowSelect)));
  TColor base;
  TColor font_color = From_QColor(palette().color(QPalette::Text));
  if (isEnabled() && highlight) {
    base = SelectedColor();
    font_color = SelectedFontColor();
  } else if (state & gdFixed) {
    base = FixedColor();
  } else {
    base = Color();
  }
  // Colours are compared in this form below, so a symbolic colour and a plain one can be matched.
  const TColor base_rgb = Color_To_Rgb(base);
  TColor back = base;
  const QFont& grid_font = font();
  painter.setFont(grid_font);
  // One lookup serves text and object. A cell without an entry uses the static empty string, which
  // the reference can safely outlive the branch with.
  const TGridCell* cell = data_.Find(col, row);
  static const QString no_text;
  const QString& text = cell != nullptr ? cell->text : no_text;
  const bool has_text = !text.isEmpty();
  auto* cell_object = cell != nullptr ? dynamic_cast<MyObject*>(cell->object) : nullptr;
  MyObject* const own_format = cell_object != nullptr && cell_object->IsFormat ? cell_object : nullptr;
  bool colored_by_format = false;

  if (row < FixedRows()) {
    if (MyObject* own = own_format) {
      painter.setFont(own->Font_For(grid_font));
      // In a title the cell's own format changes the font at once, but its font colour needs
      // TitleFontColor. A column format, below, gives its colour without that switch.
      if (own->TitleFontColor) font_color = own->FontColor();
      if (own->ColorWhenText() && has_text) back = own->BackColor();
      // Text in the colour of the plain background would vanish, so it turns black, except in
      // browse mode.
      if (!Browse() && Color_To_Rgb(font_color) == base_rgb) font_color = clBlack;
    } else if (MyObject* column = Column_Format(col)) {
      painter.setFont(column->Font_For(grid_font));
      font_color = column->FontColor();
      // Looks at the title in row 0, not at this cell's text, so lower title rows are coloured
      // along with it.
      if (column->ColorWhenText() && !Cells(col, 0).isEmpty()) back = column->BackColor();
      if (!Browse() && Color_To_Rgb(font_color) == base_rgb) font_color = clBlack;
    }
    Paint_Title(col, row, rect.translated(0, 0), painter, To_QColor(font_color), To_QColor(back));
  } else {
    const bool selected_font = (selected || focused) && (Options() & goDrawFocusSelected) && !Browse();
    MyObject* own = own_format;
    MyObject* column = own == nullptr ? Column_Format(col) : nullptr;
    // Looked up last, and not for fixed columns, whose cells a row format leaves alone.
    MyObject* row_format = (own == nullptr && column == nullptr && col >= FixedCols()) ? Row_Format(row) : nullptr;
    if (own != nullptr) {
      painter.setFont(own->Font_For(grid_font));
      font_color = selected_font ? SelectedFontColor() : own->FontColor();
      if (own->ColorWhenText() && has_text) {
        back = own->BackColor();
        // Mixes the two colours so that the selection still shows on a coloured cell: FFFFFF with
        // FF0000 gives 00FFFF.
        if (isEnabled() && highlight) back = Color_To_Rgb(back) ^ Color_To_Rgb(SelectedColor());
        colored_by_format = true;
      }
      // Here the comparison is with the final background. Font and background both 0000FF over a
      // base of FFFFFF turn the font to FFFF00.
      if (!Browse() && Color_To_Rgb(font_color) == Color_To_Rgb(back))
        font_color = Color_To_Rgb(font_color) ^ base_rgb;
      Paint_Text(col, row, text, rect, painter, To_QColor(font_color), To_QColor(back), own->TextFlags());
    } else if (MyObject* format = column != nullptr ? column : row_format) {
      painter.setFont(format->Font_For(grid_font));
      font_color = selected_font ? SelectedFontColor() : format->FontColor();
      // A column format colours its unselected cells, empty ones included; a row format colours
      // cells that have text, selected or not.
      const bool applies = format == column ? !selected : has_text;
      if (format->ColorWhenText() && applies) back = format->BackColor();
      colored_by_format = format->ColorWhenText() && has_text;
      if (!Browse() && Color_To_Rgb(font_color) == base_rgb) font_color = clBlack;
      Paint_Text(col, row, text, rect, painter, To_QColor(font_color), To_QColor(back), format->TextFlags());
    } else {
      // Without a format the grid's own alignment applies, on one line and vertically centred.
      const int align = cells_alignment_ == caRight ? tfRight : cells_alignment_ == caCenter ? tfCenter : tfLeft;
      Paint_Text(col, row, text, rect, painter, To_QColor(font_color), To_QColor(back), align | tfVCenter | tfSingleLine);
    }
  }

  // Edges, only without raised cells: a bevel round a fixed cell, a raised tile for a data
  // cell coloured by its format.
  const bool corner = col < FixedCols() && row < FixedRows() && DontPaintFixed00();
  if (!RaiseCells() && !corner) {
    const QColor light = To_QColor(clBtnHighlight);
    const QColor shadow = To_QColor(clBtnShadow);
    if (state & gdFixed) {
      painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), light);
      painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), light);
      // bottom() and right() of a QRect name the last pixel inside, so these lines stay within the
      // cell: top 20 and height 18 give 37.
      painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), shadow);
      painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), shadow);
    } else if (colored_by_format && has_text) {
      painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), To_QColor(cl3DDkShadow));
      painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), To_QColor(cl3DDkShadow));
      // Stops two pixels short, which keeps the dark line on the right whole at the corner; the
      // left line does the same at the bottom.
      painter.fillRect(QRect(rect.left(), rect.top(), rect.width() - 2, 1), shadow);
      painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height() - 2), shadow);
    }
  }

  // The picture of the cell's MyObject.
  if (MyObject* object = cell_object; object != nullptr && !object->Picture().isNull()) {
    // Taken from the cell's own object, so a data holder can show a picture too, while a column's
    // or row's picture is not repeated along its line.
    const QImage& picture = object->Picture();
    const int place = object->Placement();
    // Offsets count from the cell's corner. A picture 16 wide in a cell 60 wide starts at 44 on
    // the right, 22 in the centre and 1 on the left; right wins if both bits are set.
    const int x = (place & ppRight) ? rect.width() - picture.width()
                  : (place & ppCenter) ? (rect.width() - picture.width()) / 2
                                       : 1;
    const int y = (place & ppBottom) ? rect.height() - picture.height() - 1
                  : (place & ppVCenter) ? (rect.height() - picture.height()) / 2
                                        : 1;
    if (picture.width() <= rect.width() && picture.height() <= rect.height()) {
      painter.drawImage(rect.left() + x, rect.top() + y, picture);
    } else {
      // A picture larger than the cell can get a negative offset when centred, so it is clipped to
      // keep it off the neighbours.
      painter.save();
      painter.setClipRect(rect, Qt::IntersectClip);
      painter.drawImage(rect.left() + x, rect.top() + y, picture);
      painter.restore();
    }
  }
}

// Widens columns and raises rows to fit their texts; neither is made smaller, since each measure
// is compared with the present size.
void TMyStringGrid::AutoSizeColumns() {
  const QFont grid_font = font();
  for (int col = 0; col < ColCount(); ++col) {
    int width = ColWidths(col);
    for (int row = 0; row < RowCount(); ++row) {
      const QString text = Cells(col, row);
      if (text.isEmpty()) continue;
      QFont measure_font = grid_font;
      int flags = 0;
      auto* object = dynamic_cast<MyObject*>(Objects(col, row));
      // Falls back to the object in row 0 of the column; row formats are not consulted.
      if (object == nullptr) object = dynamic_cast<MyObject*>(Objects(col, 0));
      if (object != nullptr) {
        measure_font = object->Font_For(grid_font);
        flags = object->TextFlags();
      }
      // Titles may wrap, so a single-line flag becomes word break; data cells count as one line
      // unless their format wraps them.
      if (row < FixedRows()) {
        if (flags & tfSingleLine) flags = (flags & ~tfSingleLine) | tfWordBreak;
      } else if (!(flags & tfWordBreak)) {
        flags |= tfSingleLine;
      }
      const QFontMetrics metrics(measure_font);
      // Uses the column's present width, because the new one is set after the last row; wrapped
      // text is therefore measured at the old width.
      const QRect box(0, 0, ColWidths(col), RowHeights(row));
      const QRect measured = metrics.boundingRect(box, Qt_Flags(flags), text);
      // Leaves 8 pixels beside the text: one measured at 75 in a column of 60 asks for 83.
      width = std::max(width, measured.width() + 8);
      if (RowHeights(row) < measured.height()) SetRowHeights(row, measured.height());
    }
    if (width != ColWidths(col)) SetColWidths(col, width);
  }
}

// Printing and export through the hooks.

namespace {

void Not_Possible(const char* text) {
  Msg_Box_Flags(QString::fromUtf8(text), QGuiApplication::applicationDisplayName(), 64);
}

}  // namespace

void TMyStringGrid::ExportToPdf(bool, TGridReport* ReportAfter, TGridReport* ReportBefore) {
  // Without a hook the user gets a message, and neither the before nor the after step runs.
  if (!StrGrid_ExportPdf_Proc) return Not_Possible(No_Pdf_Export_Text);
  DoBeforePrint(this);
  // The report after the grid comes first in the pair, then the one before it.
  StrGrid_ExportPdf_Proc(this, {ReportAfter, ReportBefore});
  DoAfterPrint(this);
}

void TMyStringGrid::PrintGrid(bool, bool, TGridReport* ReportAfter, TGridReport* ReportBefore) {
  if (!StrGrid_Print_Proc) return Not_Possible(No_Print_Text);
  DoBeforePrint(this);
  StrGrid_Print_Proc(this, {ReportAfter, ReportBefore});
  DoAfterPrint(this);
}

void TMyStringGrid::PrintSettings() {
  if (!StrGrid_PrintSettings_Proc) return Not_Possible(No_Print_Settings_Text);
  DoBeforePrint(this);
  // Settings involve no accompanying reports, so the hook gets an empty set.
  StrGrid_PrintSettings_Proc(this, {});
  DoAfterPrint(this);
}

void TMyStringGrid::PreparePrint() {
  // A missing hook is passed over silently here, unlike in the calls above.
  if (StrGrid_PreparePrint_Proc) StrGrid_PreparePrint_Proc(this, {});
}

}  // namespace zento
