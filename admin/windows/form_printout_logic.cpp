/*
 * Supplies the printout window with its texts in three languages and turns repair records into
 * sorted grid rows of plain strings. A click on a grid title goes through Repairs_Order_Of_Column
 * to an order, Sort_Printout_Repairs applies it to the rows in place, and Printout_Repairs_Cells
 * turns them into text. The functions share no state, so the caller keeps the rows and the order
 * in force.
 */
#include "admin/windows/form_printout_logic.h"

#include <algorithm>

#include "admin/printout_rules/printout_table.h"
#include "platform/format_settings.h"

namespace zento {

namespace {

QString Day_Time(TDateTime value) { return Format_Date_Time(QStringLiteral("dd/mm/yyyy HH:NN"), value); }

}  // namespace

QString Printout_Caption(int language) { return Printout_Text(language, "Print outs", "Εκτυπώσεις", "Ausdrucke"); }
QString Printout_Print_Caption(int language) { return Printout_Text(language, "Print", "Εκτύπωση", "Ausdruck"); }
QString Printout_Maintenances_Title(int language) {
  return Printout_Text(language, "Maintenances", "Συντηρήσεις", "Maintenances");
}
QString Printout_Room_Missing(int language, const QString& room_text) {
  return Printout_Text(language, "Room %1 does not exist", "Δεν υπάρχει το δωμάτιο %1", "Zimmer %1 nicht vorhanden").arg(room_text);
}

// An unset Date_Created compares as smaller than a set one, so the descending date test puts
// undated repairs last. Rows equal in both keys keep their earlier order.
void Sort_Printout_Repairs(std::vector<TPrintout_Repair>& rows, TPrintout_Repairs_Order order) {
  std::stable_sort(rows.begin(), rows.end(), [order](const TPrintout_Repair& a, const TPrintout_Repair& b) {
    if (order == TPrintout_Repairs_Order::By_Room) {
      if (a.Room_Name != b.Room_Name) return a.Room_Name < b.Room_Name;
      return a.Date_Created > b.Date_Created;
    }
    if (a.Date_Created != b.Date_Created) return a.Date_Created > b.Date_Created;
    return a.Room_Name < b.Room_Name;
  });
}

std::vector<std::vector<QString>> Printout_Repairs_Cells(const std::vector<TPrintout_Repair>& rows) {
  std::vector<std::vector<QString>> cells{{QStringLiteral("ROOM_DB_AA"), QStringLiteral("Date created"),
                                           QStringLiteral("Comments"), QStringLiteral("Room Name"),
                                           QStringLiteral("RLETTER"), QStringLiteral("Date Fixed")}};
  for (const TPrintout_Repair& r : rows)
    cells.push_back({QString::number(r.Room_AA), r.Date_Created ? Day_Time(*r.Date_Created) : QString(), r.Perigrafi, QString::number(r.Room_Name),
                     r.Rletter, r.Date_Fixed ? Day_Time(*r.Date_Fixed) : QString()});
  // Six empty strings, one per title, keep a blank row under the titles when there are no repairs.
  if (rows.empty()) cells.emplace_back(6);
  return cells;
}

// Column numbers count from 0 in the title row of Printout_Repairs_Cells, so both must change
// together.
std::optional<TPrintout_Repairs_Order> Repairs_Order_Of_Column(int col) {
  if (col == 3) return TPrintout_Repairs_Order::By_Room;
  if (col == 1) return TPrintout_Repairs_Order::By_Date;
  return std::nullopt;
}

QString Printout_Footer(TDateTime now) { return Format_Date_Time(QStringLiteral("dddd, dd/mm/yyyy HH:NN:SS"), now); }

}  // namespace zento
