#pragma once
// The filter of the event log and of an event archive: what the viewer chose (the codes
// of its checked categories, a room, an employee, a period) made into a WHERE condition
// of placeholders with its bound values, so that no chosen value ever becomes SQL text.
// The live view filters LOG_VIEW by HMERA_ORA, an archive its NEW_LOG by HMERA (a date).

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "database/fb/fb_value.h"
#include "platform/date_time.h"

namespace zento {

// The employee filter: none, the master keys' events, or a staff member's number (> 0).
enum : int32_t { Log_Staff_None = -2, Log_Staff_Master = -1 };

struct TLog_Filter_Value {
  QList<int> Codes;                 // the event codes of the checked categories, in order
  bool Program_Start_Stop = false;  // the program start and stop category is checked
  int32_t Staff_Filter = Log_Staff_None;
  int32_t Room_AA = 0;              // 0: every room
  std::optional<TDateTime> From;    // days; the time of day is not used
  std::optional<TDateTime> Until;
  bool Archive = false;
  bool Archive_Has_Staff_Id = false;  // an old archive has no STAFF_ID column
};

struct TLog_Filter {
  bool Ok = false;
  bool From_After_Until = false;  // refused: the viewer says so and focuses From
  QString Where;                  // "(0=0)" for no condition
  FbParams Params;
};

// Fails, with Where empty, when From is after Until, and when no category is checked
// without an employee filter (then nothing is shown).
TLog_Filter Build_Log_Filter(const TLog_Filter_Value& value);

// The period alone (the export of events): "(0=0)" without dates; From at the start of
// its day, Until at its last millisecond, on HMERA_ORA. Fails only when From is after Until.
TLog_Filter Build_Log_Period(std::optional<TDateTime> from, std::optional<TDateTime> until);

// "select ... from LOG_VIEW where <filter> order by AA desc" and its delete, for the
// "LogSQL: " debug line: the statement and its values.
QString Log_Filter_Debug_Text(const QString& statement, const FbParams& params);

}  // namespace zento
