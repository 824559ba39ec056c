/*
 * Copies a cell's format object into a plain value for printing, and answers with fallbacks once
 * the grid is gone.
 */
#include "components/my_string_grid_print_source.h"

#include "components/my_object.h"

namespace zento {

std::optional<TStringGridCellObject> TMyStringGridPrintSource::Print_Cell_Object(int col, int row) const {
  if (!grid_) return std::nullopt;
  // The cast gives null both for a cell without an object and for one holding another kind of
  // object, so both print without a format.
  const auto* object = dynamic_cast<const MyObject*>(grid_->Objects(col, row));
  if (!object) return std::nullopt;
  TStringGridCellObject out;
  out.IsFormat = object->IsFormat;
  out.FontSize = object->FontSize();
  out.FontStyle = object->FontStyle();
  out.FontColor = object->FontColor();
  out.ColorWhenText = object->ColorWhenText();
  out.BackColor = object->BackColor();
  out.TextFlags = object->TextFlags();
  out.Picture = object->Picture();
  out.Placement = object->Placement();
  return out;
}

TColor TMyStringGridPrintSource::Print_Font_Color() const {
  return grid_ ? From_QColor(grid_->palette().color(QPalette::Text)) : clBlack;
}

}  // namespace zento
