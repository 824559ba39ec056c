#pragma once
// What the report of the fields an interface asked for (form_ri_report.h) shows without
// widgets: the family and vendor labels and, per group GI, GC, GO and RE, its title's
// state and one box per field.

#include <QString>

#include <array>
#include <vector>

#include "pms/ifc/fias_ri_obj.h"

namespace zento {

struct TRI_Box {
  QString Caption;  // the field id; IO1..IO12 "%1".."%9", "%A".."%C", TEMPERATURE "%T"...
  QString Hint;     // "Temperature", "Phota", "Air Condition"; empty for the others
  bool Checked = false;
};

struct TRI_Group {
  QString Title;    // "GI"
  bool Active = false;  // an inactive group's title is shown disabled, its boxes clear
  std::vector<TRI_Box> Boxes;
};

// "Family: <b>??</b>" or "Family: <b>" + the family; "Vendor: ..." alike.
QString RI_Family_Text(const Fias_RI_Obj& ri);
QString RI_Vendor_Text(const Fias_RI_Obj& ri);

// GI (15 boxes), GC (15), GO (10) and RE (24: its fields without G#), in that order.
constexpr int RI_Report_Group_Count = 4;
std::array<TRI_Group, RI_Report_Group_Count> RI_Report_Groups(const Fias_RI_Obj& ri);

}  // namespace zento
