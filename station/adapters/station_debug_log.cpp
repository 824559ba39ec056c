/*
 * Writes each debug line to the error output on the calling thread, then hands it to the debug
 * panel, if shown, on the relay's thread.
 */
#include "station/adapters/station_debug_log.h"

#include <QThread>

#include "station/adapters/error_output.h"
#include "mainwindow/station_flags.h"
#include "mainwindow/debug_panel.h"

namespace zento {

void TStation_Debug_Log::Add_Debug_Line(const QString& text, int source, int category) {
  Write_Error_Output(QStringLiteral("debug [%1/%2] %3").arg(source).arg(category).arg(text));
  // Nothing is built for a closed panel.
  if (!Station_Flags().Debug_Panel_Shown()) return;
  if (QThread::currentThread() == relay_.thread()) {
    Deliver(text, source, category);
    return;
  }
  // The text is captured by value because the caller's string may be gone when the queued call
  // runs.
  QMetaObject::invokeMethod(
      &relay_, [this, text, source, category] { Deliver(text, source, category); }, Qt::QueuedConnection);
}

void TStation_Debug_Log::Deliver(const QString& text, int source, int category) {
  // Checked on delivery, since a line can arrive when no panel is set.
  if (panel_) panel_->Add_Debug_Line(text, source, category);
}

}  // namespace zento
