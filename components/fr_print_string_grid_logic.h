#pragma once
// The print component of a string grid: every row below the fixed ones, every column,
// the fixed rows as the column titles, and each cell in its cell format (font style,
// size and colour, fill, alignment) with its picture. A string grid prints no totals.

#include <QFont>
#include <QImage>
#include <QString>

#include <optional>

#include "components/font_style_logic.h"
#include "components/fr_custom_print_data_set_logic.h"

namespace zento {

// The object of a string grid cell as the printout reads it.
struct TStringGridCellObject {
  bool IsFormat = false;
  int FontSize = 8;
  TFontStyles FontStyle = 0;
  TColor FontColor = clBlack;
  bool ColorWhenText = false;
  TColor BackColor = clWhite;
  // The text flags: horizontal centre 1, right 2, vertical centre 4, bottom 8.
  int TextFlags = 0;
  QImage Picture;
  // The picture's place, with the same bits.
  int Placement = 0;
};

// What the printout reads of a string grid (components/my_string_grid_print_source.h
// reads a TMyStringGrid).
class TStringGridPrintSource {
 public:
  virtual ~TStringGridPrintSource() = default;
  virtual int Print_Col_Count() const = 0;
  virtual int Print_Row_Count() const = 0;
  virtual int Print_Fixed_Rows() const = 0;
  virtual int Print_Col_Width(int col) const = 0;
  virtual int Print_Default_Row_Height() const = 0;
  virtual QString Print_Cell(int col, int row) const = 0;
  // The cell's object; none when it has none.
  virtual std::optional<TStringGridCellObject> Print_Cell_Object(int col, int row) const = 0;
  virtual QFont Print_Font() const = 0;
  virtual TColor Print_Font_Color() const = 0;
  virtual TColor Print_Color() const = 0;
  virtual TColor Print_Fixed_Color() const = 0;
};

class TfrPrintStringGrid : public TfrCustomPrintDataSet {
 public:
  TfrPrintStringGrid();

  TStringGridPrintSource* StrGrid() const { return grid_; }
  // Binds the grid and takes its font for the column titles and the cells; none
  // unbinds it.
  void SetStrGrid(TStringGridPrintSource* grid);

  // Always with the grid's row height.
  bool PreviewOrPrepare(bool Preview, bool WordWrap, int RowHeight) override;

 protected:
  void CollectColumns() override;
  int PrintColumnCount() const override;
  int ColumnWidth(int ColumnNo) override;
  void FillCell(TReportView& view, const TReportFillContext& context) override;
  void BeginDoc() override;
  int Total_Print_Width() const override;
  bool Prints_Totals() const override { return false; }

 private:
  // The grid row being printed.
  int Print_Row() const { return grid_->Print_Fixed_Rows() + user_rows_.RecNo(); }
  std::optional<TStringGridCellObject> Format_Of(int col, int row) const;
  void Fill_Cell(TReportText& text, int col, int row) const;
  void Fill_Header(TReportText& text, int col) const;
  void Place_Picture(TReportPicture& picture, int col, int row) const;

  TStringGridPrintSource* grid_ = nullptr;
};

}  // namespace zento
