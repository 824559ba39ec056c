/*
 * Supplies the values the printout asks for, by field name and record number, from the rows built
 * here.
 */
#include "people/group_list_print.h"

namespace zento {

TGroup_List_Row Group_List_Row(const QString& name, const QString& room_text, bool is_share) {
  // The members are filled by position, so the order must stay that of TGroup_List_Row.
  return {name, room_text, is_share ? QStringLiteral("*") : QStringLiteral(" ")};
}

bool Group_List_Value(const QString& field, int row, const QString& group_name,
                      const std::vector<TGroup_List_Row>& rows, QString& value) {
  // Answered before the row is checked, so the title prints for an empty list too.
  if (field == QLatin1String("GROUP_NAME")) {
    value = group_name;
    return true;
  }
  if (row < 0 || row >= static_cast<int>(rows.size())) return false;
  const TGroup_List_Row& line = rows[static_cast<size_t>(row)];
  if (field == QLatin1String("NAME")) value = line.NAME;
  else if (field == QLatin1String("RoomName")) value = line.RoomName;
  else if (field == QLatin1String("IS_SHARE")) value = line.IS_SHARE;
  else return false;
  return true;
}

}  // namespace zento
