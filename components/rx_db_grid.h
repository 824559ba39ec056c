#pragma once
// TRxDBGrid: the data grid the windows place on their forms. On top of TMyDBGrid it
// colours the active row by the dataset's state (browse, edit, insert) and the fixed
// cells of the active row and column, names the state in a small panel in the
// bottom-right corner, turns title cells into buttons with sort markers (the top-left
// cell opens the grid setup window), draws type glyphs for binary fields, selects
// several records with Shift and Ctrl and marks them in the indicator column, has its own
// rules for Enter, Escape, the arrows and Ctrl+Delete, shows the record number while the
// scroll box is dragged, and keeps its layout: loaded once through the layout hook when
// the data opens, and column order and widths in a form storage.
//
//   TRxDBGrid grid(form);
//   grid.SetDataSource(&source);
//   grid.SetTitleButtons(true);
//   grid.OnTitleBtnClick = [](QObject*, int col, TField* field, Qt::KeyboardModifiers) { ... };
//   grid.Finish_Loading();
//
// Files: the grid here and in rx_db_grid.cpp (options, layout, editor, hooks, storage),
// _paint.cpp (cells, titles, marks, state panel), _input.cpp (keys, title buttons,
// selection, hint, wheel), _print.cpp (the print and export entry points and what the
// printout reads); its rules without widgets are in rx_db_grid_logic.h; the
// process-wide hooks in rx_db_grid_hooks.h.

#include <QPointer>

#include <functional>
#include <memory>

#include "components/db_grid_print_source_logic.h"
#include "components/form_storage_logic.h"
#include "components/grid_footer_logic.h"
#include "components/grid_print_entries_logic.h"
#include "components/my_db_grid.h"
#include "components/rx_db_grid_hooks.h"
#include "components/rx_db_grid_logic.h"

class QLabel;

namespace zento {

using TGetCellParamsEvent = std::function<void(QObject* Sender, TField* Field, QFont& Font, TColor& FontColor,
                                               TColor& Background, bool Highlight, bool HighActiveRow)>;
// The older form: Background is the font colour when the cell is marked.
using TGetCellPropsEvent = std::function<void(QObject* Sender, TField* Field, QFont& Font, TColor& Background)>;
using TGetBtnParamsEvent = std::function<void(QObject* Sender, TField* Field, QFont& Font, TColor& FontColor,
                                              TColor& Background, TSortMarker& SortMarker, bool IsDown)>;
using TCheckTitleBtnEvent = std::function<void(QObject* Sender, int ACol, TField* Field, bool& Enabled)>;
using TTitleClickEvent = std::function<void(QObject* Sender, int ACol, TField* Field, Qt::KeyboardModifiers Shift)>;
using TBeforeDrawTitleEvent =
    std::function<void(QObject* Sender, TField* Field, int DataCol, QFont& Font, TColor& FontColor, TColor& Background)>;
using TAfterDrawTitleEvent = std::function<void(QObject* Sender, TField* Field, const QRect& Rect)>;
using TDBEditShowEvent = std::function<void(QObject* Sender, TField* Field, bool& AllowEdit)>;
// Set Key to 0 to consume it.
using TKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;
using TGridMouseEvent = std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                                           int X, int Y)>;
using TMouseWheelUpDownEvent =
    std::function<void(QObject* Sender, Qt::KeyboardModifiers Shift, QPoint MousePos, bool& Handled)>;

class TRxDBGrid : public TMyDBGrid, public TDBGridPrintSource, private TGridPrintFrame {
  Q_OBJECT

 public:
  explicit TRxDBGrid(QWidget* parent = nullptr);
  ~TRxDBGrid() override;

  // The data grid gets the options without dgMultiSelect and dgAlwaysShowEditor;
  // dgMultiSelect is MultiSelect.
  TDBGridOptions Options() const;
  void SetOptions(TDBGridOptions options) override;

  bool ShowState() const { return show_state_; }
  void SetShowState(bool on);
  bool ShowGlyphs() const { return show_glyphs_; }
  void SetShowGlyphs(bool on);
  // Paint the data cells with the data grid's default painter (the data grid's own
  // default drawing is off).
  bool DefaultDrawing() const { return default_drawing_; }
  void SetDefaultDrawing(bool on);
  // Several records can be selected; switching it off empties the selection.
  bool MultiSelect() const { return multi_select_; }
  void SetMultiSelect(bool on);
  // A plain click or a move empties the selection.
  bool ClearSelection = true;
  bool TitleButtons() const { return title_buttons_; }
  void SetTitleButtons(bool on);
  // Data columns frozen right of the indicator.
  int FixedCols() const;
  void SetFixedCols(int count);
  TFormStorage* IniStorage() const { return storage_link_.Storage(); }
  void SetIniStorage(TFormStorage* storage) { storage_link_.SetStorage(storage); }
  // A saved layout may be applied and saved.
  bool AllowLayOutChange = true;
  // Escape cancels the edit of the record.
  bool HandleEscape = true;
  bool NeedScrollHint = true;
  bool HasVBar = true;
  TTextLayout TitleLayout() const { return title_layout_; }
  void SetTitleLayout(TTextLayout layout);
  int RowsHeight2() const { return rows_height2_; }
  void SetRowsHeight2(int height);
  // Colour the active row by the dataset's state.
  bool USE_STATE_COLORS = true;
  ActiveFixedRowColorType ActiveFixedRowColor() const { return active_fixed_row_color_; }
  void SetActiveFixedRowColor(ActiveFixedRowColorType type);
  ActiveFixedRowColorType ActiveFixedColColor() const { return active_fixed_col_color_; }
  void SetActiveFixedColColor(ActiveFixedRowColorType type);
  // What the grid setup window offers.
  bool Allow_print = true;
  bool Allow_export = true;
  bool Selected_Fixed_Cols = false;
  bool Selected_Fixed_Rows = false;
  // The sheet of the spreadsheet export (empty: that export's own).
  QString Xls_Sheet_Name;

  QLabel* State_Panel() const { return state_panel_; }
  bool Layout_Loaded() const { return layout_loaded_; }
  // The title button being pressed (grid column, -1 for none) and whether it is drawn down.
  int Pressed_Col() const { return tracking_ ? pressed_col_ : -1; }
  bool Pressed_Down() const { return down_; }

  void ShowGridSetup();
  // Applies the saved layout file through the layout hook until one has been applied.
  void LoadLayoutOnce();
  // The columns' order and widths in a storage section (customised columns).
  void SaveIniLayout(TFormStorage& storage, const QString& section);
  void RestoreIniLayout(TFormStorage& storage, const QString& section);
  // The section a grid's layout is kept under: the parent form's class name followed by
  // the grid's name.
  QString Default_Section() const;
  // The current record is in the selection.
  bool CurrentRowSelected();
  // With MultiSelect: empties the selection when ClearSelection is on, and ends a Shift
  // selection.
  void ClearRowSelection();
  // The first grid column after the fixed ones whose width is positive.
  int FirstDataColumn() const;
  // The height of the title captions (at least 17).
  int TitleTextHeight() const;
  // The height of the title row and n data rows (n = 0: all records).
  int GetRowsHeight(bool with_lines, int n);
  // The type glyph of a field's cells, -1 for its text.
  int FieldGlyphIndex(const TField* field) const;
  // The text and colour the state panel shows now.
  TStatePanelText StateText();

  // Printing and export through the hooks: the current record is kept, OnBeforePrint and
  // OnAfterPrint fire around the hook. Without the hook a message says it is not
  // possible (PreparePrint does nothing). A hook that fails (throws) leaves out
  // OnAfterPrint and the return to the record; Last_Print_Result says how it went.
  void ExportToPdf(bool Flag, TGridReport* ReportAfter, TGridReport* ReportBefore) override;
  void PrintGrid(bool Flag1, bool Flag2, TGridReport* ReportAfter, TGridReport* ReportBefore) override;
  void PrintSettings() override;
  void PreparePrint() override;
  void ExportToHtml(const QString& file_name);
  void ExportToXml(const QString& file_name);
  TGridPrintResult Last_Print_Result() const { return last_print_result_; }
  // The before-print and after-print events, for an export made outside the hooks.
  void Fire_Before_Print() { DoBeforePrint(this); }
  void Fire_After_Print() { DoAfterPrint(this); }

  // The totals shown under the grid; a footer without totals prints none.
  TGridFooter Footer;

  // What the printout and the exports read of the grid.
  const TMyDBGridColumns& Print_Columns() const override { return Columns(); }
  TDataSet* Print_Data_Set() const override { return DataSet(); }
  TColor Print_Grid_Color() const override { return Color(); }
  bool Print_Has_Indicator() const override;
  int Print_Col_Width(int grid_col) const override { return ColWidths(grid_col); }
  bool Print_Cell_Params(TField* field, QFont& font, TColor& font_color, TColor& background, bool highlight,
                         bool high_active_row) override;
  const TGridFooter* Print_Footer() const override { return &Footer; }

  TCheckTitleBtnEvent OnCheckButton;
  TGetCellPropsEvent OnGetCellProps;
  TGetCellParamsEvent OnGetCellParams;
  TGetBtnParamsEvent OnGetBtnParams;
  TNotifyEvent OnEditChange;
  TKeyPressEvent OnKeyPress;
  TTitleClickEvent OnTitleBtnClick;
  TDBEditShowEvent OnShowEditor;
  TNotifyEvent OnTopLeftChanged;
  TColWidthsChangedEvent OnColWidthsChanged;
  TAfterDrawTitleEvent OnAfterDrawTitleEvent;
  TBeforeDrawTitleEvent OnBeforeDrawTitleEvent;
  TGridMouseEvent OnMouseDown;
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TMouseWheelUpDownEvent OnMouseWheelUp;

 protected:
  void LinkActive(bool active) override;
  void SetColumnAttributes() override;
  bool HighlightCell(int data_col, int data_row, const QString& text, TGridDrawState state) override;
  void DrawDataCell(const QRect& rect, TField* field, TGridDrawState state) override;
  void DrawColumnCell(const QRect& rect, int data_col, TMyColumn* column, TGridDrawState state) override;
  void DrawCell(int col, int row, QRect rect, TGridDrawState state, QPainter& painter) override;
  int Frozen_Data_Cols() const override;
  void Set_Row_Heights() override;
  bool Thumb_Tracks() const override;
  void Leaving_Grid() override;
  bool Data_Key_Down(int key, Qt::KeyboardModifiers shift, const QString& text) override;
  bool Data_Key_Press(QChar ch) override;
  bool Delete_Prompt() override;
  bool Editor_Char(QChar& ch) override;
  TMyInplaceEdit* CreateEditor() override;
  bool CanEditShow() const override;
  void ColWidthsChanged(int col) override;
  void TopLeftChanged() override;
  void DoColChange(int old_col, int new_col) override;
  void Update_Vertical_Bar() override;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  // The frame of the print entry points.
  TDataSet* Print_Frame_Data_Set() const override { return DataSet(); }
  void Print_Frame_Before() override;
  void Print_Frame_After() override;
  void Print_Frame_Message(const QString& text) override;
  void Run_Print_Entry(TGridPrintEntry entry, const std::function<void()>& call, bool hook_set);

  // Painting.
  void Draw_Title_Cell(int col, int row, QRect rect);
  void Draw_Top_Left(QRect rect);
  void Draw_Multi_Mark(int row, const QRect& rect);
  void Place_State_Panel();
  // The title row's height from the captions, and the visible rows following it.
  void Apply_Title_Height();
  void Apply_Fixed_Cols();
  // Keys and mouse.
  void RowUp(Qt::KeyboardModifiers shift);
  void RowDown(Qt::KeyboardModifiers shift);
  void Row_Step(int direction, Qt::KeyboardModifiers shift);
  void Enter_Walk();
  void Multi_Tab_Wraps(bool back);
  bool CheckTitleButtonEnabled(int grid_col);
  void TrackTitleButton(QPoint point);
  void StopTracking();
  void TitleButtonClick(int data_col, TField* field, Qt::KeyboardModifiers shift);
  void Update_Cursor(QPoint point);
  void Scroll_Hint(int action);
  // The stored layout.
  void StorageSaveHandler();
  void StorageLoadHandler();
  QString Storage_Section(TFormStorage& storage) const;
  // The record of a painted data row is in the selection.
  bool Row_Selected(int data_row);

  QLabel* state_panel_ = nullptr;
  bool show_state_ = false;
  bool show_glyphs_ = true;
  bool default_drawing_ = true;
  bool multi_select_ = false;
  bool title_buttons_ = false;
  int pressed_col_ = -1;
  bool down_ = false;
  bool tracking_ = false;
  bool swapped_buttons_ = false;
  TFormStorageLink storage_link_;
  int fixed_cols_ = 0;
  TTextLayout title_layout_ = tlCenter;
  bool layout_loaded_ = false;
  TGridPrintResult last_print_result_ = TGridPrintResult::Done;
  int rows_height2_ = 18;
  ActiveFixedRowColorType active_fixed_row_color_ = afrClr_fixed;
  ActiveFixedRowColorType active_fixed_col_color_ = afrClr_fixed;
  // The grid row being painted.
  int paint_row_ = -1;
  QString hint_text_;
};

}  // namespace zento
