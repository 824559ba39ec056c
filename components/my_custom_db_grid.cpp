/*
 * Shows a window of dataset records as grid rows and keeps columns, rows, scroll bar and editor in
 * step with the data link. Changes of structure go through BeginLayout and EndLayout, which
 * rebuild the field map, the columns and the sizes in Internal_Layout. Notices from the dataset
 * arrive in LinkActive, DataChanged, Scroll and RecordChanged, which move the current row after
 * the active record. User actions go the other way: moving the column or leaving the grid first
 * writes the pending editor text, and a refused write stops the move. Grid columns and rows count
 * the indicator and the title row, so indicator_offset_ and title_offset_ convert them to data
 * columns and records.
 */
#include "components/my_custom_db_grid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

#include "components/msg_box.h"
#include "components/my_db_grid_inplace_edit.h"

namespace zento {

namespace {

// The event that runs a deferred layout from the event loop.
const QEvent::Type Deferred_Layout_Event = static_cast<QEvent::Type>(QEvent::registerEventType());

bool Data_Grid_Editing(TDataSetState state) { return state == TDataSetState::dsEdit || state == TDataSetState::dsInsert; }

}  // namespace

TMyCustomDBGrid::TMyCustomDBGrid(QWidget* parent)
    : TMyCustomGrid(parent),
      link_(*this),
      columns_(this),
      bookmarks_(link_, [this](bool whole) {
        if (whole) Repaint_All();
        else InvalidateRow(Row());
      }) {
  title_font_ = font();
  TMyCustomGrid::SetDefaultDrawing(false);
  // Column moving only with ColMoving (off at creation).
  TMyCustomGrid::SetOptions(DB_Grid_Base_Options(db_options_, col_moving_, TMyCustomGrid::Options()));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  SetRowCount(2);
  SetColCount(2);
  connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) { Vertical_Bar_Action(action); });
  connect(verticalScrollBar(), &QAbstractSlider::sliderReleased, this,
          [this] { Vertical_Bar_Action(QAbstractSlider::SliderNoAction); });
}

TMyCustomDBGrid::~TMyCustomDBGrid() {
  // Must come before the detach: any notice the link sends while it lets go of its source then
  // finds Destroying() true, and the handlers return without touching a half-destroyed grid.
  Begin_Destroying();
  link_.SetDataSource(nullptr);
}

void TMyCustomDBGrid::SetDataSource(TDataSource* source) {
  if (source == link_.DataSource()) return;
  // Selected bookmarks and the shift selection belong to the records of the old dataset, so they
  // go before the new source is attached.
  bookmarks_.Clear();
  shift_selection_.End();
  link_.SetDataSource(source);
  if (!source) LinkActive(false);
}

// ---- properties ----

void TMyCustomDBGrid::SetOptions(TDBGridOptions options) {
  // Cleaned before the comparison, so a request that differs only in options the cleaning settles
  // counts as no change and causes no layout.
  options = DB_Grid_Clean_Options(options);
  const TDBGridOptions old = db_options_;
  if (options == old) return;
  db_options_ = options;
  // Without multi-select the selected records would have no meaning, so switching it off drops
  // them.
  if ((old & dgMultiSelect) && !(options & dgMultiSelect)) Clear_Selection();
  TMyCustomGrid::SetOptions(DB_Grid_Base_Options(options, col_moving_, TMyCustomGrid::Options()));
  if (DB_Grid_Options_Need_Layout(old, options)) LayoutChanged();
}

void TMyCustomDBGrid::SetReadOnly(bool read_only) {
  if (read_only_ == read_only) return;
  read_only_ = read_only;
  SetColumnAttributes();
  Repaint_All();
}

void TMyCustomDBGrid::SetTitleFont(const QFont& font) {
  title_font_ = font;
  if (db_options_ & dgTitles) LayoutChanged();
}

void TMyCustomDBGrid::SetTitleFontColor(TColor color) {
  title_font_color_ = color;
  Invalidate_Title_Row();
}

TColor TMyCustomDBGrid::Columns_Grid_Font_Color() const { return From_QColor(palette().color(QPalette::Text)); }

void TMyCustomDBGrid::SetDefaultDrawing(bool on) {
  db_default_drawing_ = on;
  Repaint_All();
}

void TMyCustomDBGrid::SetFixedColor(TColor color) {
  TMyCustomGrid::SetFixedColor(color);
  Invalidate_Title_Row();
}

void TMyCustomDBGrid::SetDrawActiveColLine(bool on) {
  TMyCustomGrid::SetDrawActiveColLine(on);
  InvalidateCol(Col());
}

void TMyCustomDBGrid::SetDrawActiveColLineColor(TColor color) {
  TMyCustomGrid::SetDrawActiveColLineColor(color);
  InvalidateCol(Col());
}

// Direction 0 tells MoveCol not to skip hidden columns. With the indicator shown, data column 2 is
// grid column 3.
void TMyCustomDBGrid::SetSelectedIndex(int index) { MoveCol(index + indicator_offset_, 0); }

TField* TMyCustomDBGrid::SelectedField() const {
  TMyColumn* column = Column_Of(Col());
  return column ? column->Field() : nullptr;
}

void TMyCustomDBGrid::SetSelectedField(TField* field) {
  if (!field) return;
  for (int i = 0; i < columns_.Count(); ++i)
    if (columns_.Items(i)->Field() == field) {
      MoveCol(i + indicator_offset_, 0);
      return;
    }
}

void TMyCustomDBGrid::SetAutoResizeCol(int data_col) {
  auto_resize_col_ = data_col;
  // Forgets the width remembered for the previous column; Apply_Auto_Resize stores a new one from
  // its next calculation.
  auto_first_width_ = -1;
  Apply_Auto_Resize();
}

void TMyCustomDBGrid::SetColMoving(bool on) {
  col_moving_ = on;
  TMyCustomGrid::SetOptions(DB_Grid_Base_Options(db_options_, col_moving_, TMyCustomGrid::Options()));
}

// The cast holds because CreateEditor makes no other kind of editor. The result is null while no
// editor has been made.
TMyDBGridInplaceEdit* TMyCustomDBGrid::DB_Editor() const { return static_cast<TMyDBGridInplaceEdit*>(InplaceEditor()); }

TMyInplaceEdit* TMyCustomDBGrid::CreateEditor() { return new TMyDBGridInplaceEdit(viewport()); }

bool TMyCustomDBGrid::IsBooleanColumn(int grid_col) const {
  if (Loading() || grid_col < indicator_offset_) return false;
  const TMyColumn* column = Column_Of(grid_col);
  const TField* field = column ? column->Field() : nullptr;
  return field && field->DataType() == TFieldType::ftBoolean;
}

bool TMyCustomDBGrid::Link_Editing() const {
  const TDataSet* data_set = DataSet();
  return link_.Active() && data_set && Data_Grid_Editing(data_set->State());
}

int TMyCustomDBGrid::First_Data_Grid_Col() const { return std::min(TMyCustomGrid::FixedCols(), ColCount() - 1); }

void TMyCustomDBGrid::Invalidate_Title_Row() {
  for (int row = 0; row < title_offset_ && row < RowCount(); ++row) InvalidateRow(row);
}

// ---- layout ----

void TMyCustomDBGrid::BeginLayout() {
  // Calls nest, and the outermost one alone opens the update of the columns, matched by the single
  // EndUpdate in EndLayout.
  if (layout_lock_++ == 0) columns_.BeginUpdate();
}

void TMyCustomDBGrid::EndLayout() {
  // An EndLayout without a BeginLayout is ignored, so the count cannot fall below zero.
  if (layout_lock_ == 0) return;
  // The layout runs while the count is still 1, so a LayoutChanged raised from inside it returns
  // at once instead of recursing. With two nested calls, the first EndLayout only lowers 2 to 1
  // and the second does the work.
  if (layout_lock_ == 1) {
    Internal_Layout();
    columns_.EndUpdate();  // its change notice meets the held lock and is dropped
  }
  --layout_lock_;
  SetColumnAttributes();
}

// Several requests before the event loop runs share one posted event, since layout_queued_ stays
// set until a layout has run.
void TMyCustomDBGrid::DeferLayout() {
  if (!layout_queued_) {
    layout_queued_ = true;
    QApplication::postEvent(this, new QEvent(Deferred_Layout_Event));
  }
}

bool TMyCustomDBGrid::event(QEvent* event) {
  if (event->type() == Deferred_Layout_Event) {
    if (!layout_queued_) return true;  // the layout ran meanwhile
    if (layout_lock_ > 0) {
      // A batch is still open, so the event is posted again for later. The flag has to be cleared
      // first, or DeferLayout would take the layout as already queued and post nothing.
      layout_queued_ = false;
      DeferLayout();
    } else {
      LayoutChanged();
    }
    return true;
  }
  return TMyCustomGrid::event(event);
}

void TMyCustomDBGrid::LayoutChanged() {
  // A request made under either lock is dropped, not remembered. For the layout lock that loses
  // nothing, because the closing EndLayout does a full layout anyway.
  if (update_lock_ > 0 || layout_lock_ > 0) return;
  BeginLayout();
  EndLayout();
}

void TMyCustomDBGrid::Loaded() {
  TMyCustomGrid::Loaded();
  LayoutChanged();
}

// Fills the link's map with the fields to show. Customised columns give one entry per column by
// FieldName, in a sparse map; default columns give the visible fields in dataset order. The first
// refused mapping ends the work, leaving the entries made so far and the link's error text in
// last_error_ref().
void TMyCustomDBGrid::DefineFieldMap() {
  link_.ClearMapping();
  if (columns_.State() == TDBGridColumnsState::csCustomized) {
    link_.Set_Sparse_Map(true);
    for (int i = 0; i < columns_.Count(); ++i)
      if (!link_.AddMapping(columns_.Items(i)->FieldName())) {
        last_error_ref() = link_.Last_Error_Text();
        return;
      }
    return;
  }
  link_.Set_Sparse_Map(false);
  TDataSet* data_set = DataSet();
  for (int i = 0; data_set && i < data_set->FieldCount(); ++i) {
    TField* field = data_set->Fields(i);
    if (field->Visible && !link_.AddMapping(field->FullName())) {
      last_error_ref() = link_.Last_Error_Text();
      return;
    }
  }
}

// Rebuilds the grid's structure from the options, the link and the columns, called by the
// outermost EndLayout. The order matters: the offsets and the field map come first, then the
// columns are matched to the map, then the grid's column and row counts follow, and the current
// cell and widths come last. The in_layout_ flag stops a nested run while the columns are being
// changed.
void TMyCustomDBGrid::Internal_Layout() {
  if (Loading() || Destroying() || in_layout_) return;
  in_layout_ = true;
  // Makes a posted event that is still waiting do nothing when it arrives.
  layout_queued_ = false;
  // Default columns never stay beside customised ones.
  bool has_customised = false;
  bool has_default = false;
  for (int i = 0; i < columns_.Count(); ++i) (columns_.Items(i)->Customised() ? has_customised : has_default) = true;
  if (has_customised && has_default)
    for (int i = columns_.Count() - 1; i >= 0; --i)
      if (!columns_.Items(i)->Customised()) columns_.Delete(i);

  indicator_offset_ = (db_options_ & dgIndicator) ? 1 : 0;
  link_.ClearMapping();
  if (link_.Active()) DefineFieldMap();

  TDataSet* data_set = DataSet();
  if (columns_.State() == TDBGridColumnsState::csCustomized) {
    for (int i = 0; i < columns_.Count(); ++i) columns_.Items(i)->SetField(nullptr);  // looked up again
  } else {
    // Default columns are compared with the mapped fields by address, so a column whose field was
    // hidden or removed is found and deleted below.
    auto in_map = [this](const TField* field) {
      for (int k = 0; k < link_.FieldCount(); ++k)
        if (link_.Fields(k) == field) return true;
      return false;
    };
    if (link_.Active() || (data_set && data_set->FieldCount() > 0)) {
      // Runs backwards because a deletion shifts the columns after it.
      for (int i = columns_.Count() - 1; i >= 0; --i) {
        const TField* field = columns_.Items(i)->Field();
        if (!field || !in_map(field)) columns_.Delete(i);
      }
    } else {
      columns_.Clear();
    }
    const int entries = link_.FieldCount();
    // Brings the default columns into map order while reusing those that exist. With fields A, B,
    // C and columns C, A: A is found at 1 and moved to 0, B is added at the end and moved to 1,
    // and C is then already at 2. With no fields and no columns, one pass adds a single unbound
    // column; the limit is computed again after it and ends the loop.
    for (int i = 0; i < std::max(entries, columns_.Count() == 0 ? 1 : 0); ++i) {
      TField* field = i < entries ? link_.Fields(i) : nullptr;
      int at = i;
      while (at < columns_.Count() && columns_.Items(at)->Field() != field) ++at;
      if (at >= columns_.Count()) {
        TMyColumn* column = columns_.Add_Default();
        if (field) column->SetField(field);
        at = columns_.Count() - 1;
      }
      columns_.Move(at, i);
    }
  }

  SetColCount(std::max(1, columns_.Count() + indicator_offset_));
  // Leaves at least one column outside the fixed ones. With 4 grid columns, the indicator and 5
  // frozen columns asked for, min(6, 3) fixes 3.
  SetFixedCols(std::min(indicator_offset_ + Frozen_Data_Cols(), ColCount() - 1));
  // Set before the row heights and the row count, which both depend on it.
  title_offset_ = (db_options_ & dgTitles) ? 1 : 0;
  Set_Row_Heights();
  UpdateRowCount();
  SetColumnAttributes();
  UpdateActive();
  Apply_Auto_Resize();
  Repaint_All();
  in_layout_ = false;
}

void TMyCustomDBGrid::Set_Row_Heights() {
  const int row_height = QFontMetrics(font()).height() + 3 + ((db_options_ & dgRowLines) ? GridLineWidth() : 0);
  SetDefaultRowHeight(row_height);
  if (title_offset_ > 0) {
    int title_height = QFontMetrics(title_font_).height() + 4;
    for (int i = 0; i < columns_.Count(); ++i)
      title_height = std::max(title_height, QFontMetrics(columns_.Items(i)->Title().Font()).height() + 4);
    SetRowHeights(0, title_height);
  }
}

void TMyCustomDBGrid::SetColumnAttributes() {
  for (int i = 0; i < columns_.Count(); ++i) {
    TMyColumn* column = columns_.Items(i);
    const int grid_col = i + indicator_offset_;
    // The columns can outnumber the grid's own until the next layout sets the count, and those
    // beyond it have nothing to receive a width.
    if (grid_col >= ColCount()) break;
    const TField* field = column->Field();
    // Tab stops at a column that shows, may be edited and has a field on an active link that the
    // grid can write.
    const bool stop = column->Showing() && !column->ReadOnly() && link_.Active() && field &&
                      Field_Writable_From_Grid(*field);
    SetTabStops(grid_col, stop);
    SetColWidths(grid_col, column->Width());
  }
  if (indicator_offset_ > 0) SetColWidths(0, 11);
}

void TMyCustomDBGrid::Column_Changed(int data_column) {
  if (Loading()) return;
  const int grid_col = data_column + indicator_offset_;
  TMyColumn* column = columns_.Items(data_column);
  if (!column || grid_col >= ColCount()) return;
  InvalidateCol(grid_col);
  SetColWidths(grid_col, column->Width());
}

// Gives one column the width that Auto_Resize_Column works out from the client width and the
// widths of all columns. auto_first_width_ carries its remembered width from one call to the next,
// starting at -1. An index outside the columns or a hidden column leaves the widths alone.
void TMyCustomDBGrid::Apply_Auto_Resize() {
  if (Loading() || auto_resize_col_ < 0 || auto_resize_col_ >= columns_.Count()) return;
  TMyColumn* column = columns_.Items(auto_resize_col_);
  if (!column->Visible()) return;
  std::vector<int> widths;
  for (int i = 0; i < columns_.Count(); ++i) widths.push_back(columns_.Items(i)->Width());
  BeginUpdate();
  const TAutoResize resized = Auto_Resize_Column(widths, auto_resize_col_, db_options_ & dgIndicator,
                                                  Client_Size().width(), GridLineWidth(), column->MaxAutoWidth,
                                                  auto_first_width_);
  auto_first_width_ = resized.first_width;
  if (resized.changed) {
    column->SetWidth(resized.width);
    SetColWidths(auto_resize_col_ + indicator_offset_, column->Width());
  }
  EndUpdate();
  UpdateRowCount();
  Invalidate_Title_Row();
}

// ---- following the dataset ----

void TMyCustomDBGrid::UpdateRowCount() {
  const int old_rows = RowCount();
  // One row must remain below the title before the title row is made fixed.
  if (RowCount() <= title_offset_) SetRowCount(title_offset_ + 1);
  SetFixedRows(title_offset_);
  TDataSet* data_set = DataSet();
  if (!link_.Active() || !data_set || data_set->IsEmpty()) {
    SetRowCount(title_offset_ + 1);
  } else if (!data_set->ControlsDisabled()) {
    // As many records as rows fit whole.
    SetRowCount(title_offset_ + 1000);
    // VisibleRowCount cannot exceed the rows the grid has, so the count is first raised far above
    // what fits, measured, then cut to the records held. With titles, room for 10 rows and 3
    // records held: 1001 rows, a buffer of 10, then 4 rows. With no records at all, one blank row
    // stays.
    SetTopRow(title_offset_);
    link_.SetBufferCount(std::max(1, VisibleRowCount()));
    SetRowCount(title_offset_ + std::max(1, link_.RecordCount()));
    if (db_options_ & dgRowSelect) SetTopRow(TMyCustomGrid::FixedRows());
    UpdateActive();
  }
  if (old_rows != RowCount()) Repaint_All();
}

// Moves the current row to the active record: with titles shown, record 4 of the window is grid
// row 5. It uses Move_Current and not MoveCol because the dataset has already moved, so there is
// nothing to ask or to write. A row beyond RowCount is left alone; Scroll enlarges the grid first
// for that case.
void TMyCustomDBGrid::UpdateActive() {
  if (!link_.Active() || Loading()) return;
  const int row = link_.ActiveRecord() + title_offset_;
  if (row != Row() && row < RowCount()) {
    if (!(db_options_ & dgAlwaysShowEditor)) Hide_Editor();
    Move_Current(Col(), row);
  }
  const TField* field = SelectedField();
  // edit_text_ is the text last loaded or typed, so a difference here means the field changed
  // under the editor or belongs to another record.
  if (field && field->EditText() != edit_text_) Update_Editor_Text();
}

void TMyCustomDBGrid::UpdateScrollBar() { Update_Vertical_Bar(); }

void TMyCustomDBGrid::Update_Vertical_Bar() {
  QScrollBar* bar = verticalScrollBar();
  TDataSet* data_set = DataSet();
  TDBScrollBar wanted;
  if (link_.Active() && data_set) {
    const bool sequenced = data_set->IsSequenced();
    wanted = DB_Scroll_Bar(sequenced, sequenced ? data_set->RecordCount() : 0, VisibleRowCount(), data_set->RecNo(),
                           data_set->State() != TDataSetState::dsInsert, data_set->Bof(), data_set->Eof(), bar->value());
  }
  // A Qt bar's maximum is the highest start of a page, not the last line. For records 1 to 100 and
  // a page of 10 it is 100 - 10 + 1 = 91. The outer max keeps the range from turning round when a
  // page holds more than the records.
  const int qt_max = std::max(wanted.min, wanted.max - std::max(wanted.page, 1) + 1);
  if (bar->minimum() == wanted.min && bar->maximum() == qt_max && bar->pageStep() == std::max(wanted.page, 1) &&
      bar->value() == wanted.position)
    return;
  // Blocked so that setting the bar after the dataset is not reported as a scroll of its own.
  bar->blockSignals(true);
  bar->setRange(wanted.min, qt_max);
  bar->setPageStep(std::max(wanted.page, 1));
  bar->setValue(wanted.position);
  bar->blockSignals(false);
}

void TMyCustomDBGrid::Vertical_Bar_Moved(int) {}  // the bar moves the dataset (Vertical_Bar_Action)

// Turns the bar's actions into moves of the dataset; the bar is then set from where the dataset
// ended up. A grid that takes no focus does not move its dataset.
void TMyCustomDBGrid::Vertical_Bar_Action(int action) {
  TDataSet* data_set = DataSet();
  if (!link_.Active() || !data_set || focusPolicy() == Qt::NoFocus) return;
  QScrollBar* bar = verticalScrollBar();
  switch (action) {
    // A single step scrolls the window by one record wherever the active one stands. With 10
    // records shown and the active one at 3, up moves -4, to just above the first row, and down
    // moves 10 - 3 = 7, to just below the last.
    case QAbstractSlider::SliderSingleStepSub: Move_Records(-link_.ActiveRecord() - 1); break;
    case QAbstractSlider::SliderSingleStepAdd: Move_Records(link_.RecordCount() - link_.ActiveRecord()); break;
    case QAbstractSlider::SliderPageStepSub: Move_Records(-std::max(1, VisibleRowCount())); break;
    case QAbstractSlider::SliderPageStepAdd: Move_Records(std::max(1, VisibleRowCount())); break;
    case QAbstractSlider::SliderToMinimum: data_set->First(); break;
    case QAbstractSlider::SliderToMaximum: data_set->Last(); break;
    case QAbstractSlider::SliderMove:
      if (!Thumb_Tracks()) return;  // the records follow when the thumb is let go
      [[fallthrough]];
    case QAbstractSlider::SliderNoAction: {  // the thumb let go, or tracked
      const int position = bar->sliderPosition();
      if (data_set->IsSequenced()) {
        const int count = data_set->RecordCount();
        if (position <= 1) data_set->First();
        else if (position >= count) data_set->Last();
        else data_set->SetRecNo(DB_Thumb_Record(position, count));
      } else {
        // Without record numbers the thumb has just five places: the ends go to the first and last
        // record, 1 and 3 move one page, and 2 is the resting place that moves nothing.
        switch (position) {
          case 0: data_set->First(); break;
          case 1: Move_Records(-std::max(1, VisibleRowCount())); break;
          case 3: Move_Records(std::max(1, VisibleRowCount())); break;
          case 4: data_set->Last(); break;
          default: break;
        }
      }
      break;
    }
    default: return;
  }
  UpdateScrollBar();
  // Qt emits actionTriggered before it takes the slider position over as the value. Putting the
  // position back to the value just set keeps Qt from overwriting the dataset's position
  // afterwards.
  bar->setSliderPosition(bar->value());
}

void TMyCustomDBGrid::LinkActive(bool active) {
  if (Destroying()) return;
  // Hidden before the layout below changes the columns the editor stands on.
  if (!active) Hide_Editor();
  bookmarks_.LinkActive(active);
  shift_selection_.End();
  LayoutChanged();
  UpdateScrollBar();
  if (active && (db_options_ & dgAlwaysShowEditor) && !Loading()) Show_Or_Hide_Editor();
}

void TMyCustomDBGrid::DataChanged() {
  if (Loading() || Destroying()) return;
  // The row count comes first because it sets the link's buffer, on which the bar's page and the
  // active row depend.
  UpdateRowCount();
  UpdateScrollBar();
  UpdateActive();
  Update_Editor_Text();
  Repaint_All();
}

void TMyCustomDBGrid::Scroll(int distance) {
  if (Loading() || Destroying()) return;
  const int old_row = Row();
  // The active record lies below the last row, so rows are added first; UpdateActive would
  // otherwise skip it.
  if (link_.ActiveRecord() + title_offset_ >= RowCount()) UpdateRowCount();
  UpdateScrollBar();
  UpdateActive();
  if (distance != 0) {
    if (!(db_options_ & dgAlwaysShowEditor)) Hide_Editor();
    Repaint_All();  // every row shows another record
  } else {
    // At distance 0 the window kept its records and the active one moved within it, so repainting
    // the row left and the row entered is enough.
    InvalidateRow(old_row);
    InvalidateRow(Row());
  }
  if (db_options_ & dgAlwaysShowEditor) Show_Or_Hide_Editor();
}

void TMyCustomDBGrid::Invalidate_Field_Columns(TField* field) {
  for (int i = 0; i < columns_.Count(); ++i)
    if (columns_.Items(i)->Field() == field) InvalidateCol(i + indicator_offset_);
}

void TMyCustomDBGrid::RecordChanged(TField* field) {
  if (Loading() || Destroying()) return;
  // A field may be shown by several columns, and all of them are repainted. No field means the
  // whole record changed.
  if (field) Invalidate_Field_Columns(field);
  else Repaint_All();
  const TField* selected = SelectedField();
  if ((!field || field == selected) && selected && selected->EditText() != edit_text_) {
    Update_Editor_Text();
    if (InplaceEditor() && InplaceEditor()->isVisible()) InplaceEditor()->Deselect();
  }
}

void TMyCustomDBGrid::EditingChanged() {
  if (indicator_offset_ > 0 && selected_row_ >= 0) InvalidateCell(0, selected_row_);
}

// Answers true only if a column shows the field and the grid could take the focus. In a grid
// without focus the column is still made current, but the answer is false.
bool TMyCustomDBGrid::FocusControl(TField* field) {
  for (int i = 0; i < columns_.Count(); ++i) {
    if (columns_.Items(i)->Field() != field) continue;
    MoveCol(i + indicator_offset_, 0);
    if (focusPolicy() == Qt::NoFocus) return false;
    setFocus(Qt::OtherFocusReason);
    SetEditorMode(true);
    return true;
  }
  return false;
}

// ---- editing ----

bool TMyCustomDBGrid::CanEditShow() const {
  if (layout_lock_ > 0 || IsBooleanColumn(Col())) return false;
  return TMyCustomGrid::CanEditShow();
}

bool TMyCustomDBGrid::CanEditModify() {
  // Cheap refusals come first, so the dataset is not put into edit mode for a cell that could not
  // be changed anyway.
  if (read_only_ || !link_.Active() || link_.ReadOnly) return false;
  TMyColumn* column = Column_Of(Col());
  TField* field = column ? column->Field() : nullptr;
  if (!column || column->ReadOnly() || !field || !field->CanModify() || !Field_Edits_As_Text(*field)) return false;
  link_.Edit();
  // Edit may be refused by the dataset, so the state is asked afterwards; the link is marked
  // modified only when editing really began.
  const bool editing = link_.Editing();
  if (editing) link_.Modified_Set();
  return editing;
}

bool TMyCustomDBGrid::CanEditAcceptKey(QChar key) const {
  const TField* field = SelectedField();
  if (!link_.Active() || !field) return false;
  if (field->DataType() == TFieldType::ftBoolean) return key == QLatin1Char(' ');
  return field->IsValidChar(key);
}

QString TMyCustomDBGrid::GetEditText(int, int) {
  // The text handed to the editor is kept as the baseline that UpdateData, UpdateActive and
  // RecordChanged compare with the field.
  const TField* field = link_.Active() ? SelectedField() : nullptr;
  edit_text_ = field ? field->EditText() : QString();
  return edit_text_;
}

QString TMyCustomDBGrid::GetEditMask(int, int) {
  const TField* field = link_.Active() ? SelectedField() : nullptr;
  return field ? field->EditMask : QString();
}

int TMyCustomDBGrid::GetEditLimit() {
  const TField* field = link_.Active() ? SelectedField() : nullptr;
  if (field && (field->DataType() == TFieldType::ftString || field->DataType() == TFieldType::ftFixedChar))
    return field->Size();
  return 0;
}

void TMyCustomDBGrid::SetEditText(int col, int row, const QString& text) {
  // Only the current cell's text counts: a hidden editor reports the cell it left, whose
  // text was written before the move.
  if (col == Col() && row == Row()) edit_text_ = text;
}

// Writes the editor's text to the field. Unchanged text counts as success without a write, so
// passing through a cell does not alter the record. On a refused text the dataset is told with its
// own error text, and the result is false.
bool TMyCustomDBGrid::UpdateData() {
  TField* field = SelectedField();
  if (!field || edit_text_ == field->EditText()) return true;
  if (field->SetText(edit_text_)) return true;
  if (TDataSet* data_set = DataSet()) data_set->Refuse_Update_Data(data_set->Last_Error_Text());
  return false;
}

// Answers whether the caller may go on. A link still marked modified after UpdateRecord means the
// text was refused; the error is shown and false keeps MoveCol in its column and Leaving_Grid in
// the grid.
bool TMyCustomDBGrid::Write_Pending_Text() {
  if (!link_.Active()) return true;
  link_.UpdateRecord();
  if (!link_.Modified()) return true;
  Show_Data_Error();
  return false;
}

void TMyCustomDBGrid::Show_Data_Error() {
  const TDataSet* data_set = DataSet();
  if (data_set && !data_set->Last_Error_Text().isEmpty())
    Msg_Box(data_set->Last_Error_Text(), QString::fromUtf16(Msg_Box_Caption_Error), Msg_Icon_Error);
}

void TMyCustomDBGrid::Show_Or_Hide_Editor() {
  if (IsBooleanColumn(Col())) Hide_Editor();
  else if (!Loading()) SetEditorMode(true);
}

// Makes another column current after the pending text is written. The target is clamped to the
// data columns, so column 0 becomes 1 when the indicator is shown. Direction 1 or -1 steps over
// columns of no width, and running off the end cancels the move; with any other direction the
// clamped target is taken as it is.
void TMyCustomDBGrid::MoveCol(int grid_col, int direction) {
  if (!Write_Pending_Text()) return;
  const int first = std::min(indicator_offset_, ColCount() - 1);
  int target = std::clamp(grid_col, first, ColCount() - 1);
  if (direction == 1 || direction == -1) {
    while (ColWidths(target) <= 0) {
      target += direction;
      if (target < first || target >= ColCount()) return;
    }
  }
  if (target == Col()) return;
  // An OnColExit handler may itself move the column. The flag keeps that inner move from firing
  // the event again, and if the column changed meanwhile the outer move is given up.
  if (!in_col_exit_) {
    in_col_exit_ = true;
    const int before = Col();
    ColExit();
    in_col_exit_ = false;
    if (Col() != before) return;
  }
  if (!(db_options_ & dgAlwaysShowEditor)) Hide_Editor();
  Move_Current(target, Row());
  ColEnter();
}

void TMyCustomDBGrid::ColEnter() {
  // The handler runs first and may move on, so the column is read again below before the editor is
  // decided on.
  Fire(OnColEnter, this);
  if (IsBooleanColumn(Col())) Hide_Editor();
  else if (!Loading() && (db_options_ & dgAlwaysShowEditor) && focusPolicy() != Qt::NoFocus) SetEditorMode(true);
}

void TMyCustomDBGrid::ColExit() { Fire(OnColExit, this); }

void TMyCustomDBGrid::EditButtonClick() {
  if (OnEditButtonClick) OnEditButtonClick(this);
  // Without a handler: the popup editor of an object column, which our fields never have.
}

void TMyCustomDBGrid::CellClick(TMyColumn* column, Qt::MouseButton button, Qt::KeyboardModifiers shift) {
  if (OnCellClick) OnCellClick(column, button, shift);
}

void TMyCustomDBGrid::TitleClick(TMyColumn* column, Qt::MouseButton button, Qt::KeyboardModifiers shift) {
  if (OnTitleClick) OnTitleClick(column, button, shift);
}

void TMyCustomDBGrid::DrawDataCell(const QRect& rect, TField* field, TGridDrawState state) {
  if (OnDrawDataCell) OnDrawDataCell(this, rect, field, state);
}

void TMyCustomDBGrid::DrawColumnCell(const QRect& rect, int data_col, TMyColumn* column, TGridDrawState state) {
  if (OnDrawColumnCell) OnDrawColumnCell(this, rect, data_col, column, state);
}

bool TMyCustomDBGrid::HighlightCell(int, int data_row, const QString&, TGridDrawState state) {
  THighlightInput in;
  in.multi_select = db_options_ & dgMultiSelect;
  in.link_active = link_.Active();
  // The dataset is used only behind an active link. The row is turned into a record number: with
  // the window starting at record 20, data row 3 asks for the bookmark of record 23.
  if (in.multi_select && in.link_active)
    in.record_selected = bookmarks_.Contains(DataSet()->Bookmark_At(link_.First_Record() + data_row));
  in.cell_selected = state & gdSelected;
  in.always_show_selection = db_options_ & dgAlwaysShowSelection;
  // The focus inside the cell editor counts as the grid's own, so the highlight does not change
  // when editing starts.
  in.focused = hasFocus() || (InplaceEditor() && InplaceEditor()->hasFocus());
  in.update_locked = update_lock_ > 0;
  in.row_select = db_options_ & dgRowSelect;
  return DB_Highlight_Cell(in);
}

// ---- columns sized and moved ----

bool TMyCustomDBGrid::CanMoveColumn(int col) {
  const TMyColumn* column = col >= indicator_offset_ ? Column_Of(col) : nullptr;
  return column ? column->Moveable : true;
}

TSizingHit TMyCustomDBGrid::Sizing_Hit(int x, int y) const {
  TSizingHit hit = TMyCustomGrid::Sizing_Hit(x, y);
  // A column's Resizable is asked in the title row alone; a border hit there on a column that
  // forbids sizing is turned into no hit.
  if (hit.state == TGridSizing::Col && title_offset_ > 0 && y >= 0 && y < RowHeights(0)) {
    const TMyColumn* left = hit.index >= indicator_offset_ ? Column_Of(hit.index) : nullptr;
    if (left && !left->Resizable) hit = TSizingHit{};
  }
  return hit;
}

void TMyCustomDBGrid::ColWidthsChanged(int col) {
  // Takes the widths over only after the user dragged a border, not when the layout itself sets
  // them. The batch gathers the SetWidth calls into one layout. Default columns without an active
  // link do not keep the new widths.
  if (State() == TGridState::ColSizing && (link_.Active() || columns_.State() == TDBGridColumnsState::csCustomized)) {
    BeginLayout();
    for (int i = 0; i < columns_.Count() && i + indicator_offset_ < ColCount(); ++i)
      columns_.Items(i)->SetWidth(ColWidths(i + indicator_offset_));
    EndLayout();
  }
  TMyCustomGrid::ColWidthsChanged(col);
}

void TMyCustomDBGrid::ColumnMoved(int from, int to) {
  // The grid reports its own column numbers; the collection and the handler get data columns. With
  // the indicator shown, a move from 3 to 1 becomes 2 to 0.
  const int from_index = from - indicator_offset_;
  const int to_index = to - indicator_offset_;
  if (TMyColumn* column = columns_.Items(from_index)) column->SetIndex(to_index);
  if (OnColumnMoved) OnColumnMoved(this, from_index, to_index);
}

void TMyCustomDBGrid::TopLeftChanged() {
  TMyCustomGrid::TopLeftChanged();
  Invalidate_Title_Row();
}

// ---- the window ----

void TMyCustomDBGrid::resizeEvent(QResizeEvent* event) {
  TMyCustomGrid::resizeEvent(event);
  if (Loading() || Destroying()) return;
  // The column is fitted first, then the rows are counted for the new height, and the bar comes
  // last because its page is the number of visible rows.
  Apply_Auto_Resize();
  UpdateRowCount();
  UpdateScrollBar();
}

void TMyCustomDBGrid::changeEvent(QEvent* event) {
  TMyCustomGrid::changeEvent(event);
  if (event->type() == QEvent::FontChange && !Loading()) {
    // Row heights come from the font, so a full layout is needed. Calling the pair directly runs
    // it even under an update lock, where LayoutChanged would drop it.
    BeginLayout();
    EndLayout();
  }
}

void TMyCustomDBGrid::Leaving_Grid() {
  TDataSet* data_set = DataSet();
  if (!link_.Active() || !data_set) return;
  // A new record in which nothing was entered is thrown away if dgCancelOnExit is set. Otherwise
  // the pending text is written, and a refusal brings the focus back to the grid.
  if (data_set->State() == TDataSetState::dsInsert && !data_set->Modified() && !link_.Modified() &&
      (db_options_ & dgCancelOnExit)) {
    data_set->Cancel();
  } else if (!Write_Pending_Text()) {
    setFocus(Qt::OtherFocusReason);
  }
}

void TMyCustomDBGrid::focusOutEvent(QFocusEvent* event) {
  QWidget* now = QApplication::focusWidget();
  // Focus moving to a child such as the cell editor does not count as leaving. No focus widget at
  // all does, so the pending text is written then too.
  const bool still_ours = now && (now == this || isAncestorOf(now));
  if (!still_ours) Leaving_Grid();
  TMyCustomGrid::focusOutEvent(event);
}

}  // namespace zento
