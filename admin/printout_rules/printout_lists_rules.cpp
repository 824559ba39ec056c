/*
 * Names the printouts by tag, picks the rooms that belong to a room list and lays them out in a
 * compact grid, and orders room numbers for sorting. Build_Room_List passes each room through
 * Printout_Room_Selected, works out the grid size from the number chosen, fills it downwards and
 * takes its title from Printout_Radio_Caption. The order of the rooms given is kept;
 * Room_Order_Less is separate and is not applied here.
 */
#include "admin/printout_rules/printout_lists_rules.h"

namespace zento {

QString Printout_Radio_Caption(int tag, int language) {
  switch (tag) {
    case Printout_Dirty: return Printout_Text(language, "Not clean rooms", "Μη καθαρά δωμάτια", "Nicht saubere Zimmer");
    case Printout_Clean: return Printout_Text(language, "Clean rooms", "Καθαρά δωμάτια", "Saubere Zimmer");
    case Printout_Rented: return Printout_Text(language, "Not free rooms", "Μη ελεύθερα δωμάτια", "Belegte Zimmer");
    case Printout_Free: return Printout_Text(language, "Free rooms", "Ελεύθερα δωμάτια", "Freie Zimmer");
    case Printout_Free_Clean:
      return Printout_Text(language, "Free and Clean rooms", "Ελεύθερα και καθαρά δωμάτια", "Freie und Saubere Zimmer");
    case Printout_Out_Of_Order: return Printout_Text(language, "Out of Order rooms", "Εκτός λειτουργίας", "Ausser Betrieb");
    case Printout_Service:
      return Printout_Text(language, "rooms need service", "Δωμάτια που θέλουν συντήρηση", "Zimmer die Wartung benoetigen");
    case Printout_Staff: return Printout_Text(language, "Staff", "Προσωπικό", "Mitarbeiter");
    case Printout_Wakeup: return Printout_Text(language, "Wake up", "Αφυπνίσεις", "Weckrufe");
    case Printout_Devices:
      return Printout_Text(language, "Technical data", "Συσκευές (τεχνικά χαρακτηριστικά)", "Geraete (technische Daten)");
    default: return {};
  }
}

bool Is_Room_List_Tag(int tag) {
  switch (tag) {
    case Printout_Dirty: case Printout_Clean: case Printout_Rented: case Printout_Free:
    case Printout_Free_Clean: case Printout_Out_Of_Order:
      return true;
    // The service, staff, wake-up and device tags end up here, as do unknown numbers.
    default:
      return false;
  }
}

bool Printout_Room_Selected(int tag, const TPrintout_Room& room) {
  // Tested before the tag, so devices and virtual rooms stay out of every list.
  if (room.kind != 0 || room.is_virtual) return false;
  switch (tag) {
    case Printout_Dirty: return room.need_clean;
    case Printout_Clean: return !room.need_clean;
    case Printout_Rented: return room.is_rented;
    case Printout_Free: return !room.is_rented;
    // The overlap of the free and the clean list. The lists are not exclusive: a free, clean room
    // that is also out of order is selected for four of them.
    case Printout_Free_Clean: return !room.is_rented && !room.need_clean;
    case Printout_Out_Of_Order: return room.out_of_order;
    default: return false;
  }
}

namespace {

// The station marks the top of every used column; the workstation only in the letting and
// out-of-order lists, right-aligned.
bool Has_Column_Formats(int tag, TPrintout_Program program) {
  if (program == TPrintout_Program::Station) return true;
  return tag == Printout_Rented || tag == Printout_Free || tag == Printout_Free_Clean || tag == Printout_Out_Of_Order;
}

TPrintout_Format Column_Format(TPrintout_Program program) {
  TPrintout_Format format;
  format.back = TPrintout_Back::Fixed;
  if (program == TPrintout_Program::Workstation) format.align = TPrintout_Align::Right;
  return format;
}

}  // namespace

TPrintout_Table Build_Room_List(int tag, const std::vector<TPrintout_Room>& rooms, int language,
                                TPrintout_Program program) {
  constexpr int columns = 10;
  // Pointers into the caller's vector, which avoid copying rooms and later give each one's index.
  std::vector<const TPrintout_Room*> chosen;
  for (const auto& room : rooms) {
    if (Printout_Room_Selected(tag, room)) chosen.push_back(&room);
  }
  const int count = static_cast<int>(chosen.size());
  // Both divisions round up. With 23 rooms there are (23 + 9) / 10 = 3 rows and (23 + 2) / 3 = 8
  // columns. An empty selection takes 1 by 1, which also avoids dividing by zero rows.
  const int rows = count == 0 ? 1 : (count + columns - 1) / columns;
  const int used_columns = count == 0 ? 1 : (count + rows - 1) / rows;

  TPrintout_Table table;
  table.default_col_width = 50;
  table.Resize(rows, used_columns);
  const bool formats = Has_Column_Formats(tag, program);
  for (int i = 0; i < count; ++i) {
    // Fills downwards: with 3 rows, item 7 goes to row 1, column 2.
    TPrintout_Cell& cell = table.At(i % rows, i / rows);
    cell.text = chosen[static_cast<size_t>(i)]->text;
    // The distance from the start of the vector is the room's index in the caller's full list, not
    // among the chosen ones.
    cell.source_row = static_cast<int>(chosen[static_cast<size_t>(i)] - rooms.data());
    if (formats && i % rows == 0) {
      cell.has_format = true;
      cell.format = Column_Format(program);
    }
  }
  // Changes the title alone: the workstation shows the free and clean list under the "Free rooms"
  // caption, while the selection above still used the real tag.
  const int title_tag = tag == Printout_Free_Clean && program == TPrintout_Program::Workstation ? Printout_Free : tag;
  table.print_title = Printout_Radio_Caption(title_tag, language);
  return table;
}

QString Room_Order_Key(int room_name) {
  QString text = QString::number(room_name);
  // 12345 has five characters, so it is cut to 5 / 2 = 2, "12", and padded to "0012". Room 7
  // becomes "0007". The padding makes text order match number order for short numbers.
  if (text.size() > 4) text.truncate(text.size() / 2);
  return text.rightJustified(4, QLatin1Char('0'));
}

bool Room_Order_Less(int room_name_a, int room_name_b) {
  const int order = Room_Order_Key(room_name_a).compare(Room_Order_Key(room_name_b), Qt::CaseInsensitive);
  if (order != 0) return order < 0;
  // Rooms 12 and 12345 share the key "0012", and 12345 comes first. Equal numbers give false both
  // ways, as a sort comparison requires.
  return QString::number(room_name_a).size() > QString::number(room_name_b).size();
}

}  // namespace zento
