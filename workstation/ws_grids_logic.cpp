/*
 * Links grid rows to the rooms and devices behind them, and handles sorting, floor filter, search,
 * press areas and hints. Row 0 is the header, so a list index becomes a row by adding 1, and
 * Grid_Row_Room undoes that. The room grid's list is a filtered, sorted selection from Rooms_List,
 * so a row number holds only until the next filter or sort. Lists are read under their own
 * recursive locks, which a caller may already hold on the same thread.
 */
#include "workstation/ws_grids_logic.h"

#include <algorithm>
#include <mutex>

#include "workstation/ws_model.h"

namespace zento::ws {

namespace {

using List_Lock = std::scoped_lock<std::recursive_mutex>;

// Any value other than SPECIAL_GRID selects the room list.
TThread_List<TRoom*>& List_Of(int grid) { return grid == SPECIAL_GRID ? Devices_List : Grid_Rooms_List; }

int Index_In(TThread_List<TRoom*>& list, int32_t aa) {
  List_Lock lock(list.Lock);
  for (std::size_t i = 0; i < list.Items.size(); ++i)
    if (list.Items[i]->AA == aa) return static_cast<int>(i);
  return -1;
}

// The staff kinds of a card reader (1 is a customer, 4 another kind).
bool Staff_Reader_Kind(int kind) { return kind == 2 || kind == 3 || kind == 5; }

}  // namespace

TPresency_Repaint Room_Presency_Repaint(int32_t room_aa, uint32_t bits, const TGrid_Layout& layout) {
  TPresency_Repaint repaint;
  if (bits == 0) return repaint;
  const TRoom* room = Get_Room_By_AA(room_aa);
  if (!room || room->XPORT_TYPE < 0) return repaint;
  repaint.Grid = room->XPORT_TYPE > 0 ? SPECIAL_GRID : ROOM_GRID;
  // A room hidden by the floor filter is not in the list. The result then has its grid set, but
  // row and cells keep their defaults.
  const int index = Index_In(List_Of(repaint.Grid), room_aa);
  if (index < 0) return repaint;
  repaint.Row = index + 1;
  repaint.Cells = repaint.Grid == SPECIAL_GRID ? zento::Special_Cells_For_Mask(layout, bits)
                                               : zento::Room_Cells_For_Mask(layout, bits);
  return repaint;
}

// An empty grid still has two rows, the header and a blank one; five entries give six rows.
int Grid_Row_Count(int entries) { return std::max(2, entries + 1); }

TRoom* Grid_Row_Room(int grid, int row) {
  TThread_List<TRoom*>& list = List_Of(grid);
  List_Lock lock(list.Lock);
  // The blank row of an empty grid gives null too, so callers must check the result.
  if (row < 1 || row > static_cast<int>(list.Items.size())) return nullptr;
  return list.Items[static_cast<std::size_t>(row - 1)];
}

int Grid_Entries(int grid) {
  TThread_List<TRoom*>& list = List_Of(grid);
  List_Lock lock(list.Lock);
  return static_cast<int>(list.Items.size());
}

bool Set_Grid_Sort(int mode, bool from_menu) {
  if (mode < 0 || mode > 2) mode = 0;
  // Choosing the current mode in the menu does nothing, but a call from elsewhere sorts again even
  // when the mode is unchanged.
  if (from_menu && mode == Grid_Sort_Mode) return false;
  Grid_Sort_Mode = mode;
  if (Grid_Entries(ROOM_GRID) > 1) Sort_Grid_Rooms();
  return true;
}

int16_t Floor_Filter_Of_Text(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  // The range is checked before the cast, so "40000" becomes -1 instead of wrapping. Empty text
  // also gives -1, and " 3 " gives 3.
  if (!ok || value < -1 || value > INT16_MAX) return -1;
  return static_cast<int16_t>(value);
}

bool Apply_Floor_Filter(int16_t filter) {
  if (filter == Floor_Filter) return false;
  // Room_In_Floor gets no filter argument, so the new value must be stored before the list is
  // rebuilt.
  Floor_Filter = filter;
  {
    List_Lock rooms(Rooms_List.Lock);
    List_Lock grid(Grid_Rooms_List.Lock);
    // The grid list only borrows pointers that Rooms_List owns. It is refilled in that list's
    // order, hence the sort afterwards.
    Grid_Rooms_List.Items.clear();
    for (const auto& room : Rooms_List.Items)
      if (room->XPORT_TYPE == 0 && Room_In_Floor(room.get())) Grid_Rooms_List.Items.push_back(room.get());
  }
  Sort_Grid_Rooms();
  return true;
}

QString Search_Caption(int mode, int language) {
  const bool room = mode == 1;
  switch (language) {
    case 0: return room ? QStringLiteral("Find Room") : QStringLiteral("Find Customer");
    case 2: return room ? QStringLiteral("Suche Zimmer") : QStringLiteral("Suche Gast");
    default: return room ? QStringLiteral("Αναζήτ. δωματίου") : QStringLiteral("Αναζήτ. πελάτη");
  }
}

bool Search_Accepts(int mode, const QString& text) {
  if (mode != 1) return true;
  // Empty text passes, so the search box can be cleared.
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

int Search_Grid_Row(int mode, const QString& text) {
  if (text.isEmpty()) return -1;
  int index = -1;
  if (mode == 1) {
    bool ok = false;
    const int number = text.toInt(&ok);
    // A number too large for int is searched as -1.
    index = Find_Grid_Row_By_Number(ok ? number : -1);
  } else {
    index = Find_Grid_Row_By_Customer(text);
  }
  return index >= 0 ? index + 1 : -1;
}

int Room_Area_Kind(const TGrid_Layout& layout, int col) {
  if (zento::Room_Output_Of_Column(layout, col) != 0) {
    // The first output column gives 10 and the next 11, by position and not by output number.
    const int first = layout.MON_IO ? 2 : zento::Room_First_IO_Col(layout);
    return 10 + col - first;
  }
  if (layout.MON_IO) return col == 1 ? 3 : 0;
  switch (col) {
    case 1: return 1;
    case 2: return 9;
    case 5: return 2;
    case 6: return 3;
    case 7: return 8;
    case 9: return 4;
    case 11: return 5;
    case 12: return 6;
    default: return 0;
  }
}

int Special_Area_Kind(const TGrid_Layout& layout, int col) {
  if (zento::Special_Output_Of_Column(layout, col) != 0) {
    const int first = layout.MON_IO ? 1 : zento::Special_First_IO_Col(layout);
    return 10 + col - first;
  }
  if (layout.MON_IO) return 0;
  // The kinds match those of Room_Area_Kind although the columns differ: bath is 4 in both, in
  // column 6 here and column 9 there.
  switch (col) {
    case 5: return 2;
    case 6: return 4;
    case 8: return 5;
    case 9: return 6;
    default: return 0;
  }
}

std::optional<TStaff_Hint_Data> Staff_Hint_Of(const TRoom& room, int col) {
  if (col != 3 || !Staff_Reader_Kind(room.Inside_Kind) || room.Inside_Staff_AA <= 0) return std::nullopt;
  // The lock must last until the fields have been read through the staff pointer.
  List_Lock lock(Staff_List.Lock);
  const TStaff_Rec* staff = Get_Staff_By_AA(room.Inside_Staff_AA);
  if (!staff) return std::nullopt;
  return TStaff_Hint_Data{QStringLiteral("Στοιχεία υπαλλήλου"), staff->SURNAME, staff->NAME, staff->HMERA_CREATED};
}

std::optional<TSharer_Hint_Data> Sharer_Hint_Of(const TRoom& room, int col) {
  if ((col != 3 && col != 4) || !room.pSharing || room.pSharing->empty()) return std::nullopt;
  const int32_t read = col == 3 ? room.Inside_Guest_AA : room.Outside_Guest_AA;
  // The first sharer is the fallback when the reader holds no guest or an unknown one.
  const TSharer* found = room.pSharing->front().get();
  for (const auto& sharer : *room.pSharing)
    if (read > 0 && sharer->PMS_AA == read) found = sharer.get();
  TSharer_Hint_Data data{found->NAME, found->Arrival, found->Departure, found->PMS_AA, {}};
  for (int slot = 0; slot < Key_Slots; ++slot) {
    const int32_t key = room.Key_Id[static_cast<std::size_t>(slot)];
    data.Own_Slots[static_cast<std::size_t>(slot)] =
        key != 0 && std::find(found->Keys.begin(), found->Keys.end(), key) != found->Keys.end();
  }
  return data;
}

}  // namespace zento::ws
