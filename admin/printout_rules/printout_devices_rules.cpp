/*
 * Builds the technical-data tables for two layouts, one with rooms and devices and one with rooms
 * alone. Both size the table first, write the headings into row 0 and then fill the rows in the
 * order the caller gave. The pms_link flag adds one column, and the column count, the headings and
 * the row filling must all follow it together.
 */
#include "admin/printout_rules/printout_devices_rules.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

#include "admin/printout_rules/printout_lists_rules.h"

namespace zento {

namespace {

QString Room_Title(int language) { return Printout_Text(language, "Room", "Δωμάτιο", "Zimmer"); }
QString Floor_Title(int language) { return Printout_Text(language, "Floor", "Όροφος", "Etage"); }
QString Yes_Text(int language) { return Printout_Text(language, "YES", "NAI", "JA"); }

// "#0.0;;0.0": one decimal, a minus sign for negatives, "0.0" for what rounds to zero.
QString Temp_Offset_Text(double value) {
  // Rounding comes before the zero test so that a small negative value shows no minus sign: -0.04
  // rounds to negative zero, which equals 0.0 and gives "0.0", while -0.26 gives "-0.3".
  const double rounded = std::round(value * 10.0) / 10.0;
  if (rounded == 0.0) return QStringLiteral("0.0");
  return QString::number(rounded, 'f', 1);
}

// Live links get no picture; that case leaves the switch and reaches the return below.
int Link_Picture(TPrintout_Link link) {
  switch (link) {
    case TPrintout_Link::Offline: return Printout_Picture_Offline;
    case TPrintout_Link::Dead: return Printout_Picture_Dead;
    case TPrintout_Link::Live: break;
  }
  return Printout_No_Picture;
}

TPrintout_Format Red_Centered() {
  TPrintout_Format format;
  format.red = true;
  format.align = TPrintout_Align::Center;
  return format;
}

}  // namespace

TPrintout_Table Build_Station_Technical_Data(const std::vector<TPrintout_Device>& rooms,
                                             const std::vector<TPrintout_Device>& devices,
                                             bool pms_link, int language) {
  const int cols = pms_link ? 7 : 6;
  // The offset is in the last column, 6 with the PMS column and 5 without, so the PMS column can
  // sit at 5 without moving the first five.
  const int offset_col = cols - 1;
  // One heading row, the rooms, one separator and the devices. Three rooms and two devices make 7
  // rows: rooms in 1 to 3, row 4 empty, devices in 5 and 6. The separator is counted even when
  // either list is empty.
  const int rows = 1 + static_cast<int>(rooms.size()) + 1 + static_cast<int>(devices.size());
  TPrintout_Table table;
  table.Resize(rows, cols);
  table.fixed_rows = 1;
  table.title_row_extra = 8;
  table.auto_size_columns = true;
  table.current_col = 1;
  table.print_title = Printout_Radio_Caption(Printout_Devices, language);

  QStringList titles{Room_Title(language), QStringLiteral("IP"), QStringLiteral("MAC"), QStringLiteral("Rom version"),
                     Floor_Title(language)};
  if (pms_link) titles << QStringLiteral("PMS Enabled");
  titles << Printout_Text(language, "Temp. offset", "offset θερ/σίας", "Offset Temp.");
  // Reads one heading for each column, so titles must hold exactly cols entries.
  for (int c = 0; c < cols; ++c) table.At(0, c).text = titles[c];

  // Fills the columns that rooms and devices share; whatever differs between them is written
  // afterwards.
  auto first_five = [&](int row, const TPrintout_Device& device) {
    table.At(row, 0).text = device.text;
    table.At(row, 0).picture = Link_Picture(device.link);
    table.At(row, 1).text = device.ip;
    table.At(row, 2).text = device.mac;
    table.At(row, 3).text = device.firmware;
    table.At(row, 4).text = QString::number(device.floor);
  };
  int row = 1;
  for (const auto& room : rooms) {
    first_five(row, room);
    // Must follow first_five, because it replaces the firmware text already written to column 3.
    if (room.is_virtual) {
      table.At(row, 3).text = QStringLiteral("VIRTUAL");
      table.At(row, 3).Set_Format(Red_Centered());
    }
    // A floor below zero stands out in red and centered; the number itself stays as first_five
    // wrote it.
    if (room.floor < 0) table.At(row, 4).Set_Format(Red_Centered());
    if (pms_link) table.At(row, 5).text = room.pms_enabled ? QStringLiteral("yes") : QStringLiteral(" ");
    table.At(row, offset_col).text = Temp_Offset_Text(room.temp_offset);
    ++row;
  }
  ++row;  // the empty row between the rooms and the devices
  for (const auto& device : devices) {
    first_five(row, device);
    if (pms_link) table.At(row, 5).text = device.pms_enabled ? Yes_Text(language) : QStringLiteral(" ");
    // Devices of kind 1 and -1 show a blank instead of an offset, so a stored offset of theirs is
    // not printed.
    table.At(row, offset_col).text =
        device.kind == 1 || device.kind == -1 ? QStringLiteral(" ") : Temp_Offset_Text(device.temp_offset);
    ++row;
  }
  return table;
}

TPrintout_Table Build_Workstation_Technical_Data(const std::vector<TPrintout_Device>& rooms, bool pms_link,
                                                 int language) {
  const int cols = pms_link ? 5 : 4;
  // At least one row follows the heading, so a list without rooms gives 2 rows, the second left
  // empty.
  const int rows = 1 + std::max<int>(1, static_cast<int>(rooms.size()));
  TPrintout_Table table;
  table.Resize(rows, cols);
  table.fixed_rows = 1;
  table.titles_centered = true;
  table.title_row_extra = 8;
  table.auto_size_columns = true;
  table.current_col = 1;
  table.print_title = Printout_Radio_Caption(Printout_Devices, language);

  struct Title {
    QString text;
    TPrintout_Align align;
  };
  // Text and alignment are kept together per column. There are four entries, or five with the PMS
  // one, matching cols.
  std::vector<Title> titles{{Room_Title(language), TPrintout_Align::Center},
                            {QStringLiteral("IP"), TPrintout_Align::Right},
                            {QStringLiteral("MAC"), TPrintout_Align::Right},
                            {Floor_Title(language), TPrintout_Align::Center}};
  if (pms_link) titles.push_back({QStringLiteral("PMS Enabled"), TPrintout_Align::Center});
  for (int c = 0; c < cols; ++c) {
    TPrintout_Cell& cell = table.At(0, c);
    cell.text = titles[static_cast<size_t>(c)].text;
    TPrintout_Format format;
    format.back = TPrintout_Back::Fixed;
    format.align = titles[static_cast<size_t>(c)].align;
    format.back_behind_text_only = c == 0;
    cell.Set_Format(format);
  }
  int row = 1;
  for (const auto& room : rooms) {
    table.At(row, 0).text = room.text;
    table.At(row, 1).text = room.ip;
    table.At(row, 2).text = room.mac;
    table.At(row, 3).text = QString::number(room.floor);
    // Column 4 exists only when pms_link is set, so the same test guards the write.
    if (pms_link) table.At(row, 4).text = room.pms_enabled ? Yes_Text(language) : QStringLiteral(" ");
    ++row;
  }
  return table;
}

}  // namespace zento
