#pragma once
// The room faults (table REPAIRS) as the room window's faults list, the workstation's and
// the printouts read and change them: a filter (one room or all, from, until, fixed or not)
// turned into one condition with bound values, and the select, count, insert, update and
// deletes over an attachment and a transaction the caller owns. "Until" covers its whole
// day. No station model: the workstation links it too.

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "database/fb/fb_value.h"
#include "platform/date_time.h"

namespace zento {

class FbAttachment;
class FbTransaction;

struct TRepair_Row {
  int32_t AA = 0;
  int32_t ROOM_DB_AA = 0;
  std::optional<TDateTime> DATE_CREATED;  // empty: the reported date was cleared
  std::optional<TDateTime> DATE_FIXED;
  QString PERIGRAFI;
  bool IS_FIXED = false;
  bool operator==(const TRepair_Row&) const = default;
};

enum class TRepairs_Fixed { Either, Yes, No };
enum class TRepairs_Order {
  Room_List,        // the room window's list: by the date reported
  Print_By_Room,    // the faults printout: by room, then by date
  Print_By_Date,    // the maintenance printout: by date, then by room
};

struct TRepairs_Filter {
  int32_t Room_AA = 0;  // 0: every room
  std::optional<TDateTime> From, Until;  // days
  TRepairs_Fixed Fixed = TRepairs_Fixed::Either;
  TRepairs_Order Order = TRepairs_Order::Room_List;
};

// The condition ("where ..." or empty) with its values in order, and the order clause.
struct TRepairs_Where {
  QString Where;
  FbParams Params;
  QString Order_By;
};
TRepairs_Where Repairs_Where(const TRepairs_Filter& filter);

// The rows of the filter; false with why on an error.
bool Read_Repairs(FbAttachment& db, FbTransaction& tr, const TRepairs_Filter& filter, std::vector<TRepair_Row>& rows,
                  QString& why);
std::optional<int64_t> Count_Repairs(FbAttachment& db, FbTransaction& tr, const TRepairs_Filter& filter, QString& why);
// A new row, its key given by the trigger from the faults' own generator REPAIRS_AA_GEN;
// its AA, 0 on an error.
int32_t Insert_Repair(FbAttachment& db, FbTransaction& tr, const TRepair_Row& row, QString& why);
bool Update_Repair(FbAttachment& db, FbTransaction& tr, const TRepair_Row& row, QString& why);
bool Delete_Repair(FbAttachment& db, FbTransaction& tr, int32_t aa, QString& why);
bool Delete_Room_Repairs(FbAttachment& db, FbTransaction& tr, int32_t room_aa, QString& why);

}  // namespace zento
