#pragma once
// The two files of the PMS link in the program folder: the command log "fias_cmd.log"
// (every record sent and received, kept in five older generations "fias_cmd.1.log"
// newest .. "fias_cmd.5.log" oldest) and the PMS log "fias_pms.log" (link and guest
// events in words, one older copy "OLD_fias_pms.log"). A file above 1,000,000 bytes is
// rotated before the next line. The lines carry guest names, so new files are made
// readable by their owner and group only (0640). A file that cannot be written loses its
// line and nothing else: the link never stops for its logs. Main thread only.
//
// The lines carry what the PMS sent (records, room numbers, names): each line's text has
// its control characters escaped and a bound on its length (core/routines/peer_text.h),
// so that a PMS cannot start a line of its own.

#include <QString>

#include <cstdint>

#include "platform/date_time.h"

namespace zento {

constexpr int64_t Fias_Log_Size_Limit = 1000000;
constexpr int Fias_Cmd_Log_Generations = 5;

// "fias_cmd.log" (generation 0) or "fias_cmd.<n>.log" in the folder.
QString Fias_Cmd_Log_Name(const QString& folder, int generation = 0);
// "fias_pms.log", or "OLD_fias_pms.log" for the older copy.
QString Fias_PMS_Log_Name(const QString& folder, bool old = false);

// "dd/mm/yyyy hh:nn:ss".
QString Fias_Log_Stamp(TDateTime when);

// The command log line: the stamp, a blank and the text.
void Log_Cmd_Line(const QString& folder, const QString& text);
// The PMS log line: the text alone when it begins with "==", else stamped.
void Log_PMS_Line(const QString& folder, const QString& text);
// The same in the program folder: the system's PMS log.
void Log_FIAS_PMS_Line(const QString& text);

}  // namespace zento
