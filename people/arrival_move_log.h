#pragma once
// The debug-log lines of the moves into rooms: every line goes to the debug log (category
// 0, source the room named or -1); the lines about the PMS only while "Log FIAS" is
// checked.

#include <QString>

#include <cstdint>

#include "core/services/debug_log.h"
#include "core/services/main_window_flags.h"

namespace zento {

inline void Move_Log(const QString& text, int32_t source = -1) { Debug_Line(text, source, 0); }

inline void Move_Log_PMS(const QString& text, int32_t source = -1) {
  if (Main_Window_Flags().FIAS_Log_Checked()) Debug_Line(text, source, 0);
}

}  // namespace zento
