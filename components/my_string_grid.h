#pragma once
// TMyStringGrid: the grid of texts of most windows. Every cell holds a text and an object;
// a MyObject in a cell is a cell format (for the cell, or in row 0 / column 0 for the
// whole column / row). The grid paints each cell with its format, lays out its titles,
// moves the current cell around its edges on request (WrapAround), sizes its columns to
// their texts, and frees the cell objects when it goes (FreeObjects), each distinct
// object once. Printing and export go through the process-wide hooks of
// string_grid_print.h.

#include <map>
#include <memory>

#include "components/my_draw_grid.h"
#include "components/my_string_grid_logic.h"

namespace zento {

class MyObject;
class TMyStringGrid;

inline constexpr const char* Grid_View_Error = "Cannot insert or delete rows from grid";

// One row or one column of a string grid as a list of strings.
class TMyStringGridStrings {
 public:
  TMyStringGridStrings(TMyStringGrid* grid, bool is_row, int index) : grid_(grid), is_row_(is_row), index_(index) {}

  int Count() const;
  QString Get(int i) const;
  void Put(int i, const QString& text);
  TGridObject* Object(int i) const;
  void PutObject(int i, TGridObject* object);
  // Writes the text into the first empty cell (an empty text as " "): its index, -1 when
  // none is empty.
  int Add(const QString& text);
  // Refused: a view cannot change the grid's size.
  bool Insert(int i, const QString& text);
  bool Delete(int i);
  // Empties the texts and objects of the line.
  void Clear();
  // Copies texts (and objects when given) up to the view's count in one update bracket.
  void Assign(const QStringList& texts, const std::vector<TGridObject*>& objects = {});
  void BeginUpdate();
  void EndUpdate();

 private:
  int Col_Of(int i) const { return is_row_ ? i : index_; }
  int Row_Of(int i) const { return is_row_ ? index_ : i; }

  TMyStringGrid* grid_;
  bool is_row_;
  int index_;
};

class TMyStringGrid : public TMyDrawGrid {
  Q_OBJECT
  friend class TMyStringGridStrings;

 public:
  explicit TMyStringGrid(QWidget* parent = nullptr);
  ~TMyStringGrid() override;

  QString Cells(int col, int row) const { return data_.Text(col, row); }
  bool SetCells(int col, int row, const QString& text);
  TGridObject* Objects(int col, int row) const { return data_.Object(col, row); }
  bool SetObjects(int col, int row, TGridObject* object);
  TMyStringGridStrings& Rows(int row);
  TMyStringGridStrings& Cols(int col);

  // Frees every cell's object once and sets it to none, then empties every text.
  void ClearGrid();
  // Widens every column to its widest text + 8 (never narrower); rows grow to their text.
  void AutoSizeColumns();

  TCellsAlignment CellsAlignment() const { return cells_alignment_; }
  void SetCellsAlignment(TCellsAlignment alignment);
  bool WrapAround() const { return wrap_around_; }
  void SetWrapAround(bool on) { wrap_around_ = on; }
  TTitlesLayOut TitlesLayOut() const { return titles_layout_; }
  void SetTitlesLayOut(TTitlesLayOut layout);
  bool TitlesAlwaysCenter() const { return titles_always_center_; }
  void SetTitlesAlwaysCenter(bool on);
  bool FreeObjects() const { return free_objects_; }
  void SetFreeObjects(bool on) { free_objects_ = on; }

  void ExportToPdf(bool Flag, TGridReport* ReportAfter, TGridReport* ReportBefore) override;
  void PrintGrid(bool Flag1, bool Flag2, TGridReport* ReportAfter, TGridReport* ReportBefore) override;
  void PrintSettings() override;
  void PreparePrint() override;

  // The column format of a column, the row format of a row (nullptr when none).
  MyObject* Column_Format(int col) const;
  MyObject* Row_Format(int row) const;

 protected:
  void DrawCell(int col, int row, QRect rect, TGridDrawState state, QPainter& painter) override;
  bool Fires_Own_Before_Draw() const override { return true; }
  QString GetEditText(int col, int row) override;
  void SetEditText(int col, int row, const QString& text) override;
  // Cells beyond a lowered count go, so that a row or column added later starts empty.
  void SizeChanged(int old_col_count, int old_row_count) override;
  void ColumnMoved(int from, int to) override;
  void RowMoved(int from, int to) override;
  bool Grid_Key(QKeyEvent* event) override;

 private:
  void Cell_Changed(int col, int row);
  void Paint_Cell(int col, int row, QRect rect, TGridDrawState state, QPainter& painter);
  void Paint_Title(int col, int row, const QRect& rect, QPainter& painter, QColor font_color, QColor back);
  void Paint_Text(int col, int row, const QString& text, const QRect& rect, QPainter& painter, QColor font_color,
                  QColor back, int flags);
  MyObject* Own_Format(int col, int row) const;

  TStringGridData data_;
  std::map<int, std::unique_ptr<TMyStringGridStrings>> row_views_;
  std::map<int, std::unique_ptr<TMyStringGridStrings>> col_views_;
  int update_count_ = 0;
  bool needs_repaint_ = false;
  TCellsAlignment cells_alignment_ = caLeft;
  bool wrap_around_ = false;
  TTitlesLayOut titles_layout_ = tlTitleCenter;
  bool titles_always_center_ = true;
  bool free_objects_ = true;
};

}  // namespace zento
