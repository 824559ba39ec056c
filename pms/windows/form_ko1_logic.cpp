/*
 * Converts between a KO record and the editor's values, and decides what the editor may save.
 * KO1_Values_Of and KO1_Store are counterparts: one turns a blank symbol into empty text, the
 * other turns empty text into a blank. KO1_Check stands between them when OK is pressed.
 */
#include "pms/windows/form_ko1_logic.h"

#include <algorithm>

#include "core/keys/ko_data.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/sort_orders.h"
#include "pms/windows/form_ko_data_logic.h"

namespace zento {

TKO1_Values KO1_New_Values() { return {}; }

TKO1_Values KO1_Values_Of(const TKO_Rec& rec) {
  TKO1_Values values;
  values.Pos = rec.POS_IDX;
  values.Symbol = rec.SYMBOL.isNull() || rec.SYMBOL == QLatin1Char(' ') ? QString() : QString(rec.SYMBOL);
  values.Access = rec.ACCESS_IDX >= 0 && rec.ACCESS_IDX < KO_Access_Kind_Count ? rec.ACCESS_IDX : -1;
  values.Room1_AA = rec.ROOM1_AA;
  values.Room2_AA = rec.ROOM2_AA;
  return values;
}

TKO1_Refusal KO1_Check(const TKO1_Values& values) {
  // The test above 0 keeps two empty lists, 0 and 0, from counting as the same room; 7 and 7 is
  // refused.
  if (values.Room1_AA > 0 && values.Room1_AA == values.Room2_AA) return TKO1_Refusal::Same_Rooms;
  if (values.Symbol.isEmpty()) return TKO1_Refusal::Empty_Symbol;
  if (values.Access >= 0 && (values.Room1_AA > 0 || values.Room2_AA > 0)) return TKO1_Refusal::Access_And_Rooms;
  return TKO1_Refusal::None;
}

QString KO1_Refusal_Text(TKO1_Refusal refusal) {
  switch (refusal) {
    case TKO1_Refusal::Same_Rooms: return QStringLiteral("Selected rooms are same.");
    case TKO1_Refusal::Empty_Symbol: return QStringLiteral("Symbol cannot be empty.");
    case TKO1_Refusal::Access_And_Rooms:
      return QStringLiteral("Both Access and Rooms selected.\rClear one of them\r(click on title of the components)");
    case TKO1_Refusal::None: break;
  }
  return {};
}

void KO1_Store(const TKO1_Values& values, TKO_Rec& rec) {
  rec.POS_IDX = values.Pos;
  rec.SYMBOL = values.Symbol.isEmpty() ? QLatin1Char(' ') : values.Symbol.at(0);
  rec.ACCESS_IDX = values.Access;
  // An access kind wins over rooms: access 3 with rooms 7 and 9 stores 0 and 0, while access -1
  // stores 7 and 9.
  const bool rooms = values.Access < 0;
  rec.ROOM1_AA = rooms ? std::max(values.Room1_AA, 0) : 0;
  rec.ROOM2_AA = rooms ? std::max(values.Room2_AA, 0) : 0;
}

QList<TRoom*> KO1_Room_Choices() {
  QList<TRoom*> rooms;
  {
    TRoomList::ListGuard guard(Rooms_List);
    for (TRoom* room : guard.list())
      if (room && room->XPORT_TYPE == XPORT_ROOM && !room->IS_VIRTUAL) rooms.append(room);
  }
  // Sorts the copy after the guard's block has ended; rooms whose titles compare equal keep the
  // order of the list.
  std::stable_sort(rooms.begin(), rooms.end(),
                   [](const TRoom* a, const TRoom* b) { return Compare_Rooms_By_Title(a, b) < 0; });
  return rooms;
}

}  // namespace zento
