#pragma once
// The main station's debug log. Until the debug panel exists, every line goes to the
// error output with its source and category.

#include "core/services/debug_log.h"

namespace zento {

class TStation_Debug_Log final : public TDebugLogService {
 public:
  void Add_Debug_Line(const QString& text, int source, int category) override;
};

}  // namespace zento
