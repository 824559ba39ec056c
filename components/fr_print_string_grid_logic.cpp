/*
 * Turns a string grid into a report without a dataset: CollectColumns sets a counted row source to
 * the number of rows below the fixed ones, and Print_Row maps the current record back to a grid
 * row. FillCell goes by the object's name and reads text, format and picture from the grid at that
 * moment, so the grid must stay bound and unchanged until the report is prepared. The fixed rows
 * become the column titles, and their first row also carries the default format of each column.
 */
#include "components/fr_print_string_grid_logic.h"

#include <algorithm>

namespace zento {

namespace fr_print_string_grid_logic {

constexpr int Flag_Center = 1;
constexpr int Flag_Right = 2;
constexpr int Flag_VCenter = 4;
constexpr int Flag_Bottom = 8;

// Right wins over centre and vertical centre over bottom. Flags 6 (2 + 4) give right and middle, 3
// gives right and top, 0 gives left and top.
int Alignment_Of_Flags(int flags) {
  const int horizontal = (flags & Flag_Right) ? raRight : (flags & Flag_Center) ? raCenter : raLeft;
  const int vertical = (flags & Flag_VCenter) ? raMiddle : (flags & Flag_Bottom) ? raBottom : raTop;
  return horizontal | vertical;
}

}  // namespace fr_print_string_grid_logic

TfrPrintStringGrid::TfrPrintStringGrid() = default;

// Header and Body take the font as it is now, so a later change in the grid reaches them only by
// binding again. Unbinding leaves them as they were.
void TfrPrintStringGrid::SetStrGrid(TStringGridPrintSource* grid) {
  grid_ = grid;
  if (!grid_) return;
  Header.Font.Font = grid_->Print_Font();
  Header.Font.Color = grid_->Print_Font_Color();
  Body.Font.Font = grid_->Print_Font();
  Body.Font.Color = grid_->Print_Font_Color();
}

bool TfrPrintStringGrid::PreviewOrPrepare(bool Preview, bool WordWrap, int) {
  return TfrCustomPrintDataSet::PreviewOrPrepare(Preview, WordWrap, grid_ ? grid_->Print_Default_Row_Height() : 0);
}

void TfrPrintStringGrid::CollectColumns() {
  // An empty or unbound grid leaves before rows_ is set, so this method offers no row source.
  if (!grid_ || grid_->Print_Col_Count() <= 0 || grid_->Print_Row_Count() <= 0) return;
  rows_ = &user_rows_;
  // Ten rows with two fixed give eight records; the lower bound covers a grid with more fixed rows
  // than rows.
  user_rows_.RangeEndCount = std::max(0, grid_->Print_Row_Count() - grid_->Print_Fixed_Rows());
  const int count = std::min(grid_->Print_Col_Count(), Max_Print_Columns);
  for (int col = 0; col < count; ++col) widths_.push_back(grid_->Print_Col_Width(col));
  columns_.RangeEndCount = count;
  ChooseOrientation();
}

int TfrPrintStringGrid::PrintColumnCount() const { return grid_ ? grid_->Print_Col_Count() : 0; }

int TfrPrintStringGrid::Total_Print_Width() const {
  int total = 0;
  if (grid_)
    for (int col = 0; col < grid_->Print_Col_Count(); ++col) total += grid_->Print_Col_Width(col);
  return total;
}

int TfrPrintStringGrid::ColumnWidth(int ColumnNo) {
  // Printed columns count from 1, grid columns from 0. No column is skipped, so the shift by one
  // is enough.
  int width = grid_ ? grid_->Print_Col_Width(ColumnNo - 1) : 0;
  if (OnPrintColumn) OnPrintColumn(ColumnNo, width);
  return width;
}

void TfrPrintStringGrid::BeginDoc() {
  // Without fixed rows there are no titles to print. The band is hidden before the base call, so
  // an OnBeginDoc handler already finds it that way.
  if (grid_ && grid_->Print_Fixed_Rows() == 0)
    if (TReportBand* band = report_.Band_Of(TReportBandKind::Master_Header))
      band->Visibility = TReportVisibility::Never;
  TfrCustomPrintDataSet::BeginDoc();
}

// Finds the format in two steps: the cell's own, which counts only when the cell has text, then
// that of the column's top fixed cell. Without fixed rows row 0 is ordinary data, so it is not
// taken as a column format. With none found, Fill_Cell uses the grid's look.
std::optional<TStringGridCellObject> TfrPrintStringGrid::Format_Of(int col, int row) const {
  if (!grid_->Print_Cell(col, row).isEmpty()) {
    auto own = grid_->Print_Cell_Object(col, row);
    if (own && own->IsFormat) return own;
  }
  if (grid_->Print_Fixed_Rows() > 0) {
    auto column = grid_->Print_Cell_Object(col, 0);
    if (column && column->IsFormat) return column;
  }
  return std::nullopt;
}

void TfrPrintStringGrid::Fill_Cell(TReportText& text, int col, int row) const {
  text.Expand_Variables = false;
  text.Text = grid_->Print_Cell(col, row);
  text.Font.Font = grid_->Print_Font();
  if (const auto format = Format_Of(col, row)) {
    // A size of 0 or less keeps the size of the grid's font.
    if (format->FontSize > 0) text.Font.Font.setPointSize(format->FontSize);
    Apply_Font_Styles(text.Font.Font, format->FontStyle);
    text.Font.Color = format->FontColor;
    text.FillColor = format->ColorWhenText ? format->BackColor : clNone;
    text.Alignment = fr_print_string_grid_logic::Alignment_Of_Flags(format->TextFlags);
  } else {
    text.Font.Color = grid_->Print_Font_Color();
    text.FillColor = grid_->Print_Color();
    text.Alignment = raLeft | raTop;
  }
}

void TfrPrintStringGrid::Fill_Header(TReportText& text, int col) const {
  text.Expand_Variables = false;
  QStringList titles;
  // Several fixed rows share one title cell, one line each from top to bottom.
  for (int row = 0; row < grid_->Print_Fixed_Rows(); ++row) titles << grid_->Print_Cell(col, row);
  text.Text = titles.join(QStringLiteral("\r\n"));
  text.Font.Font = grid_->Print_Font();
  text.Font.Color = grid_->Print_Font_Color();
  text.FillColor = grid_->Print_Fixed_Color();
  text.Alignment = raCenter | raMiddle;
}

void TfrPrintStringGrid::Place_Picture(TReportPicture& picture, int col, int row) const {
  // Hidden until a picture is found, so a cell without one shows nothing.
  picture.Visible = false;
  const auto object = grid_->Print_Cell_Object(col, row);
  if (!object || object->Picture.isNull()) return;
  using namespace fr_print_string_grid_logic;
  // The cell: the picture object sits one unit inside it.
  const int cell_left = picture.Left - 1;
  const int cell_top = picture.Top - 1;
  const int cell_width = Print_Width_Of(col + 1);
  const int cell_height = picture.Height + 1;
  const int width = object->Picture.width();
  const int height = object->Picture.height();
  const int place = object->Placement;
  // For a cell at 100 that is 80 wide, a picture 16 wide goes to 163 when right, 132 when centred
  // and 101 when left; the single units keep it off the cell's edge.
  const int x = (place & Flag_Right) ? cell_left + cell_width - width - 1
                : (place & Flag_Center) ? cell_left + (cell_width - width) / 2
                                        : cell_left + 1;
  // Bottom is tested first here, so with both vertical bits set it wins, unlike in
  // Alignment_Of_Flags.
  int y = (place & Flag_Bottom) ? cell_top + cell_height - height - 1
          : (place & Flag_VCenter) ? cell_top + (cell_height - height) / 2
                                   : cell_top + 1;
  // A picture 50 high centred in a cell 20 high would start 15 above it; it starts at the cell's
  // top instead.
  y = std::max(y, cell_top);
  picture.Picture = object->Picture;
  picture.Left = x;
  picture.Top = y;
  picture.Width = width;
  picture.Height = height;
  picture.FillColor = object->ColorWhenText ? object->BackColor : clNone;
  picture.Visible = true;
}

void TfrPrintStringGrid::FillCell(TReportView& view, const TReportFillContext& context) {
  if (!grid_) return;
  const int col = context.Column_No - 1;
  // Tested before the kind of the object, as a picture would not pass the text test below. The
  // cast relies on this name being given to picture objects alone.
  if (view.Name == QLatin1String("PIC1")) {
    if (col >= 0) Place_Picture(static_cast<TReportPicture&>(view), col, Print_Row());
    return;
  }
  if (view.Kind() != TReportView::TKind::Text) return;
  auto& text = static_cast<TReportText&>(view);
  if (text.Text.isEmpty()) return;
  if (col >= 0 && view.Name == QLatin1String("Cell1")) {
    Fill_Cell(text, col, Print_Row());
    view.Width = Print_Width_Of(context.Column_No);
  } else if (col >= 0 && view.Name == QLatin1String("Header1")) {
    Fill_Header(text, col);
    view.Width = Print_Width_Of(context.Column_No);
  } else if (view.Name == QLatin1String("Footer1")) {
    // A string grid has no totals, so any text here is dropped.
    text.Text.clear();
  }
  Apply_Monochrome(view);
}

}  // namespace zento
