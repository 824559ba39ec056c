#pragma once
// The staff list and the wake-up calls list of the printouts, over plain rows.

#include <QString>

#include <vector>

#include "admin/printout_rules/printout_table.h"
#include "platform/date_time.h"

namespace zento {

struct TPrintout_Staff {
  int aa = 0;
  QString surname;
  QString name;
  int kind = 0;              // 1 cleaner, 2 maintainer, 3 other staff; 0 never listed
  bool has_net_key = false;  // KEY1 set
  TDateTime access_apo = No_Date;
  TDateTime access_mexri = No_Date;
  TDateTime valid_till = No_Date;
  QString room_text;         // the rooms the member lives in; empty when none
  QString room2_text;
};

// The print title of a staff filter (0 all, 1 cleaners, 2 maintainers, 3 other staff).
QString Staff_Printout_Title(int filter, int language);

// Nine columns; one row per member whose kind is not 0 and, unless the filter is 0,
// equals it; at least one data row under the title row.
TPrintout_Table Build_Staff_List(const std::vector<TPrintout_Staff>& staff, int filter, int language,
                                 TPrintout_Program program);

struct TPrintout_Wake_Up {
  bool daily = false;
  QString room_text;     // empty: the call has no room and is not listed
  QString customer;
  TDateTime when = No_Date;
  QString message;
};

// Six columns: Daily, Room, customer, Date, Time, Message; at least one data row.
TPrintout_Table Build_Wake_Up_List(const std::vector<TPrintout_Wake_Up>& calls, int language,
                                   TPrintout_Program program);

}  // namespace zento
