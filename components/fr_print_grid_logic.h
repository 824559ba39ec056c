#pragma once
// The print component of a data grid: one printed row per record of the grid's dataset,
// one printed column per grid column that is printable, visible and wider than 0, with
// the column titles, the columns' fonts and alignments, a check mark for a true boolean
// and, for the form grid, its totals under their columns.

#include "components/fr_custom_print_data_set_logic.h"

namespace zento {

class TDBGridPrintSource;
class TMyColumn;
class TField;

class TfrPrintGrid : public TfrCustomPrintDataSet {
 public:
  TDBGridPrintSource* DBGrid() const { return grid_; }
  // Binds the grid (none: unbinds it); the grid stays the caller's.
  void SetDBGrid(TDBGridPrintSource* grid) { grid_ = grid; }

  // The check mark a true boolean prints, in its column's font two points larger.
  static QString Check_Mark() { return QString(QChar(0x2713)); }

 protected:
  void CollectColumns() override;
  int PrintColumnCount() const override;
  int ColumnWidth(int ColumnNo) override;
  void FillCell(TReportView& view, const TReportFillContext& context) override;
  int Total_Print_Width() const override;

 private:
  // The printed columns in order, and the visible fields of a grid without columns.
  std::vector<TMyColumn*> Printed_Columns() const;
  std::vector<TField*> Visible_Fields() const;
  void Fill_Cell(TReportText& text, TMyColumn* column, TField* field) const;
  void Fill_Header(TReportText& text, TMyColumn* column, TField* field) const;
  void Fill_Footer(TReportText& text, TMyColumn* column, TField* field) const;

  TDBGridPrintSource* grid_ = nullptr;
  // What the run prints, read once at its start.
  std::vector<TMyColumn*> printed_;
  std::vector<TField*> fields_;
};

}  // namespace zento
