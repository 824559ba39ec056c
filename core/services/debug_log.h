#pragma once
// The debug log: the one sink every folder writes its debug lines to (the main window's
// debug panel). Lines come from any thread; the provider hands them over to its own.
// The main window installs the real one; tests install testkit/fakes/fake_debug_log.h.
// Without one installed a line goes nowhere.

#include <QString>

#include "core/services/service_slot.h"

namespace zento {

class TDebugLogService {
 public:
  virtual ~TDebugLogService() = default;

  // A line of the debug log: its source (a room's or device's AA, -1 for none) and its
  // category 0..5, which the panel's boxes filter. Any thread.
  virtual void Add_Debug_Line(const QString& text, int source, int category) = 0;
};

// While no debug log is there, lines are dropped.
class TNo_Debug_Log final : public TDebugLogService {
 public:
  void Add_Debug_Line(const QString&, int, int) override {}
};

inline TDebugLogService& Debug_Log() { return Installed_Or<TDebugLogService, TNo_Debug_Log>(); }

// A line to the installed debug log (source -1 and category 0 unless given).
inline void Debug_Line(const QString& text, int source = -1, int category = 0) {
  Debug_Log().Add_Debug_Line(text, source, category);
}

}  // namespace zento
