#include "devicelink/outputs/io_gpio_log.h"

#include "core/services/main_window.h"
#include "platform/date_time.h"

namespace zento {

QString Gpio_Time_Text() { return To_QDateTime(Now()).toString(QStringLiteral("HH:mm:ss:zzz")); }

void Gpio_Debug_Line(int32_t source, int category, const QString& text) {
  if (TMainWindowService* main = Main_Window()) main->Add_Debug_Log(source, category, text);
}

}  // namespace zento
