#pragma once
// What printing and export read of a data grid: its columns (with their fonts and
// colours), the dataset of its data source, its colour, the on-screen widths of its
// columns, its cell parameters event and, for the form grid, its totals footer. The
// data grid answers it; tests answer it over a memory dataset.

#include <QFont>

#include "components/color_logic.h"

namespace zento {

class TDataSet;
class TField;
class TMyDBGridColumns;
struct TGridFooter;

class TDBGridPrintSource {
 public:
  virtual ~TDBGridPrintSource() = default;

  // The grid's columns in display order.
  virtual const TMyDBGridColumns& Print_Columns() const = 0;
  // The dataset of the grid's data source; none without a source or a dataset.
  virtual TDataSet* Print_Data_Set() const = 0;
  virtual TColor Print_Grid_Color() const = 0;
  // The grid shows its indicator column: data column i is grid column i + 1.
  virtual bool Print_Has_Indicator() const = 0;
  // The on-screen width in pixels of a grid column.
  virtual int Print_Col_Width(int grid_col) const = 0;
  // The grid's cell parameters event with these arguments; false when it has none.
  virtual bool Print_Cell_Params(TField* field, QFont& font, TColor& font_color, TColor& background,
                                 bool highlight, bool high_active_row) {
    (void)field, (void)font, (void)font_color, (void)background, (void)highlight, (void)high_active_row;
    return false;
  }
  // The form grid's totals footer; none for other grids.
  virtual const TGridFooter* Print_Footer() const { return nullptr; }
};

}  // namespace zento
