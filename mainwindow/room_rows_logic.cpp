/*
 * Maintains the filtered and sorted room list behind the room grid and derives row counts, search
 * results and label texts for it. A new floor or a changed room list leads to Rebuild_Grid_Rooms,
 * which refills Grid_Rooms_List from Rooms_List and then sorts it; Floor_Filter and Room_Sort are
 * the shared state it reads. The staff search stands apart: it reads the rows through a callback
 * and remembers a position per kind between calls.
 */
#include "mainwindow/room_rows_logic.h"

#include <algorithm>

#include "core/guests/pms_guests.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_state.h"
#include "core/rooms/sort_orders.h"

namespace zento {

// It has to be recursive: Apply_Floor_Filter holds it while calling Rebuild_Grid_Rooms, which
// locks it again and calls Sort_Grid_Rooms, which locks it a third time.
std::recursive_mutex Room_Grid_Lock;
std::recursive_mutex Special_Grid_Lock;
int16_t Floor_Filter = -1;
TRoom_Sort Room_Sort = TRoom_Sort::Rooms_Asc;

// Grid_Rooms_List itself stays as it is until the next rebuild.
void Reset_Room_Rows() {
  Floor_Filter = -1;
  Room_Sort = TRoom_Sort::Rooms_Asc;
}

// The order given is not stored in Room_Sort, so the next rebuild sorts by Room_Sort again; a
// caller that wants the order to last must set that too.
void Sort_Grid_Rooms(TRoom_Sort sort) {
  std::lock_guard lock(Room_Grid_Lock);
  if (Grid_Rooms_List.Count() < 2) return;
  switch (sort) {
    case TRoom_Sort::Rooms_Asc: Grid_Rooms_List.sort(Compare_Rooms_By_Title); break;
    case TRoom_Sort::Customers_Asc: Grid_Rooms_List.sort(Compare_Rooms_By_Customer); break;
    case TRoom_Sort::Customers_Desc: Grid_Rooms_List.sort(Compare_Rooms_By_Customer_Desc); break;
  }
}

bool Apply_Floor_Filter(int floor) {
  if (floor == Floor_Filter) return false;
  std::lock_guard lock(Room_Grid_Lock);
  // Set before the rebuild, which reads it. The floor must fit int16_t, as the results of
  // Floor_Of_Text do.
  Floor_Filter = static_cast<int16_t>(floor);
  Rebuild_Grid_Rooms();
  return true;
}

void Rebuild_Grid_Rooms() {
  std::lock_guard lock(Room_Grid_Lock);
  Grid_Rooms_List.Clear();
  for (TRoom* room : Rooms_List.RawList())
    if (Room_Passes_Floor_Filter(room, Floor_Filter)) Grid_Rooms_List.Add(room);
  Sort_Grid_Rooms(Room_Sort);
}

int Floor_Of_Text(const QString& text) {
  bool ok = false;
  const int floor = text.trimmed().toInt(&ok);
  // " 3 " gives 3, while "abc", "-5" and "40000" all give -1, which means no filter.
  return ok && floor >= -1 && floor <= INT16_MAX ? floor : -1;
}

TRoom_Rows_State Room_Rows_State(int shown_rooms) {
  TRoom_Rows_State state;
  // No room and one room both give 2 rows; five rooms give 6, the header included.
  state.Row_Count = std::max(2, shown_rooms + 1);
  state.Delete_Enabled = shown_rooms >= 1;
  state.Sort_Enabled = shown_rooms > 1;
  state.Grid_Visible = shown_rooms > 0;
  return state;
}

std::optional<int> Search_Grid_Row(const QString& text, bool room_mode, int row_count) {
  if (text.isEmpty()) return std::nullopt;
  int index = -1;
  if (room_mode) {
    bool ok = false;
    const int number = text.toInt(&ok);
    index = Find_Grid_Row_By_Number(ok ? number : -1);
  } else {
    index = Find_Grid_Row_By_Customer(text);
  }
  const int row = Row_Of_List_Index(index);
  // The index is tested as well as the row, so a failed search cannot pass as a row. With
  // row_count 6, rows 1 to 5 are accepted.
  if (index < 0 || row < 1 || row > row_count - 1) return std::nullopt;
  return row;
}

QString Search_Chars_To_Accept(bool room_mode) { return room_mode ? QStringLiteral("0123456789") : QString(); }

// Any language other than 0 and 2 gets the Greek text, as in the two counter texts below.
QString Search_Label_Text(bool room_mode, int language) {
  switch (language) {
    case 0: return room_mode ? QStringLiteral("Find Room") : QStringLiteral("Find Customer");
    case 2: return room_mode ? QStringLiteral("Suche Zimmer") : QStringLiteral("Suche Gast");
    default: return room_mode ? QStringLiteral("Αναζήτ. δωματίου") : QStringLiteral("Αναζήτ. πελάτη");
  }
}

QString Rooms_Count_Text(int connected, int rooms, int language) {
  const QString word = language == 0   ? QStringLiteral(" Rooms:")
                       : language == 2 ? QStringLiteral(" Zimmern:")
                                       : QStringLiteral(" Δωμάτια:");
  return word + QStringLiteral(" %1/%2").arg(connected).arg(rooms);
}

QString Filter_Count_Text(int shown, int language) {
  const QString word = language == 0   ? QStringLiteral(" In filter:")
                       : language == 2 ? QStringLiteral(" Im Filter:")
                                       : QStringLiteral(" Στο φίλτρο:");
  return word + QStringLiteral(" %1").arg(shown);
}

// The difference is right only while each device in Devices_List is also in Rooms_List.
int Guest_Room_Count() { return Rooms_List.Count() - Devices_List.Count(); }

// ===== the readers' staff

void TReader_Staff_Search::Reset() {
  cleaner_ = TPosition{};
  maintainer_ = TPosition{};
}

std::optional<TReader_Staff_Search::THit> TReader_Staff_Search::Find_Next(int kind, int row_count,
                                                                         const TReader_Of& reader_of) {
  TPosition& at = Position_Of(kind);
  const int last_row = row_count - 1;
  // An unset position, or one beyond the last row because the grid shrank or the last hit was at
  // its end, starts again at row 1, column 3.
  if (at.Row <= 0 || at.Row > last_row) at = TPosition{1, 3};
  for (int row = at.Row, col = at.Col; row <= last_row; ++row, col = 3) {
    for (; col <= 4; ++col) {
      if (reader_of(row, col) != kind) continue;
      // The next walk starts one reader further on: a hit at (2, 3) stores (2, 4), a hit at (2, 4)
      // stores (3, 3).
      at = col == 3 ? TPosition{row, 4} : TPosition{row + 1, 3};
      return THit{row, col};
    }
  }
  // Row 0 makes the next call start from the beginning, so a failed walk is followed by a full
  // one.
  at.Row = 0;
  return std::nullopt;
}

std::optional<TReader_Staff_Search::THit> TReader_Staff_Search::Find_Prev(int kind, int row_count,
                                                                         const TReader_Of& reader_of) {
  TPosition& at = Position_Of(kind);
  const int last_row = row_count - 1;
  // The backward walk starts at the bottom, on the external reader. It shares the stored position
  // with Find_Next.
  if (at.Row <= 0 || at.Row > last_row) at = TPosition{last_row, 4};
  for (int row = at.Row, col = at.Col; row >= 1; --row, col = 4) {
    for (; col >= 3; --col) {
      if (reader_of(row, col) != kind) continue;
      // A hit at (3, 4) stores (3, 3) and one at (3, 3) stores (2, 4). A hit at (1, 3) stores row
      // 0, which counts as unset, so the next call starts from the bottom.
      at = col == 4 ? TPosition{row, 3} : TPosition{row - 1, 4};
      return THit{row, col};
    }
  }
  at.Row = 0;
  return std::nullopt;
}

}  // namespace zento
