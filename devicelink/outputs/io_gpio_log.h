#pragma once
// The debug log lines of the module output exchange (main thread).

#include <QString>

#include <cstdint>

namespace zento {

// Categories of the debug panel the lines are shown under.
constexpr int Gpio_Sent_Category = 2;
constexpr int Gpio_Answer_Category = 4;

// The clock as the exchange lines show it: "HH:NN:SS:zzz".
QString Gpio_Time_Text();

// A line for the main window's debug log, from the room or device `source` (AA).
void Gpio_Debug_Line(int32_t source, int category, const QString& text);

}  // namespace zento
