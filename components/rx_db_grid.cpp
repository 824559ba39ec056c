/*
 * Extends the data grid with its own options, fixed columns, title height, editor rules and layout
 * storage. Most setters store a value and then repaint or recompute heights, and several call the
 * base grid by qualified name because this class gives the same property another meaning. Title
 * height depends on captions and column widths, so changes to options or widths lead back to
 * Apply_Title_Height. Opening the data tries the layout hook, while the storage link calls the
 * save and load handlers, which work on either the columns or the data set's fields.
 */
#include "components/rx_db_grid.h"

#include <QLabel>
#include <QPalette>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

#include "components/msg_box.h"
#include "components/my_db_grid_inplace_edit.h"

namespace zento {

namespace {

// The class name without its namespace, followed by the object's name.
QString Form_Section_Of(const QObject* form, const QObject* component) {
  // The meta-object's class name includes the namespace: for zento::TMainForm and a component
  // named Grid1 the result is "TMainFormGrid1".
  QString class_name = QString::fromLatin1(form->metaObject()->className());
  const int colons = class_name.lastIndexOf(QLatin1String("::"));
  if (colons >= 0) class_name = class_name.mid(colons + 2);
  return class_name + component->objectName();
}

}  // namespace

TRxDBGrid::TRxDBGrid(QWidget* parent)
    : TMyDBGrid(parent), storage_link_([this] { StorageSaveHandler(); }, [this] { StorageLoadHandler(); }) {
  // Only the base grid's drawing is switched off; default_drawing_ of this class stays true and
  // decides how data cells are painted.
  TMyCustomDBGrid::SetDefaultDrawing(false);
  state_panel_ = new QLabel(QStringLiteral("State info"), viewport());
  state_panel_->setObjectName(QStringLiteral("State_Panel"));
  state_panel_->setAlignment(Qt::AlignCenter);
  state_panel_->setFrameShape(QFrame::NoFrame);
  state_panel_->setAutoFillBackground(true);
  state_panel_->setBackgroundRole(QPalette::Window);  // not the viewport's Base
  QPalette palette = state_panel_->palette();
  palette.setColor(QPalette::Window, To_QColor(clYellow));
  state_panel_->setPalette(palette);
  state_panel_->setFocusPolicy(Qt::NoFocus);
  state_panel_->move(400, 200);
  state_panel_->setVisible(false);
  SetOptions(dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgConfirmDelete |
             dgCancelOnExit);
  // After the data grid's own reaction to the scroll bar (connected first).
  connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) { Scroll_Hint(action); });
  // The hint belongs to dragging, so its text is dropped as soon as the scroll box is let go.
  connect(verticalScrollBar(), &QAbstractSlider::sliderReleased, this, [this] {
    hint_text_.clear();
    QToolTip::hideText();
  });
}

// The link's callbacks use this grid, so the storage is detached while all members still exist.
TRxDBGrid::~TRxDBGrid() { storage_link_.SetStorage(nullptr); }

// ---- options and properties ----

TDBGridOptions TRxDBGrid::Options() const {
  return TMyCustomDBGrid::Options() | (multi_select_ ? TDBGridOptions(dgMultiSelect) : TDBGridOptions(0));
}

void TRxDBGrid::SetOptions(TDBGridOptions options) {
  // Multi-select lives in this class and is kept from the base grid, and Options() adds it back. A
  // caller that passes options without dgMultiSelect therefore also clears the selection.
  SetMultiSelect(options & dgMultiSelect);
  const TDBGridOptions data_options = options & ~TDBGridOptions(dgMultiSelect | dgAlwaysShowEditor);
  TMyCustomDBGrid::SetOptions(data_options);
  // The base has just set the grid's lines from the data options, so the vertical lines of the
  // fixed cells are removed afterwards.
  if (!(data_options & dgColLines)) TMyCustomGrid::SetOptions(TMyCustomGrid::Options() & ~goFixedVertLine);
  Apply_Title_Height();
}

void TRxDBGrid::SetShowState(bool on) {
  show_state_ = on;
  state_panel_->setVisible(on);
  Repaint_All();
}

void TRxDBGrid::SetShowGlyphs(bool on) {
  if (show_glyphs_ == on) return;
  show_glyphs_ = on;
  Repaint_All();
}

void TRxDBGrid::SetDefaultDrawing(bool on) {
  default_drawing_ = on;
  Repaint_All();
}

void TRxDBGrid::SetMultiSelect(bool on) {
  if (multi_select_ == on) return;
  multi_select_ = on;
  // Selected records must not survive the switch, or they would reappear when multi-select is
  // turned on again.
  if (!on) SelectedRows().Clear();
  Shift_Selection().End();
  Repaint_All();
}

void TRxDBGrid::SetTitleButtons(bool on) {
  title_buttons_ = on;
  Repaint_All();
  // Passing the current options through again makes the base grid reapply them and recomputes the
  // title height.
  SetOptions(Options());
}

void TRxDBGrid::SetTitleLayout(TTextLayout layout) {
  if (title_layout_ == layout) return;
  title_layout_ = layout;
  Invalidate_Title_Row();
}

void TRxDBGrid::SetRowsHeight2(int height) {
  if (rows_height2_ == height) return;
  rows_height2_ = height;
  SetDefaultRowHeight(height);
  // The title row gets its own height after the default has been set, since the default is meant
  // for data rows.
  if (TMyCustomDBGrid::Options() & dgTitles) SetRowHeights(0, TitleTextHeight() + 2);
  if (!Loading()) UpdateRowCount();
}

void TRxDBGrid::SetActiveFixedRowColor(ActiveFixedRowColorType type) {
  active_fixed_row_color_ = type;
  // Only the fixed cells of the active row take this colour, so the rest of the grid needs no
  // repaint.
  for (int col = 0; col < TMyCustomGrid::FixedCols(); ++col) InvalidateCell(col, Row());
}

void TRxDBGrid::SetActiveFixedColColor(ActiveFixedRowColorType type) {
  active_fixed_col_color_ = type;
  for (int row = 0; row < Title_Offset(); ++row) InvalidateCell(Col(), row);
}

// ---- row heights and fixed columns ----

int TRxDBGrid::TitleTextHeight() const {
  // Widths go along with captions and fonts, which is why a resized column can change the title
  // height.
  std::vector<std::pair<QString, QFont>> captions;
  std::vector<int> widths;
  for (int i = 0; i < Columns().Count(); ++i) {
    const TMyColumn* column = Columns().Items(i);
    captions.emplace_back(column->Title().Caption(), column->Title().Font());
    widths.push_back(column->Width());
  }
  return Title_Text_Height(captions, widths);
}

void TRxDBGrid::Apply_Title_Height() {
  if (!(TMyCustomDBGrid::Options() & dgTitles) || RowCount() == 0) return;
  const int height = TitleTextHeight() + 2;
  if (RowHeights(0) == height) return;
  SetRowHeights(0, height);
  // During loading or a running layout the row count is left alone; outside them a taller title
  // leaves less room for records.
  if (!Loading() && !In_Layout()) UpdateRowCount();  // the visible rows follow the title's height
}

void TRxDBGrid::Set_Row_Heights() {
  SetDefaultRowHeight(rows_height2_);
  if (Title_Offset() > 0) SetRowHeights(0, TitleTextHeight() + 2);
}

int TRxDBGrid::GetRowsHeight(bool with_lines, int n) {
  TDataSet* data_set = DataSet();
  if (!data_set || !data_set->Active()) return TMyCustomGrid::GetRowsHeight(with_lines, n);
  if (n == 0) n = data_set->RecordCount();
  return RowHeights(0) + n * DefaultRowHeight() + (with_lines ? n * GridLineWidth() : 0);
}

int TRxDBGrid::FixedCols() const {
  // The base counts the indicator among its fixed columns, so it is subtracted. Without active
  // data the remembered request is returned instead.
  return Columns_Link_Active() ? TMyCustomGrid::FixedCols() - Indicator_Offset() : fixed_cols_;
}

void TRxDBGrid::SetFixedCols(int count) {
  const int fixed = Fixed_Grid_Cols(count, Indicator_Offset(), ColCount(), Columns_Link_Active(), Loading());
  // A negative result means the count can't be applied now. It is still remembered below, so
  // Apply_Fixed_Cols can try again once the columns are set up.
  if (fixed >= 0) {
    TMyCustomGrid::SetFixedCols(fixed);
    for (int col = 0; col < fixed; ++col) SetTabStops(col, false);
  }
  fixed_cols_ = std::max(count, 0);
}

int TRxDBGrid::Frozen_Data_Cols() const {
  // Runs the same test as SetFixedCols, so a remembered count that can't be applied freezes
  // nothing.
  return Fixed_Grid_Cols(fixed_cols_, Indicator_Offset(), ColCount(), Columns_Link_Active(), Loading()) >= 0
             ? fixed_cols_
             : 0;
}

void TRxDBGrid::Apply_Fixed_Cols() {
  SetFixedCols(fixed_cols_);
  const int first = FirstDataColumn();
  // The current cell may not stay in a fixed column or beyond the last one after the columns have
  // changed.
  if (Col() < first) Move_Current(first, Row());
  else if (Col() > ColCount() - 1) Move_Current(ColCount() - 1, Row());
}

int TRxDBGrid::FirstDataColumn() const {
  const int fixed = TMyCustomGrid::FixedCols();
  for (int col = fixed; col < ColCount(); ++col)
    if (ColWidths(col) > 0) return col;
  // With no visible column the first one after the fixed columns is used, capped at the last: two
  // fixed columns out of two give 1.
  return std::min(fixed, ColCount() - 1);
}

void TRxDBGrid::SetColumnAttributes() {
  TMyCustomDBGrid::SetColumnAttributes();
  Apply_Fixed_Cols();
}

void TRxDBGrid::ColWidthsChanged(int col) {
  // The state is read before the base handler runs, so that it tells what caused this change.
  const bool by_user = State() == TGridState::ColSizing;
  TMyCustomDBGrid::ColWidthsChanged(col);
  if (!by_user) return;  // the layout sets the widths and the title's height itself
  Apply_Title_Height();
  Apply_Fixed_Cols();
  // A negative col names no single column, so the event reports the current one.
  if (OnColWidthsChanged) OnColWidthsChanged(this, col < 0 ? Col() : col);
}

// ---- the data ----

void TRxDBGrid::LinkActive(bool active) {
  TMyCustomDBGrid::LinkActive(active);
  if (!active) return;
  try {
    LoadLayoutOnce();
  } catch (...) {
    // A layout that fails to load leaves the design layout.
  }
}

void TRxDBGrid::LoadLayoutOnce() {
  if (layout_loaded_) return;
  // The flag is set only when the hook reports success. A missing hook, a false result or an
  // exception leaves it unset, and the next opening of the data tries again.
  if (Grid_LoadLayout_Proc && Grid_LoadLayout_Proc(this)) layout_loaded_ = true;
}

void TRxDBGrid::ShowGridSetup() {
  if (Grid_Setup_Proc) Grid_Setup_Proc(this);
}

bool TRxDBGrid::CurrentRowSelected() { return SelectedRows().CurrentRowSelected(); }

bool TRxDBGrid::Row_Selected(int data_row) {
  TDataSet* data_set = DataSet();
  if (!multi_select_ || !Columns_Link_Active() || !data_set || SelectedRows().Count() == 0) return false;
  // Painted rows count from the first record in view: with first record 40, data row 3 is record
  // 43. The empty-selection test above spares a bookmark lookup for each painted row.
  return SelectedRows().Contains(data_set->Bookmark_At(DataLink().First_Record() + data_row));
}

void TRxDBGrid::ClearRowSelection() {
  if (!multi_select_) return;
  if (ClearSelection) SelectedRows().Clear();
  Shift_Selection().End();
}

int TRxDBGrid::FieldGlyphIndex(const TField* field) const {
  return Field_Glyph_Index(field, show_glyphs_, ReadOnly());
}

TStatePanelText TRxDBGrid::StateText() {
  TDataSet* data_set = DataSet();
  const bool open = data_set && data_set->Active();
  // A missing or closed data set is reported as inactive and not modifiable, without being asked
  // for its state.
  return State_Panel_Text(open, open ? data_set->State() : TDataSetState::dsInactive, open && data_set->CanModify());
}

// ---- the editor ----

TMyInplaceEdit* TRxDBGrid::CreateEditor() {
  TMyInplaceEdit* editor = TMyCustomDBGrid::CreateEditor();
  // textChanged also fires when code sets the text, so OnEditChange is not limited to typing.
  connect(editor, &QLineEdit::textChanged, this, [this] { Fire(OnEditChange, this); });
  return editor;
}

bool TRxDBGrid::CanEditShow() const {
  if (!TMyCustomDBGrid::CanEditShow()) return false;
  TField* field = Columns_Link_Active() ? SelectedField() : nullptr;
  if (!field) return true;
  // A cell drawn as a glyph has no text to edit. OnShowEditor is asked last and can only refuse,
  // since every earlier refusal has already returned.
  if (FieldGlyphIndex(field) >= 0) return false;
  bool allow = true;
  if (OnShowEditor) OnShowEditor(const_cast<TRxDBGrid*>(this), field, allow);
  return allow;
}

void TRxDBGrid::Leaving_Grid() {
  TMyCustomDBGrid::Leaving_Grid();
  QWidget* editor = InplaceEditor();
  // Focus that moves into the in-place editor has not left the grid, so the editor stays open in
  // that case.
  if (!hasFocus() && !(editor && editor->hasFocus())) Hide_Editor();
}

// ---- scrolling ----

void TRxDBGrid::Update_Vertical_Bar() {
  if (!HasVBar) {
    // An empty range leaves the bar nothing to scroll, and the base class is skipped because it
    // would set a range again.
    verticalScrollBar()->setRange(0, 0);
    return;
  }
  TMyCustomDBGrid::Update_Vertical_Bar();
}

void TRxDBGrid::TopLeftChanged() {
  if ((TMyCustomDBGrid::Options() & dgRowSelect) && default_drawing_) InvalidateRow(Row());
  TMyCustomDBGrid::TopLeftChanged();
  // After scrolling another column may lie under the mouse, so a title button being pressed is
  // given up.
  StopTracking();
  Fire(OnTopLeftChanged, this);
}

void TRxDBGrid::DoColChange(int old_col, int new_col) {
  TMyDBGrid::DoColChange(old_col, new_col);
  // With afrClr_fixed the active column's title looks like the others, so moving between columns
  // needs no title repaint.
  if (active_fixed_col_color_ == afrClr_fixed) return;
  for (int row = 0; row < Title_Offset(); ++row) {
    InvalidateCell(old_col, row);
    InvalidateCell(new_col, row);
  }
}

void TRxDBGrid::resizeEvent(QResizeEvent* event) {
  TMyDBGrid::resizeEvent(event);
  Place_State_Panel();
}

// ---- saved layouts ----

QString TRxDBGrid::Default_Section() const { return Form_Section_Of(window(), this); }

QString TRxDBGrid::Storage_Section(TFormStorage& storage) const {
  // Customised columns are stored per grid. Otherwise the section is named after the data set, so
  // grids of one window that show the same data set share it. That second form needs a prefix and
  // a data set, and the name is empty without them.
  if (Columns().State() == TDBGridColumnsState::csCustomized) return storage.IniSection + Default_Section();
  const TDataSet* data_set = DataSet();
  if (!storage.IniSection.isEmpty() && data_set) return storage.IniSection + Form_Section_Of(window(), data_set);
  return QString();
}

void TRxDBGrid::StorageSaveHandler() {
  TFormStorage* storage = IniStorage();
  // The object name is part of the section and key names, so an unnamed grid stores nothing.
  if (objectName().isEmpty() || !storage || !storage->Active()) return;
  TDataSet* data_set = DataSet();
  if (!AllowLayOutChange || !data_set) return;
  const QString section = Storage_Section(*storage);
  if (Columns().State() == TDBGridColumnsState::csCustomized) SaveIniLayout(*storage, section);
  else Save_Fields_Layout(*storage, *data_set, section);
}

void TRxDBGrid::StorageLoadHandler() {
  TFormStorage* storage = IniStorage();
  if (objectName().isEmpty() || !storage || !storage->Active()) return;
  const QString section = Storage_Section(*storage);
  // The restore is bracketed as one layout change, because it may alter the width, visibility and
  // position of many columns.
  BeginLayout();
  if (Columns().State() == TDBGridColumnsState::csCustomized) RestoreIniLayout(*storage, section);
  else if (TDataSet* data_set = DataSet()) Restore_Fields_Layout(*storage, *data_set, section);
  EndLayout();
}

void TRxDBGrid::SaveIniLayout(TFormStorage& storage, const QString& section) {
  // Clearing the section first removes entries of columns that no longer exist.
  storage.EraseSection(section);
  for (int i = 0; i < Columns().Count(); ++i) {
    const TMyColumn* column = Columns().Items(i);
    // A hidden column is stored with width -1, which the restore reads as "hide".
    storage.WriteString(section, Ini_Layout_Key(objectName(), column->FieldName()),
                        Ini_Layout_Value(column->Index(), column->Showing() ? column->Width() : -1));
  }
}

void TRxDBGrid::RestoreIniLayout(TFormStorage& storage, const QString& section) {
  std::vector<TMyColumn*> columns;
  std::vector<int> wanted;
  for (int i = 0; i < Columns().Count(); ++i) {
    TMyColumn* column = Columns().Items(i);
    // The present index and width are the defaults, so a column without a stored entry keeps both.
    int index = column->Index();
    int width = column->Width();
    const QString key = Ini_Layout_Key(objectName(), column->FieldName());
    if (storage.ValueExists(section, key)) {
      Read_Ini_Layout_Value(storage.ReadString(section, key), index, width);
      column->SetVisible(width != -1);
      // A width of -1 only hides the column; its previous width stays for when it is shown again.
      if (width != -1) column->SetWidth(width);
    }
    columns.push_back(column);
    wanted.push_back(index);
  }
  // Columns are moved only after the loop, since moving one earlier would shift the positions that
  // Items(i) still has to visit.
  Apply_Ini_Layout_Order(columns, wanted);
}

}  // namespace zento
