#pragma once
// TMyCustomGrid: the system's own cell grid, the base of the string grid, the draw grid,
// the data grids and the calendar. Cells in rows and columns with fixed (title) rows at
// the top and fixed columns at the left, a current cell and a rectangular selection,
// scrolling by scroll bars, keys and wheel, sizing and moving of columns and rows by the
// mouse, an in-place editor, and the system's colour scheme: an empty colour for the area
// beyond the last cell (taken from the parent on request), own line colours for fixed and
// scrolling cells, raised cells, browse mode and cell-level events.
//
// A size, fixed count, width or current cell the grid cannot take is refused: the setter
// answers false, nothing changes, and Last_Error() holds the refusal's text ("Grid index
// out of range", "Grid too large for operation", ...).

#include <QAbstractScrollArea>
#include <QPointer>

#include <functional>

#include "components/cell_text_cache.h"
#include "components/color_logic.h"
#include "components/grid_report_logic.h"
#include "components/loading_state.h"
#include "components/my_custom_grid_logic.h"
#include "components/notify_event.h"

class QPainter;
class QTimer;

namespace zento {

class TMyInplaceEdit;

using TColRowClickEvent =
    std::function<void(QObject* Sender, int Col, int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Shift)>;
using TColRowDblClickEvent =
    std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int Col, int Row)>;
using TCellInOutEvent = std::function<void(QObject* Sender, int Col, int Row)>;
using TColWidthsChangedEvent = std::function<void(QObject* Sender, int aCol)>;
using TMovedColRowEvent = std::function<void(QObject* Sender, int OldCol, int OldRow, int NewCol, int NewRow)>;
using TIndexChangeEvent = std::function<void(QObject* Sender, int OldIndex, int NewIndex)>;
using TBeforeDrawTitleCellEvent =
    std::function<void(QObject* Sender, int aCol, int aRow, TColor& fColor, TColor& bColor)>;
using TBeforeDrawCellEvent =
    std::function<void(QObject* Sender, int aCol, int aRow, QPainter* aCanvas, QRect& Rect, int& NewCurCol)>;
using TAfterDrawCellEvent = std::function<void(QObject* Sender, int aCol, int aRow, QPainter* aCanvas, QRect Rect)>;

enum class TGridState { Normal, Selecting, RowSizing, ColSizing, RowMoving, ColMoving };

class TMyCustomGrid : public QAbstractScrollArea, public TLoadingState {
  Q_OBJECT
  friend class TMyInplaceEdit;

 public:
  explicit TMyCustomGrid(QWidget* parent = nullptr);
  ~TMyCustomGrid() override;

  const QString& Last_Error() const { return last_error_; }

  // Size.
  int ColCount() const { return cols_.Count(); }
  bool SetColCount(int count);
  int RowCount() const { return rows_.Count(); }
  bool SetRowCount(int count);
  int FixedCols() const { return cols_.Fixed(); }
  bool SetFixedCols(int count);
  int FixedRows() const { return rows_.Fixed(); }
  bool SetFixedRows(int count);
  int DefaultColWidth() const { return cols_.Default_Size(); }
  void SetDefaultColWidth(int width);
  int DefaultRowHeight() const { return rows_.Default_Size(); }
  void SetDefaultRowHeight(int height);
  int ColWidths(int col) const { return cols_.Size(col); }
  bool SetColWidths(int col, int width);
  int RowHeights(int row) const { return rows_.Size(row); }
  bool SetRowHeights(int row, int height);
  // Whether Tab stops in a column (every column at creation).
  bool TabStops(int col) const;
  bool SetTabStops(int col, bool on);
  int GridLineWidth() const { return line_width_; }
  void SetGridLineWidth(int width);
  TGridOptions Options() const { return options_; }
  void SetOptions(TGridOptions options);
  bool DefaultDrawing() const { return default_drawing_; }
  void SetDefaultDrawing(bool on) { default_drawing_ = on; Repaint_All(); }

  // The current cell, the view and the selection.
  int Col() const { return current_.X; }
  bool SetCol(int col);
  int Row() const { return current_.Y; }
  bool SetRow(int row);
  int LeftCol() const { return cols_.First(); }
  void SetLeftCol(int col);
  int TopRow() const { return rows_.First(); }
  void SetTopRow(int row);
  TGridRect Selection() const;
  int VisibleColCount() const;
  int VisibleRowCount() const;
  // Moves the current cell; refused ("Grid index out of range") outside the grid.
  bool Move_Current(int col, int row, bool move_anchor = true);

  // Geometry: client rectangles (empty when not visible) and the cell under a point
  // ((-1, -1) outside every cell).
  QRect CellRect(int col, int row) const;
  QRect BoxRect(int left, int top, int right, int bottom) const;
  TGridCoord MouseCoord(int x, int y) const;
  int GetRowsHeight(bool with_lines, int n) const;

  void MoveColumn(int from, int to);
  void MoveRow(int from, int to);
  void MoveGridRow(int from, int to) { MoveRow(from, to); }
  virtual void DeleteColumn(int col);
  virtual void DeleteRow(int row);

  void InvalidateCell(int col, int row);
  void InvalidateCol(int col);
  void InvalidateRow(int row);
  // The visible cells of a block.
  void Invalidate_Block(const TGridRect& block);

  bool EditorMode() const { return editor_mode_; }
  void SetEditorMode(bool on);
  TMyInplaceEdit* InplaceEditor() const { return editor_; }

  // Colours and looks.
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TColor FixedColor() const { return fixed_color_; }
  virtual void SetFixedColor(TColor color);
  TColor SelectedColor() const { return selected_color_; }
  void SetSelectedColor(TColor color);
  TColor SelectedFontColor() const { return selected_font_color_; }
  void SetSelectedFontColor(TColor color);
  bool Inplace_White() const { return inplace_white_; }
  void SetInplace_White(bool on);
  bool Browse() const { return browse_; }
  void SetBrowse(bool on) { browse_ = on; }
  bool ShowFocus() const { return show_focus_; }
  void SetShowFocus(bool on);
  TColor EmptyColor() const { return empty_color_; }
  void SetEmptyColor(TColor color);
  bool EmptyParentColor() const { return empty_parent_color_; }
  void SetEmptyParentColor(bool on);
  int EmptyOnlyParentColor() const { return empty_only_parent_color_; }
  void SetEmptyOnlyParentColor(int percent);
  TColor FixedOnColor() const { return fixed_on_color_; }
  void SetFixedOnColor(TColor color);
  TColor FixedOffColor() const { return fixed_off_color_; }
  void SetFixedOffColor(TColor color);
  TColor LineColor() const { return line_color_; }
  virtual void SetLineColor(TColor color);
  bool RaiseCells() const { return raise_cells_; }
  void SetRaiseCells(bool on);
  bool DontPaintFixed00() const { return dont_paint_fixed00_; }
  void SetDontPaintFixed00(bool on);
  bool ColLines_Full() const { return col_lines_full_; }
  virtual void SetColLines_Full(bool on);
  bool FixedColMoving() const { return fixed_col_moving_; }
  void SetFixedColMoving(bool on) { fixed_col_moving_ = on; }
  bool DrawActiveRowLine() const { return draw_active_row_line_; }
  void SetDrawActiveRowLine(bool on);
  TColor DrawActiveRowLineColor() const { return draw_active_row_line_color_; }
  void SetDrawActiveRowLineColor(TColor color);
  bool DrawActiveColLine() const { return draw_active_col_line_; }
  virtual void SetDrawActiveColLine(bool on);
  TColor DrawActiveColLineColor() const { return draw_active_col_line_color_; }
  virtual void SetDrawActiveColLineColor(TColor color);
  bool DrawActiveRowFixedCells() const { return draw_active_row_fixed_cells_; }
  void SetDrawActiveRowFixedCells(bool on);
  TGridState State() const { return state_; }

  // Print texts and which of them the user may change in the print settings.
  enum Print_Memo_Options {
    User_Title = 1 << 0,
    User_L_Header = 1 << 1,
    User_C_Header = 1 << 2,
    User_R_Header = 1 << 3,
    User_L_Footer = 1 << 4,
    User_C_Footer = 1 << 5,
    User_R_Footer = 1 << 6,
    User_Report_1 = 1 << 7,
  };
  using Allow_Print_Memos_Type = int;
  Allow_Print_Memos_Type Allow_Print_Memos = 0xFF;
  QString User_T_Str, User_LH_Str, User_CH_Str, User_RH_Str, User_LF_Str, User_CF_Str, User_RF_Str,
      User_Report_Str;

  // Printing and export: the string grid and the data grid make these; here they do nothing.
  virtual void ExportToPdf(bool Flag, TGridReport* ReportAfter, TGridReport* ReportBefore);
  virtual void PrintGrid(bool Flag1, bool Flag2, TGridReport* ReportAfter, TGridReport* ReportBefore);
  virtual void PrintSettings();
  virtual void PreparePrint();

  // Events.
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnAfterPrint;
  TNotifyEvent OnBeforePrint;
  TIndexChangeEvent OnColChange;
  TIndexChangeEvent OnRowChange;
  TMovedColRowEvent OnColRowChange;
  TColRowClickEvent OnColRowClick;
  TColRowDblClickEvent OnColRowDblClick;
  TCellInOutEvent OnMouseLeaveCell;
  TCellInOutEvent OnMouseEnterCell;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TColWidthsChangedEvent OnColWidthChanged;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  // Set Key to 0 to consume it.
  std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)> OnKeyDown;
  TBeforeDrawTitleCellEvent BeforeDrawTitleCellEvent;
  TBeforeDrawCellEvent BeforeDrawCellEvent;
  TAfterDrawCellEvent AfterDrawCellEvent;

  // Draws a cell's text with Qt's alignment and wrap flags in the painter's font and pen;
  // single-line texts are laid out once and kept for the next paints (cell painters of
  // windows use it too).
  void Draw_Cell_Text(QPainter& painter, const QRect& rect, int qt_flags, const QString& text) {
    text_cache_.Draw(painter, rect, qt_flags, text);
  }

  // The cell under the mouse, (-99, -99) before the first move.
  TGridCoord Mouse_Cell() const { return mouse_cell_; }

 protected:
  // Steps a derived grid gives its own answer to.
  virtual void DrawCell(int col, int row, QRect rect, TGridDrawState state, QPainter& painter);
  virtual bool SelectCell(int col, int row);
  virtual bool CanMoveColumn(int col);
  virtual bool CanEditShow() const;
  virtual bool CanEditAcceptKey(QChar key) const;
  // May put the data behind the cell into edit state (the data grids), hence not const.
  virtual bool CanEditModify() { return can_edit_modify_; }
  virtual QString GetEditText(int col, int row);
  virtual QString GetEditMask(int col, int row);
  virtual int GetEditLimit() { return 0; }
  virtual void SetEditText(int col, int row, const QString& text);
  // After ColCount or RowCount changed, with the counts before.
  virtual void SizeChanged(int old_col_count, int old_row_count);
  virtual void ColumnMoved(int from, int to);
  virtual void RowMoved(int from, int to);
  virtual void TopLeftChanged();
  virtual void ColWidthsChanged(int col);
  virtual void RowHeightsChanged();
  virtual void InvalidateCurrent(int old_col, int old_row, int new_col, int new_row);
  virtual void DoColRowClick(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers shift);
  virtual void DoColRowDblClick(Qt::MouseButton button, Qt::KeyboardModifiers shift, int col, int row);
  virtual void DoColChange(int old_col, int new_col);
  virtual void DoRowChange(int old_row, int new_row);
  virtual void DoColRowChange(int old_col, int old_row, int new_col, int new_row);
  virtual void DoBeforePrint(QObject* sender);
  virtual void DoAfterPrint(QObject* sender);
  // The string grid fires BeforeDrawCellEvent itself, paints the cell as it was and fills
  // all of it.
  virtual bool Fires_Own_Before_Draw() const { return false; }
  // The grid's key handling, also for the keys the editor hands over; true when used.
  virtual bool Grid_Key(QKeyEvent* event);
  // The editor the grid places over its current cell, made at its first showing.
  virtual TMyInplaceEdit* CreateEditor();
  // The sizing zone under a point of the viewport (a data grid refuses some borders).
  virtual TSizingHit Sizing_Hit(int x, int y) const;
  // The vertical scroll bar shows the top row. A grid whose rows follow something else
  // (the data grids follow their dataset) writes the bar itself and takes its moves.
  virtual void Update_Vertical_Bar();
  virtual void Vertical_Bar_Moved(int value);

  void Repaint_All();
  void Update_Scroll_Bars();
  void Show_Editor();
  // Hides the editor; the editor mode stays (a focus regained shows it again).
  void Hide_Editor();
  // Hides it and ends the editor mode.
  void End_Editor_Mode();
  void Update_Editor_Text();
  bool Editor_Writing() const { return editor_writing_; }
  QSize Client_Size() const;
  TAxisGeometry Col_Geometry() const;
  TAxisGeometry Row_Geometry() const;
  bool Fail(const char* error);
  QString& last_error_ref() { return last_error_; }

  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void Paint_Lines(QPainter& painter, int width, int height);
  void Paint_Area(QPainter& painter, const QRect& clip, int col_first, int col_end, int row_first, int row_end,
                  int x0, int y0, TColor background, TGridDrawState area_state);
  void Draw_Raised(QPainter& painter, QRect& rect, bool paint_allowed, bool fixed) const;
  void Scroll_Into_View(int col, int row);
  void Apply_Parent_Colors();
  void Recolor_Editor();
  void Browse_Move(bool columns, int step);
  void Begin_Double_Click(QMouseEvent* event);
  void End_Mouse_Mode();
  // While a selection or a move is dragged outside the window: one step towards the mouse.
  void Timed_Scroll();

  TGridAxis cols_;
  TGridAxis rows_;
  std::vector<bool> tab_stops_;  // empty until one column is not a stop
  int line_width_ = 1;
  TGridOptions options_ = Default_Grid_Options;
  bool default_drawing_ = true;
  TGridCoord current_;
  TGridCoord anchor_;
  bool can_edit_modify_ = false;
  QString last_error_;

  TColor color_ = clWhite;
  TColor fixed_color_ = Rgb_Color(163, 163, 163);
  TColor selected_color_ = Rgb_Color(200, 200, 191);
  TColor selected_font_color_ = clBlack;
  bool inplace_white_ = true;
  bool browse_ = false;
  bool show_focus_ = true;
  TColor empty_color_ = clWhite;
  bool empty_parent_color_ = false;
  int empty_only_parent_color_ = -1;
  TColor fixed_on_color_ = clBlack;
  TColor fixed_off_color_ = Rgb_Color(163, 163, 163);
  TColor line_color_ = Rgb_Color(128, 128, 128);
  bool raise_cells_ = false;
  bool dont_paint_fixed00_ = false;
  bool col_lines_full_ = false;
  bool fixed_col_moving_ = false;
  bool draw_active_row_line_ = false;
  TColor draw_active_row_line_color_ = clRed;
  bool draw_active_col_line_ = false;
  TColor draw_active_col_line_color_ = clRed;
  bool draw_active_row_fixed_cells_ = false;

  TMyInplaceEdit* editor_ = nullptr;
  TGridCoord editor_cell_{-1, -1};
  bool editor_mode_ = false;
  bool editor_writing_ = false;
  ulong click_time_ = 0;

  TGridState state_ = TGridState::Normal;
  TSizingHit sizing_;
  int move_index_ = -1;
  int move_target_ = -1;
  TGridCoord mouse_cell_{-99, -99};
  QPoint mouse_pos_{-99, -99};
  QTimer* scroll_timer_ = nullptr;
  TCellTextCache text_cache_;
};

}  // namespace zento
