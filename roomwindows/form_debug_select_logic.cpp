/*
 * Builds the picker's sorted rows from Rooms_List and finds the row to start on.
 */
#include "roomwindows/form_debug_select_logic.h"

#include <algorithm>

#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_texts.h"

namespace zento {

QList<TDebug_Device_Row> Debug_Device_Rows(int kind) {
  QList<TDebug_Device_Row> rows;
  for (TRoom* room : Rooms_List.RawList())
    if (kind == -1 || room->XPORT_TYPE == kind) rows.append({Get_Room_Number_Str3(room), room->AA});
  // Names compare as text, which is why the zero padding matters: "009" sorts before "010", while
  // "9" would sort after "10".
  std::stable_sort(rows.begin(), rows.end(), [](const TDebug_Device_Row& a, const TDebug_Device_Row& b) {
    return QString::compare(a.Name, b.Name, Qt::CaseInsensitive) < 0;
  });
  return rows;
}

int Debug_Device_Start_Row(const QList<TDebug_Device_Row>& rows, int32_t aa) {
  if (rows.isEmpty()) return -1;
  for (int i = 0; i < rows.size(); ++i)
    if (rows[i].DB_AA == aa) return i;
  return 0;
}

}  // namespace zento
