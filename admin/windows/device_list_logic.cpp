/*
 * Formats a device-list line as a padded name, firmware fields in brackets and a connection word,
 * and picks which records are listed.
 */
#include "admin/windows/device_list_logic.h"

namespace zento {

bool Device_Listed(int kind, bool is_virtual) { return !is_virtual && kind != -1 && kind != 1; }

QString Device_List_Line(const TDevice_Line_Facts& facts) {
  QString text;
  if (facts.Kind == 0)
    text = facts.Title.rightJustified(4, QLatin1Char(' '));
  else
    text = !facts.Customer_Name.isEmpty() ? facts.Customer_Name : facts.Kind_Name + QLatin1Char(' ') + facts.Title;
  // Shorter names are padded to 13 so the firmware lines up, longer ones are not cut: room 12 with
  // firmware 45 gives 12 in four places, nine spaces, then a blank and ( 45).
  text = text.leftJustified(13, QLatin1Char(' '));
  if (!facts.Firmware.isEmpty())
    text += facts.Firmware == QStringLiteral("???") ? QStringLiteral(" (   )")
                                                    : QStringLiteral(" (") + facts.Firmware.rightJustified(3, QLatin1Char(' ')) + QLatin1Char(')');
  if (!facts.Module_Firmware.isEmpty())
    text += facts.Module_Firmware == QStringLiteral("???")
                ? QStringLiteral(" [    ]")
                : QStringLiteral(" [") + facts.Module_Firmware.rightJustified(4, QLatin1Char(' ')) + QLatin1Char(']');
  // Silence wins over the connection type; without a thread nothing is added.
  if (facts.Has_Thread)
    text += facts.Silent ? QStringLiteral(" dead") : facts.Xport ? QStringLiteral(" xport") : QStringLiteral(" netport");
  return text;
}

QString Selected_Count_Text(int language, int checked, int total) {
  const QString to = language == 1 ? QStringLiteral("Σε") : QStringLiteral("to");
  return to + QLatin1Char(' ') + QString::number(checked) + QStringLiteral(" / ") + QString::number(total);
}

}  // namespace zento
