/*
 * Finds a field's footer total and formats totals by the field's display format, then its edit
 * format, then as plain digits.
 */
#include "components/grid_footer_logic.h"

#include "database/data_set_field.h"
#include "platform/format_settings.h"

namespace zento {

namespace grid_footer_logic {

QString Total_Pattern(const TField& field) {
  return field.DisplayFormat.isEmpty() ? field.EditFormat : field.DisplayFormat;
}

}  // namespace grid_footer_logic

// The result points into the caller's vector and becomes invalid when that reallocates or is
// destroyed.
const TGridFooterTotal* Find_Footer_Total(const std::vector<TGridFooterTotal>& totals, const QString& field_name) {
  for (const TGridFooterTotal& total : totals)
    if (total.FieldName.compare(field_name, Qt::CaseInsensitive) == 0) return &total;
  return nullptr;
}

QString Format_Total_Int(const TGridFooter&, const TField& field, long long value) {
  const QString pattern = grid_footer_logic::Total_Pattern(field);
  if (pattern.isEmpty()) return QString::number(value);
  // The value passes through a double, so whole numbers are exact only up to 9007199254740992 (2
  // to the power 53).
  return Format_Float(pattern, static_cast<double>(value));
}

QString Format_Total_Float(const TGridFooter&, const TField& field, double value) {
  const QString pattern = grid_footer_logic::Total_Pattern(field);
  if (pattern.isEmpty()) return Float_To_Str(value, 15);
  return Format_Float(pattern, value);
}

}  // namespace zento
