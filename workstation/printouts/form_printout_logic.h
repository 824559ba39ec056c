#pragma once
// What the workstation's printouts window decides, over the model and plain values: the
// ten lists' tables from the workstation's rooms, staff and wake-up calls (the builders
// both programs share are admin/printout_rules/), which wake-up calls of the database are
// kept, the faults filter of the window's choices with its room check, and the window's
// texts. The window is form_printout.h.

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "admin/printout_rules/printout_table.h"
#include "database/repairs_rows.h"
#include "database/wake_up_rows.h"
#include "platform/date_time.h"

namespace zento::ws {

struct TPrintout_Texts {
  QString Caption, Print, Refresh, Close, Sort, By_IP, By_Name, Other_Staff, All_Staff, Room_Missing, Attention,
      Maintenances, Devices_Hint;
};
TPrintout_Texts Printout_Texts(int language);

// The room lists (tags 1, 5, 6, 9, 10, 11) of the model's rooms in room order.
TPrintout_Table Ws_Room_List(int tag, int language);
// The technical data of the model's rooms, by IP or in room order.
TPrintout_Table Ws_Technical_Data(bool by_ip, int language);
// The staff of a kind (0 all, 1 cleaners, 2 maintainers, 3 other staff).
TPrintout_Table Ws_Staff_List(int filter, int language);
// The wake-up calls of Wake_Up_List.
TPrintout_Table Ws_Wake_Up_List(int language);

// A call of the database is listed when it is set and daily, or at a moment not 0 and
// not before now.
bool Wake_Up_Kept(const TWake_Up_Row& row, TDateTime now);
// Wake_Up_List from the database's rows: the kept ones in their order.
void Fill_Wake_Up_List(const std::vector<TWake_Up_Row>& rows, TDateTime now);

// The faults filter of the window's choices: the room (0 none chosen), fixed (0 yes, 1
// no, 2 either), the two dates (0 none) and the order (by room or by date). A chosen room
// that left the model gives nothing: the filter stays as it was.
enum : int { Repairs_Fixed_Yes = 0, Repairs_Fixed_No = 1, Repairs_Fixed_Either = 2 };
std::optional<TRepairs_Filter> Ws_Repairs_Filter(int32_t room_aa, int fixed, TDateTime from, TDateTime until,
                                                 bool by_date);

}  // namespace zento::ws
