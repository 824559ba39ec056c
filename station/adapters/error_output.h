#pragma once
// The main station's error output: until the windows that show them exist, the debug
// lines and the message boxes' texts are written there, one whole line at a time from
// any thread (systemd keeps it in the journal).

#include <QString>

namespace zento {

// Writes "ZENTO CS: " + text and a line end.
void Write_Error_Output(const QString& text);

}  // namespace zento
