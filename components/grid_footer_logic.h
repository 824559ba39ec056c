#pragma once
// The totals footer of the form grid: its font and one total for each field that has
// one (a count, or a value summed up by the window that fills it). The grid printout
// prints the totals under their columns.

#include <QFont>
#include <QString>

#include <vector>

#include "components/color_logic.h"

namespace zento {

class TField;

struct TGridFooterTotal {
  // The kind that counts records; the printout shows it as "#" and the number.
  static constexpr int Count_Kind = 2;

  QString FieldName;
  int Kind = 0;
  double Value = 0;
};

struct TGridFooter {
  QFont Font;
  TColor FontColor = clWindowText;
  std::vector<TGridFooterTotal> Totals;
};

// The first total of that field name (letter case ignored); none when there is none.
const TGridFooterTotal* Find_Footer_Total(const std::vector<TGridFooterTotal>& totals, const QString& field_name);

// An integer total in the field's display format (its edit format without one), else
// as a plain number.
QString Format_Total_Int(const TGridFooter& footer, const TField& field, long long value);
// A float total in the field's display format (its edit format without one), else the
// shortest text of the value with 15 significant digits.
QString Format_Total_Float(const TGridFooter& footer, const TField& field, double value);

}  // namespace zento
