#pragma once
// The printouts window's rules that are its own: the texts of its controls, the repairs
// list's two orders and its rows, and the footer of a printout.

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/date_time.h"

namespace zento {

QString Printout_Caption(int language);           // "Print outs"
QString Printout_Print_Caption(int language);     // "Print"
QString Printout_Maintenances_Title(int language);
QString Printout_Room_Missing(int language, const QString& room_text);

// The repairs list: by room then newest first, or newest first then by room.
enum class TPrintout_Repairs_Order { By_Room, By_Date };

struct TPrintout_Repair {
  int32_t Room_AA = 0;
  int32_t Room_Name = 0;
  QString Rletter;
  std::optional<TDateTime> Date_Created;
  std::optional<TDateTime> Date_Fixed;
  QString Perigrafi;
};

void Sort_Printout_Repairs(std::vector<TPrintout_Repair>& rows, TPrintout_Repairs_Order order);
// The repairs grid's columns: ROOM_DB_AA, "Date created", "Comments", "Room Name",
// RLETTER, "Date Fixed"; a title row, then a row each (at least one).
std::vector<std::vector<QString>> Printout_Repairs_Cells(const std::vector<TPrintout_Repair>& rows);
// Which order a title click asks for (the date and room name columns only).
std::optional<TPrintout_Repairs_Order> Repairs_Order_Of_Column(int col);

// "dddd, dd/mm/yyyy HH:NN:SS"
QString Printout_Footer(TDateTime now);

}  // namespace zento
