/*
 * Formats the current time down to the millisecond and hands log lines to Debug_Line, which takes
 * the text first.
 */
#include "devicelink/outputs/io_gpio_log.h"

#include "core/services/debug_log.h"
#include "platform/date_time.h"

namespace zento {

QString Gpio_Time_Text() { return To_QDateTime(Now()).toString(QStringLiteral("HH:mm:ss:zzz")); }

void Gpio_Debug_Line(int32_t source, int category, const QString& text) { Debug_Line(text, source, category); }

}  // namespace zento
