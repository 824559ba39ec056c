#pragma once
// The technical-data list of the rooms (and, on the main station, of the devices after
// them), over plain rows already in the chosen order (by IP or by title).

#include <QString>

#include <vector>

#include "admin/printout_rules/printout_table.h"

namespace zento {

enum class TPrintout_Link { Offline, Live, Dead };

struct TPrintout_Device {
  QString text;         // the room's number text
  int kind = 0;         // device kind; 0 a room
  bool is_virtual = false;
  QString ip;           // dotted text
  QString mac;
  QString firmware;
  int floor = 0;
  bool pms_enabled = false;
  double temp_offset = 0;
  TPrintout_Link link = TPrintout_Link::Live;
};

// The main station's list: Room, IP, MAC, Rom version, Floor, [PMS Enabled,] Temp. offset;
// the rooms, an empty row, then the devices.
TPrintout_Table Build_Station_Technical_Data(const std::vector<TPrintout_Device>& rooms,
                                             const std::vector<TPrintout_Device>& devices,
                                             bool pms_link, int language);

// The workstation's list of the rooms: Room, IP, MAC, Floor[, PMS Enabled].
TPrintout_Table Build_Workstation_Technical_Data(const std::vector<TPrintout_Device>& rooms, bool pms_link,
                                                 int language);

}  // namespace zento
