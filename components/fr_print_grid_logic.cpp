/*
 * Turns a data grid into report columns. At the start of a run CollectColumns binds the grid's
 * dataset as the row source and keeps the printed columns, or the visible fields when the grid has
 * no columns at all. FillCell then gets each report object before it prints, finds the column or
 * field behind its column number and hands it to the cell, title or totals filler. Column numbers
 * count printed columns from 1, while the grid counts hidden columns and its indicator too, so
 * ColumnWidth translates between them.
 */
#include "components/fr_print_grid_logic.h"

#include "components/db_grid_print_source_logic.h"
#include "components/grid_footer_logic.h"
#include "components/my_column_logic.h"
#include "database/data_set.h"
#include "platform/format_settings.h"

#include <cmath>

namespace zento {

namespace fr_print_grid_logic {

bool Printed(const TMyColumn& column) { return column.Printable && column.Visible() && column.Width() > 0; }

bool Is_Float(TFieldType type) { return type == TFieldType::ftFloat || type == TFieldType::ftBCD; }

bool Is_Integer(TFieldType type) {
  return type == TFieldType::ftSmallint || type == TFieldType::ftInteger || type == TFieldType::ftLargeint;
}

}  // namespace fr_print_grid_logic

std::vector<TMyColumn*> TfrPrintGrid::Printed_Columns() const {
  std::vector<TMyColumn*> out;
  if (!grid_) return out;
  const TMyDBGridColumns& columns = grid_->Print_Columns();
  for (int i = 0; i < columns.Count(); ++i)
    if (fr_print_grid_logic::Printed(*columns.Items(i))) out.push_back(columns.Items(i));
  return out;
}

std::vector<TField*> TfrPrintGrid::Visible_Fields() const {
  std::vector<TField*> out;
  TDataSet* data_set = grid_ ? grid_->Print_Data_Set() : nullptr;
  if (!data_set) return out;
  for (int i = 0; i < data_set->FieldCount(); ++i)
    if (data_set->Fields(i)->Visible) out.push_back(data_set->Fields(i));
  return out;
}

// Reads the grid once, so that the fillers work from one fixed set of columns. The dataset is
// assigned and the old pointers are dropped before the early return, so an unbound grid leaves
// nothing of the previous run behind. Widths are appended to widths_, which therefore has to be
// empty on entry.
void TfrPrintGrid::CollectColumns() {
  TDataSet* data_set = grid_ ? grid_->Print_Data_Set() : nullptr;
  db_rows_.DataSet = data_set;
  printed_.clear();
  fields_.clear();
  if (!data_set) return;
  rows_ = &db_rows_;
  printed_ = Printed_Columns();
  // The test is on all columns, not on the printed ones: a grid whose columns are all hidden
  // prints no columns rather than falling back to the fields.
  if (grid_->Print_Columns().Count() == 0) fields_ = Visible_Fields();
  for (TMyColumn* column : printed_) widths_.push_back(column->Width());
  if (widths_.size() > static_cast<size_t>(Max_Print_Columns)) widths_.resize(Max_Print_Columns);
  // With 300 printed columns the range stops at 256, in step with the cut of widths_ above.
  columns_.RangeEndCount = std::min(PrintColumnCount(), Max_Print_Columns);
  // Comes last because the choice rests on the widths collected above.
  ChooseOrientation();
}

int TfrPrintGrid::PrintColumnCount() const {
  if (!grid_) return 0;
  if (grid_->Print_Columns().Count() == 0) return static_cast<int>(Visible_Fields().size());
  return static_cast<int>(Printed_Columns().size());
}

int TfrPrintGrid::Total_Print_Width() const {
  int total = 0;
  for (TMyColumn* column : Printed_Columns()) total += column->Width();
  return total;
}

int TfrPrintGrid::ColumnWidth(int ColumnNo) {
  int width = 0;
  if (grid_) {
    const int indicator = grid_->Print_Has_Indicator() ? 1 : 0;
    int data_col = ColumnNo - 1;
    const TMyDBGridColumns& columns = grid_->Print_Columns();
    if (columns.Count() > 0) {
      // The ColumnNo-th printed column's place among all columns.
      int seen = 0;
      // With three columns, the middle one hidden, ColumnNo 2 is found at i = 2; with an indicator
      // the width is then asked for grid column 3. In a grid without columns data_col stays
      // ColumnNo - 1.
      for (int i = 0; i < columns.Count(); ++i) {
        if (!fr_print_grid_logic::Printed(*columns.Items(i))) continue;
        if (++seen == ColumnNo) {
          data_col = i;
          break;
        }
      }
    }
    width = grid_->Print_Col_Width(data_col + indicator);
  }
  // The handler gets the width by reference after the grid has been asked, so its value is the one
  // returned.
  if (OnPrintColumn) OnPrintColumn(ColumnNo, width);
  return width;
}

// The text is emptied first, so a missing field or a false boolean prints a blank cell. Variables
// are switched off because the data may itself contain something like "[DATE]", which has to print
// as it stands.
void TfrPrintGrid::Fill_Cell(TReportText& text, TMyColumn* column, TField* field) const {
  text.Expand_Variables = false;
  text.Text.clear();
  if (!field) return;
  if (field->DataType() == TFieldType::ftBoolean) {
    if (field->AsBoolean()) {
      text.Text = Check_Mark();
      if (column) {
        text.Font.Font = column->Font();
        // A column font of 10 points gives a mark of 12. Without a column the mark keeps the font
        // the object already has.
        text.Font.Font.setPointSizeF(column->Font().pointSizeF() + 2);
        text.Font.Color = column->FontColor();
      }
    }
  } else {
    text.Text = field->DataType() == TFieldType::ftBlob || field->DataType() == TFieldType::ftMemo
                    ? field->AsString()
                    : field->DisplayText();
    if (column) {
      text.Font.Font = column->Font();
      text.Font.Color = column->FontColor();
    }
  }
  // Horizontal and vertical alignment are separate bits in one value: the column or field gives
  // the first, Body the second.
  const int vertical = Report_Vertical_Of(Body.VertAlignment);
  if (column) {
    text.Alignment = column->Alignment() | vertical;
    text.WordWrap = column->PrintWordWrap;
  } else {
    text.Alignment = Alignment_Of_Field(*field) | vertical;
  }
}

void TfrPrintGrid::Fill_Header(TReportText& text, TMyColumn* column, TField* field) const {
  text.Expand_Variables = false;
  if (column) {
    text.Text = column->Title().Caption();
    text.Font.Font = column->Title().Font();
    text.Font.Color = column->Title().FontColor();
    text.FillColor = column->Title().Color();
  } else {
    text.Text = field ? field->DisplayName() : QString();
  }
}

// The object starts hidden and is shown only when the footer has a total under this field's name.
// The grid is used without a test, so callers must have one bound, as FillCell checks.
void TfrPrintGrid::Fill_Footer(TReportText& text, TMyColumn* column, TField* field) const {
  text.Expand_Variables = false;
  text.Text.clear();
  text.Visible = false;
  const TGridFooter* footer = grid_->Print_Footer();
  if (!footer || footer->Totals.empty() || !field) return;
  const TGridFooterTotal* total = Find_Footer_Total(footer->Totals, field->FieldName());
  if (!total) return;
  text.Visible = true;
  if (column) text.FillColor = column->Title().Color();
  text.Font.Font = footer->Font;
  text.Font.Color = footer->FontColor;
  // Kept before Alignment is overwritten below, since only the horizontal part changes.
  const int vertical = Vertical_Align(text.Alignment);
  if (total->Kind == TGridFooterTotal::Count_Kind) {
    text.Text = QStringLiteral("#") + Float_To_Str(total->Value);
    text.Alignment = raCenter | vertical;
    return;
  }
  const TFieldType type = field->DataType();
  // The field's type picks the format, not the kind of total. An integer field's total is cut
  // towards zero, so 7.9 prints as 7 and -7.9 as -7.
  if (fr_print_grid_logic::Is_Float(type))
    text.Text = Format_Total_Float(*footer, *field, total->Value);
  else if (fr_print_grid_logic::Is_Integer(type))
    text.Text = Format_Total_Int(*footer, *field, static_cast<long long>(std::trunc(total->Value)));
  else
    text.Text = Float_To_Str(total->Value);
  text.Alignment = Alignment_Of_Field(*field) | vertical;
}

void TfrPrintGrid::FillCell(TReportView& view, const TReportFillContext& context) {
  if (view.Name == QLatin1String("PIC1")) {
    view.Visible = false;
    return;
  }
  if (view.Kind() != TReportView::TKind::Text) return;
  auto& text = static_cast<TReportText&>(view);
  // Looks at the text as the object arrives, before any filling: an object that comes in empty is
  // left alone.
  if (text.Text.isEmpty()) return;
  const bool cell = view.Name == QLatin1String("Cell1");
  const bool header = view.Name == QLatin1String("Header1");
  const bool footer = view.Name == QLatin1String("Footer1");
  if (grid_ && (cell || header || footer)) {
    TMyColumn* column = nullptr;
    TField* field = nullptr;
    const int index = context.Column_No - 1;
    // At most one of the two lists has entries, as fields_ is filled only for a grid without
    // columns. Past the end of both, column and field stay null, which the fillers accept.
    if (index >= 0 && index < static_cast<int>(printed_.size())) {
      column = printed_[index];
      field = column->Field();
    } else if (index >= 0 && index < static_cast<int>(fields_.size())) {
      field = fields_[index];
    }
    if (cell) Fill_Cell(text, column, field);
    if (header) Fill_Header(text, column, field);
    if (footer) Fill_Footer(text, column, field);
    view.Width = Print_Width_Of(context.Column_No);
  }
  // Has to follow the fillers, which set the grid's own colours and would otherwise undo it.
  // Titles and page texts pass through here too.
  Apply_Monochrome(view);
}

}  // namespace zento
