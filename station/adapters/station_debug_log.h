#pragma once
// The main station's debug log. Every line goes to the error output with its source and
// category (the journal keeps it); while the debug panel is open, it goes on to the
// panel too, handed over to the main thread when written on another one. A line written
// while the panel is closed is not kept for it.

#include <QObject>
#include <QPointer>

#include "core/services/debug_log.h"
#include "mainwindow/debug_panel.h"

namespace zento {

class TStation_Debug_Log final : public TDebugLogService {
 public:
  // Made on the main thread.
  TStation_Debug_Log() = default;

  // The panel the lines go to (null: none). Main thread.
  void Attach_Panel(TDebug_Panel* panel) { panel_ = panel; }

  void Add_Debug_Line(const QString& text, int source, int category) override;

 private:
  void Deliver(const QString& text, int source, int category);

  // The main thread's receiver of lines from other threads; lines still queued when it
  // goes are dropped with it.
  QObject relay_;
  QPointer<TDebug_Panel> panel_;
};

}  // namespace zento
