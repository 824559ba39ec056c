#pragma once
// The rows of the event log and of an archive, over plain values: the event text of a
// code (an output's name for the output events), the room text of a room or device, and
// the row colours by event code.

#include <QColor>
#include <QString>

#include <array>
#include <optional>

namespace zento {

// Codes 52..57 show the names of outputs 1 (52, 53), 2 (54, 55) and 3 (56, 57)
// (io_names[1..3]); any other code the long event name of the code modulo 128, cut to 46.
QString Log_Event_Text(int code, const std::array<QString, 10>& io_names);

// A row's colours when it is not the selected one; none: the grid's own.
struct TLog_Row_Colours {
  QColor Background;
  QColor Font;
};
std::optional<TLog_Row_Colours> Log_Row_Colours(int code);

}  // namespace zento
