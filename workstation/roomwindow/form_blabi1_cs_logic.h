#pragma once
// The room faults as the workstation's room window and its fault dialog reach them: the
// data module's bound routines behind a store of functions (tests give their own), and
// what saving a fault sends to the station.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "database/repairs_rows.h"
#include "wsserver/wire/wire_sizes.h"

namespace zento::ws {

class Tdm1;

struct TFaults_Store {
  std::function<bool(const TRepairs_Filter&, std::vector<TRepair_Row>&)> Read;
  std::function<std::optional<TRepair_Row>(int32_t room_aa, int32_t aa)> Find;
  std::function<int32_t(const TRepair_Row&)> Insert;  // the new AA, 0 on failure
  std::function<bool(const TRepair_Row&)> Update;
  std::function<bool(int32_t aa)> Delete;
  std::function<bool(int32_t room_aa)> Delete_Room;
};
// The store over the data module (nothing is stored without one).
TFaults_Store Dm1_Faults_Store(Tdm1* data);

// A fault saved (added or edited) and not fixed asks the station to mark the room as
// needing service (request 23), unless it needs it already.
std::optional<TReq_Bytes> Fault_Service_Request(int32_t room_aa, bool fixed, bool room_needs_service);

// The fault dialog's input controls.
enum class TBlabi1_Field { Description, Reported, Restituted, Restitution_Date };
// The control that takes the focus when the dialog opens: the one bound to the field the
// room window's faults grid had selected (DATE_CREATED, DATE_FIXED, PERIGRAFI, IS_FIXED),
// the description for a new fault or any other field. A save the database refuses keeps
// the dialog open with the description focused again.
TBlabi1_Field Blabi1_Focus_Of(const QString& field_name);
// The field of a column of the faults grid: reported, fixed, description, restituted.
QString Fault_Column_Field(int column);

}  // namespace zento::ws
