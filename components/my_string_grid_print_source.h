#pragma once
// A string grid as the string grid print component reads it: its cells, their format
// objects and pictures, its widths, font and colours.
//
//   TMyStringGridPrintSource source(grid);
//   print.SetStrGrid(&source);

#include <QPointer>

#include "components/fr_print_string_grid_logic.h"
#include "components/my_string_grid.h"

namespace zento {

class TMyStringGridPrintSource : public TStringGridPrintSource {
 public:
  explicit TMyStringGridPrintSource(TMyStringGrid* grid) : grid_(grid) {}

  int Print_Col_Count() const override { return grid_ ? grid_->ColCount() : 0; }
  int Print_Row_Count() const override { return grid_ ? grid_->RowCount() : 0; }
  int Print_Fixed_Rows() const override { return grid_ ? grid_->FixedRows() : 0; }
  int Print_Col_Width(int col) const override { return grid_ ? grid_->ColWidths(col) : 0; }
  int Print_Default_Row_Height() const override { return grid_ ? grid_->DefaultRowHeight() : 0; }
  QString Print_Cell(int col, int row) const override { return grid_ ? grid_->Cells(col, row) : QString(); }
  std::optional<TStringGridCellObject> Print_Cell_Object(int col, int row) const override;
  QFont Print_Font() const override { return grid_ ? grid_->font() : QFont(); }
  TColor Print_Font_Color() const override;
  TColor Print_Color() const override { return grid_ ? grid_->Color() : clWhite; }
  TColor Print_Fixed_Color() const override { return grid_ ? grid_->FixedColor() : clBtnFace; }

 private:
  QPointer<TMyStringGrid> grid_;
};

}  // namespace zento
