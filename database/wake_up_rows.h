#pragma once
// The rooms' wake-up calls as the workstation's printouts read them from the shared
// database: every room's call (WS_ROOMS, the view the workstation's reader may read),
// the room kind bound as a value. No station model: the workstation links it.

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/date_time.h"

namespace zento {

class FbAttachment;
class FbTransaction;

struct TWake_Up_Row {
  QString CUSTOMER_NAME;
  int32_t ROOM_NAME = 0;
  QString RLETTER;
  QString IN_MSG;
  std::optional<TDateTime> WAKE_HMERA_ORA;  // none: no call set
  bool WAKE_DAILY = false;
  QString WAKE_MSG;
  bool operator==(const TWake_Up_Row&) const = default;
};

// The rows of the rooms (XPORT_TYPE 0) in the order the database gives them; false with
// why on an error.
bool Read_Wake_Up_Rows(FbAttachment& db, FbTransaction& tr, std::vector<TWake_Up_Row>& rows, QString& why);

}  // namespace zento
