#pragma once
// TMyCustomDBGrid: the system's data-aware grid. It shows a window of records of a
// dataset, one record per row, in its columns (my_column_logic.h), under an optional
// title row and beside an optional indicator column; the user moves through the dataset,
// selects several records, edits cells in place and switches boolean fields with a
// click or the space bar. The grid's rows are the records its data link holds (the
// visible ones); the vertical scroll bar follows the dataset, not the rows.
//
// Files: the grid itself here and in my_custom_db_grid.cpp (layout, following the
// dataset, editing), _paint.cpp (the cells), _input.cpp (keys and mouse); what it
// decides without widgets is in my_db_grid_logic.h and my_bookmark_list_logic.h.
//
// Firebird has no object, array, reference or nested dataset fields, so the object view
// of such datasets (child grids, expandable columns and their buttons, title rows by
// depth) is not built: every column has depth 0 and one title row. The input-method and
// Korean-language rules are left to Qt's input methods, which compose text themselves.

#include <QFont>

#include <functional>
#include <memory>

#include "components/cell_text_cache.h"
#include "components/db_cell_painting_logic.h"
#include "components/my_bookmark_list_logic.h"
#include "components/my_column_logic.h"
#include "components/my_custom_grid.h"
#include "components/my_db_grid_logic.h"
#include "components/my_grid_data_link_logic.h"

namespace zento {

class TMyDBGridInplaceEdit;

using TMyDBGridClickEvent =
    std::function<void(TMyColumn* Column, Qt::MouseButton Button, Qt::KeyboardModifiers Shift)>;
using TDrawDataCellEvent =
    std::function<void(QObject* Sender, const QRect& Rect, TField* Field, TGridDrawState State)>;
using TMyDrawColumnCellEvent = std::function<void(QObject* Sender, const QRect& Rect, int DataCol, TMyColumn* Column,
                                                  TGridDrawState State)>;
using TMovedEvent = std::function<void(QObject* Sender, int FromIndex, int ToIndex)>;

class TMyCustomDBGrid : public TMyCustomGrid, public TMyGridDataLinkTarget, public TMyColumnsGrid {
  Q_OBJECT
  friend class TMyDBGridInplaceEdit;

 public:
  explicit TMyCustomDBGrid(QWidget* parent = nullptr);
  ~TMyCustomDBGrid() override;

  // The source of the records: a new one empties the selection.
  TDataSource* DataSource() const { return link_.DataSource(); }
  void SetDataSource(TDataSource* source);
  TDataSet* DataSet() const { return link_.DataSet(); }
  TMyGridDataLink& DataLink() { return link_; }

  TMyDBGridColumns& Columns() { return columns_; }
  const TMyDBGridColumns& Columns() const { return columns_; }
  void SetColumns(const TMyDBGridColumns& columns) { columns_.Assign(columns); }
  // The data grid's options (the grid base's own are TMyCustomGrid::Options()).
  TDBGridOptions Options() const { return db_options_; }
  virtual void SetOptions(TDBGridOptions options);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only);
  QFont TitleFont() const { return title_font_; }
  void SetTitleFont(const QFont& font);
  TColor TitleFontColor() const { return title_font_color_; }
  void SetTitleFontColor(TColor color);
  // Paint the data cells' content with the default painter (the grid base's own default
  // drawing is off).
  bool DefaultDrawing() const { return db_default_drawing_; }
  void SetDefaultDrawing(bool on);
  void SetFixedColor(TColor color) override;
  void SetDrawActiveColLine(bool on) override;
  void SetDrawActiveColLineColor(TColor color) override;

  // The current data column and its field (none without a column).
  int SelectedIndex() const { return Col() - indicator_offset_; }
  void SetSelectedIndex(int index);
  TField* SelectedField() const;
  void SetSelectedField(TField* field);
  // The field map: the field of each data column while the link is active.
  int FieldCount() const { return link_.FieldCount(); }
  TField* Fields(int index) const { return link_.Fields(index); }
  TMyBookmarkList& SelectedRows() { return bookmarks_; }
  int Title_Offset() const { return title_offset_; }
  int Indicator_Offset() const { return indicator_offset_; }
  // The grid row of the active record's indicator.
  int Selected_Row() const { return selected_row_; }

  // A batch of column changes: the layout runs once, at the EndLayout that closes it.
  void BeginLayout();
  void EndLayout();
  // Asks for the layout to run later, from the event loop (once, however often asked).
  void DeferLayout();
  bool In_Layout() const { return layout_lock_ > 0; }
  // The update lock: no highlight flicker and no layout while moving.
  void BeginUpdate() { ++update_lock_; }
  void EndUpdate() {
    if (update_lock_ > 0) --update_lock_;
  }
  int Update_Lock() const { return update_lock_; }
  // Runs the layout now unless a layout batch or the update lock holds it.
  virtual void LayoutChanged() override;

  // A data column whose field is boolean (the indicator column never is).
  bool IsBooleanColumn(int grid_col) const;
  // Writes the editor's text, then moves to a grid column (by direction +1 or -1 passing
  // hidden columns), firing OnColExit and OnColEnter.
  void MoveCol(int grid_col, int direction);
  // The default painter of a data cell's content.
  void DefaultDrawColumnCell(const QRect& rect, int data_col, TMyColumn* column, TGridDrawState state);
  // The painter and the state prepared for the cell being painted (no painter outside
  // painting).
  TCellCanvas& Canvas() { return canvas_; }

  int AutoResizeCol() const { return auto_resize_col_; }
  void SetAutoResizeCol(int data_col);
  bool ColMoving() const { return col_moving_; }
  void SetColMoving(bool on);

  TMyDBGridInplaceEdit* DB_Editor() const;

  bool AllowKeys = true;
  bool AllowMouseBoolChange = true;
  bool AllowBoolChange1Click = false;
  bool Boolean_Framed = true;
  bool_check_type Boolean_Check = only_true;
  bool null_show = false;
  bool PrintDots = true;

  TNotifyEvent OnColEnter;
  TNotifyEvent OnColExit;
  TDrawDataCellEvent OnDrawDataCell;
  TMyDrawColumnCellEvent OnDrawColumnCell;
  TNotifyEvent OnEditButtonClick;
  TMovedEvent OnColumnMoved;
  TMyDBGridClickEvent OnCellClick;
  TMyDBGridClickEvent OnTitleClick;

  // TMyColumnsGrid.
  TDataSet* Columns_Data_Set() const override { return DataSet(); }
  bool Columns_Link_Active() const override { return link_.Active(); }
  bool Columns_Loading() const override { return Loading(); }
  TColor Columns_Grid_Color() const override { return Color(); }
  TColor Columns_Fixed_Color() const override { return FixedColor(); }
  QFont Columns_Grid_Font() const override { return font(); }
  QFont Columns_Title_Font() const override { return title_font_; }
  TColor Columns_Grid_Font_Color() const override;
  TColor Columns_Title_Font_Color() const override { return title_font_color_; }
  bool Columns_Grid_Read_Only() const override { return read_only_; }
  int Columns_Default_Col_Width() const override { return DefaultColWidth(); }
  bool Columns_Show_Titles() const override { return db_options_ & dgTitles; }
  bool Columns_Layout_From_Data_Set() const override { return link_.In_Layout_From_DataSet(); }
  bool Columns_Field_Updates() const override { return update_fields_; }
  void Columns_Begin_Layout() override { BeginLayout(); }
  void Columns_End_Layout() override { EndLayout(); }
  bool Columns_In_Layout() const override { return In_Layout(); }
  void Column_Changed(int data_column) override;
  void Columns_Changed() override { LayoutChanged(); }

 protected:
  // The data link's notices.
  void LinkActive(bool active) override;
  void DataChanged() override;
  void Scroll(int distance) override;
  void RecordChanged(TField* field) override;
  void EditingChanged() override;
  bool FocusControl(TField* field) override;
  bool UpdateData() override;

  // Steps a form grid gives its own answer to.
  virtual void DefineFieldMap();
  virtual bool HighlightCell(int data_col, int data_row, const QString& text, TGridDrawState state);
  virtual void SetColumnAttributes();
  virtual void CellClick(TMyColumn* column, Qt::MouseButton button, Qt::KeyboardModifiers shift);
  virtual void TitleClick(TMyColumn* column, Qt::MouseButton button, Qt::KeyboardModifiers shift);
  virtual void ColEnter();
  virtual void ColExit();
  virtual void DrawDataCell(const QRect& rect, TField* field, TGridDrawState state);
  virtual void DrawColumnCell(const QRect& rect, int data_col, TMyColumn* column, TGridDrawState state);
  virtual void DrawTitleCell(int grid_col, int grid_row, QRect rect, TGridDrawState state);
  virtual void EditButtonClick();
  // Frozen data columns right of the indicator (none in the data grid).
  virtual int Frozen_Data_Cols() const { return 0; }
  // The default row height and the title row's, at every layout.
  virtual void Set_Row_Heights();
  // The records follow the scroll box while it is dragged (else when it is let go).
  virtual bool Thumb_Tracks() const { return false; }
  // The focus left the grid and its editor: an untouched new record goes (dgCancelOnExit),
  // otherwise the editor's text is written.
  virtual void Leaving_Grid();
  // The data grid's keys after OnKeyDown; true when used.
  virtual bool Data_Key_Down(int key, Qt::KeyboardModifiers shift, const QString& text);
  // A typed character (after the keys); true when used.
  virtual bool Data_Key_Press(QChar ch);
  // A character typed into the in-place editor, before the editor takes it: false
  // consumes it, a changed ch is typed instead.
  virtual bool Editor_Char(QChar&) { return true; }
  void Loaded() override;

  // The grid base's steps.
  void DrawCell(int col, int row, QRect rect, TGridDrawState state, QPainter& painter) override;
  bool CanMoveColumn(int col) override;
  TSizingHit Sizing_Hit(int x, int y) const override;
  TMyInplaceEdit* CreateEditor() override;
  bool CanEditShow() const override;
  bool CanEditModify() override;
  bool CanEditAcceptKey(QChar key) const override;
  QString GetEditText(int col, int row) override;
  QString GetEditMask(int col, int row) override;
  int GetEditLimit() override;
  void SetEditText(int col, int row, const QString& text) override;
  void ColumnMoved(int from, int to) override;
  void ColWidthsChanged(int col) override;
  void TopLeftChanged() override;
  void Update_Vertical_Bar() override;
  void Vertical_Bar_Moved(int value) override;
  bool Grid_Key(QKeyEvent* event) override;

  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

  // Following the dataset.
  void UpdateRowCount();
  void UpdateActive();
  void UpdateScrollBar();
  void Internal_Layout();
  // Moves one record back / on, extending the Shift selection when asked.
  void PriorRow(bool extend, Qt::KeyboardModifiers shift);
  void NextRow(bool extend, Qt::KeyboardModifiers shift);
  // Moves the dataset by records and shows the dataset's error when the move could not
  // leave an edited record.
  int Move_Records(int distance);
  void Clear_Selection();
  // Asks whether to delete (the confirmation box with dgConfirmDelete); true to go on.
  virtual bool Delete_Prompt();
  // Deletes the selected records, or the current one when none is selected.
  void Delete_Records();
  // Writes the editor's pending text into its field; false (the error shown) when the
  // field refused it.
  bool Write_Pending_Text();
  // Shows the dataset's last error in an error box.
  void Show_Data_Error();
  // The boolean switch of a key press or a click.
  void Switch_Bool_By_Key();
  void Switch_Bool_By_Mouse(bool was_current, bool fixed_col);
  // Steps through the tab-stop columns (back: Shift+Tab), wrapping to the next or the
  // previous record.
  void Tab_Step(bool back);
  void Selection_Step(int direction, bool extend, Qt::KeyboardModifiers shift);
  // Shows the editor (hides it in a boolean column), as entering a cell does.
  void Show_Or_Hide_Editor();
  bool Link_Editing() const;
  TMyColumn* Column_Of(int grid_col) const { return columns_.Items(grid_col - indicator_offset_); }
  // The first grid column after the frozen ones.
  int First_Data_Grid_Col() const;
  void Invalidate_Title_Row();
  TShiftSelection& Shift_Selection() { return shift_selection_; }
  // A press gives the grid the focus first; false when neither it nor its editor got it.
  bool Take_Focus();

 private:
  void Apply_Auto_Resize();
  void Paint_Indicator(int row, QRect rect, int frame_offset);
  // rect: the cell as the text goes in it; full: the whole cell (for the active lines).
  void Paint_Data_Cell(int col, int row, QRect rect, QRect full, TGridDrawState state, TMyColumn* column);
  void Paint_Active_Lines(int col, int row, const QRect& rect, TGridDrawState state, bool& line_drawn);
  void Vertical_Bar_Action(int action);
  void Invalidate_Field_Columns(TField* field);

  TMyGridDataLink link_;
  TMyDBGridColumns columns_;
  TMyBookmarkList bookmarks_;
  TShiftSelection shift_selection_;
  QFont title_font_;
  TColor title_font_color_ = clYellow;
  bool read_only_ = false;
  TDBGridOptions db_options_ = Default_DB_Grid_Options;
  int title_offset_ = 1;
  int indicator_offset_ = 1;
  int update_lock_ = 0;
  int layout_lock_ = 0;
  bool in_col_exit_ = false;
  bool db_default_drawing_ = true;
  int selected_row_ = -1;
  QString edit_text_;
  int auto_resize_col_ = -1;
  int auto_first_width_ = -1;
  bool col_moving_ = false;
  bool update_fields_ = true;
  bool acquire_focus_ = true;
  bool layout_queued_ = false;
  bool in_layout_ = false;
  TCellCanvas canvas_;
  // The laid-out texts of the cells.
  class TGridCellTexts : public TCellTexts {
   public:
    void Draw(QPainter& painter, const QRect& rect, int qt_flags, const QString& text) override {
      cache.Draw(painter, rect, qt_flags, text);
    }
    qreal Width(const QFont& font, const QString& text) override { return cache.Width(font, text); }
    TCellTextCache cache;
  } cell_texts_;
  bool press_sizing_ = false;
};

}  // namespace zento
