#pragma once
// What a string-grid printout reads of a table view as it is shown: its columns at their
// widths, the column titles as the fixed row, then each row's text (a ticked cell prints
// "X"), in the view's font.

#include <QFont>
#include <QString>

#include <optional>

#include "components/fr_print_string_grid_logic.h"

class QTableView;

namespace zento {

class TTable_View_Print_Source final : public TStringGridPrintSource {
 public:
  explicit TTable_View_Print_Source(const QTableView* view) : view_(view) {}
  int Print_Col_Count() const override;
  int Print_Row_Count() const override;
  int Print_Fixed_Rows() const override { return 1; }
  int Print_Col_Width(int col) const override;
  int Print_Default_Row_Height() const override { return 20; }
  QString Print_Cell(int col, int row) const override;
  std::optional<TStringGridCellObject> Print_Cell_Object(int, int) const override { return std::nullopt; }
  QFont Print_Font() const override;
  TColor Print_Font_Color() const override { return clBlack; }
  TColor Print_Color() const override { return clWhite; }
  TColor Print_Fixed_Color() const override { return clSilver; }

 private:
  const QTableView* view_;
};

}  // namespace zento
