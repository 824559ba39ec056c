/*
 * Formats each debug line as "debug [source/category] text" and passes it to Write_Error_Output.
 */
#include "mainwindow/adapters/station_debug_log.h"

#include "mainwindow/adapters/error_output.h"

namespace zento {

void TStation_Debug_Log::Add_Debug_Line(const QString& text, int source, int category) {
  Write_Error_Output(QStringLiteral("debug [%1/%2] %3").arg(source).arg(category).arg(text));
}

}  // namespace zento
