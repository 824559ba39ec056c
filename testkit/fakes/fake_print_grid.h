/*
 * Serves one set of public fields through two interfaces: the column list asks it for the grid's
 * defaults, and the export and printing code asks it for columns, widths, colours and cell
 * parameters. Both sides read the same data_set and color, so they cannot disagree. The caller
 * sets data_set, adds columns with Add_Column, and sets cell_params or footer if the test needs
 * them.
 */
#pragma once
// A data grid for the export and printing tests and benchmarks: columns over a memory
// dataset, its colours, on-screen widths and cell parameters given by the caller, and an
// optional totals footer.

#include "components/db_grid_print_source_logic.h"
#include "components/grid_footer_logic.h"
#include "components/my_column_logic.h"
#include "database/mem_data_set.h"

#include <functional>
#include <optional>

namespace zento::testkit {

class FakePrintGrid : public TMyColumnsGrid, public TDBGridPrintSource {
 public:
  using Cell_Params = std::function<void(TField* field, QFont& font, TColor& font_color, TColor& background)>;

  // TMyColumnsGrid
  TDataSet* Columns_Data_Set() const override { return data_set; }
  // A grid without a dataset counts as inactive, so the null test must come first.
  bool Columns_Link_Active() const override { return data_set && data_set->Active(); }
  TColor Columns_Grid_Color() const override { return color; }
  TColor Columns_Fixed_Color() const override { return fixed_color; }
  QFont Columns_Grid_Font() const override { return font; }
  QFont Columns_Title_Font() const override { return title_font; }
  TColor Columns_Grid_Font_Color() const override { return font_color; }
  TColor Columns_Title_Font_Color() const override { return title_font_color; }
  bool Columns_Grid_Read_Only() const override { return false; }
  int Columns_Default_Col_Width() const override { return 64; }
  bool Columns_Show_Titles() const override { return true; }
  // Change notices need no work, since the answers here are read from the fields at each call.
  void Column_Changed(int) override {}
  void Columns_Changed() override {}

  // TDBGridPrintSource
  const TMyDBGridColumns& Print_Columns() const override { return columns; }
  TDataSet* Print_Data_Set() const override { return data_set; }
  TColor Print_Grid_Color() const override { return color; }
  bool Print_Has_Indicator() const override { return indicator; }
  int Print_Col_Width(int grid_col) const override {
    // Grid columns count the indicator as column 0. With it on, grid column 0 gives -1 and so the
    // fixed width 11, and grid column 1 is data column 0; with it off the two numberings are the
    // same.
    const int data_col = grid_col - (indicator ? 1 : 0);
    if (data_col < 0) return 11;
    const TMyColumn* column = columns.Items(data_col);
    return column ? column->Width() : 0;
  }
  bool Print_Cell_Params(TField* field, QFont& cell_font, TColor& cell_font_color, TColor& background, bool,
                         bool) override {
    // Without a callback the font and colours stay as the caller passed them, and false reports
    // that nothing was set.
    if (!cell_params) return false;
    cell_params(field, cell_font, cell_font_color, background);
    return true;
  }
  // The pointer leads into the optional itself, so it is good only until footer is reset or the
  // grid is destroyed.
  const TGridFooter* Print_Footer() const override { return footer ? &*footer : nullptr; }

  // A customised column of that field with its width.
  TMyColumn* Add_Column(const QString& field_name, int width) {
    TMyColumn* column = columns.Add();
    column->SetFieldName(field_name);
    column->SetWidth(width);
    return column;
  }

  // Not owned: the caller keeps the dataset alive while the grid is in use.
  TMemDataSet* data_set = nullptr;
  // Built before the colours and fonts below it, so its constructor must not ask this grid for
  // them.
  TMyDBGridColumns columns{this};
  TColor color = clWhite;
  TColor fixed_color = clSilver;
  QFont font{QStringLiteral("DejaVu Sans"), 9};
  QFont title_font{QStringLiteral("DejaVu Sans"), 9};
  TColor font_color = clBlack;
  TColor title_font_color = clBlack;
  bool indicator = true;
  Cell_Params cell_params;
  std::optional<TGridFooter> footer;
};

}  // namespace zento::testkit
