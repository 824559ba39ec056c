#pragma once
// The main station's error output: until the windows that show them exist, the debug
// lines and the message boxes' texts are written there, one whole line at a time from
// any thread (systemd keeps it in the journal).
//
// The lines carry the markup of the debug window (<b>, <u>, <i>, <br>, <font color=...>
// and the entities &lt; &gt; &amp; &quot;); the error output gets their plain text, one
// line each.

#include <QString>

namespace zento {

// Writes "ZENTO CS: " + the plain text of `text` and a line end.
void Write_Error_Output(const QString& text);

// The plain text of a marked-up line: the tags of the markup left out, the entities
// decoded and every line break (<br>, CR, LF) a single blank. Anything else that looks
// like a tag stays as it is.
QString Error_Output_Text(const QString& text);

}  // namespace zento
