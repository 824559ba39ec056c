/*
 * Translates a Fias_RI_Obj into plain texts and flags for the report window. RI_Report_Groups
 * walks the four groups in a fixed order, takes each one's title and field ids from its
 * FC_Group_Layout, and has RI_Box_Of turn every shown id into a caption and hint before the tick
 * is set.
 */
#include "pms/windows/form_ri_report_logic.h"

namespace zento {
namespace {

// A field id as the report names it.
TRI_Box RI_Box_Of(std::string_view id) {
  TRI_Box box;
  // The view's length is passed along because a string_view need not end in a zero.
  const QString name = QString::fromUtf8(id.data(), qsizetype(id.size()));
  box.Caption = name;
  if (name.startsWith(QLatin1String("IO"))) {
    const int n = name.mid(2).toInt();
    // Numbers up to 9 stay digits and higher ones become letters, so the caption keeps two
    // characters: IO10 gives 'A' + 0, "%A", and IO12 gives 'A' + 2, "%C".
    box.Caption = QLatin1Char('%') + (n <= 9 ? QString::number(n) : QString(QLatin1Char(char('A' + n - 10))));
  } else if (name == QLatin1String("TEMPERATURE")) {
    box.Caption = QStringLiteral("%T");
    box.Hint = QStringLiteral("Temperature");
  } else if (name == QLatin1String("PHOTA")) {
    box.Caption = QStringLiteral("%P");
    box.Hint = QStringLiteral("Phota");
  } else if (name == QLatin1String("AIRC")) {
    box.Caption = QStringLiteral("%R");
    box.Hint = QStringLiteral("Air Condition");
  }
  return box;
}

QString RI_Label_Text(const char* label, const std::string& value) {
  return QString::fromLatin1(label) + QStringLiteral(": <b>") +
         (value.empty() ? QStringLiteral("?" "?</b>") : QString::fromStdString(value));
}

}  // namespace

QString RI_Family_Text(const Fias_RI_Obj& ri) { return RI_Label_Text("Family", ri.IFC_FAMILY); }
QString RI_Vendor_Text(const Fias_RI_Obj& ri) { return RI_Label_Text("Vendor", ri.IFC_VENDOR); }

std::array<TRI_Group, RI_Report_Group_Count> RI_Report_Groups(const Fias_RI_Obj& ri) {
  const TFC_Group order[RI_Report_Group_Count] = {TFC_Group::GI, TFC_Group::GC, TFC_Group::GO, TFC_Group::RE};
  std::array<TRI_Group, RI_Report_Group_Count> groups;
  for (int g = 0; g < RI_Report_Group_Count; ++g) {
    const TFC_Group_Layout& layout = FC_Group_Layout(order[g]);
    TRI_Group& group = groups[std::size_t(g)];
    group.Title = QString::fromUtf8(layout.Element.data(), qsizetype(layout.Element.size()));
    group.Active = ri.Active(order[g]);
    // RE's last field (G#) is not shown.
    const std::size_t shown = order[g] == TFC_Group::RE ? layout.Id_Count - 1 : layout.Id_Count;
    for (std::size_t i = 0; i < shown; ++i) {
      TRI_Box box = RI_Box_Of(layout.Ids[i]);
      // The group's state comes first, so a field set in the object stays unticked while its group
      // is inactive.
      box.Checked = group.Active && ri.Field(order[g], layout.Ids[i]);
      group.Boxes.push_back(box);
    }
  }
  return groups;
}

}  // namespace zento
