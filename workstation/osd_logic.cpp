/*
 * Works out from plain values, without touching a window, the room for a display's text, its top
 * left corner and its line breaks.
 */
#include "workstation/osd_logic.h"

namespace zento::ws {

QRect OSD_Text_Area(QRect free_area, uint8_t placement, QPoint custom) {
  if (placement == OSD_Custom) free_area.adjust(0, 0, -custom.x(), -custom.y());
  return free_area;
}

QPoint OSD_Position(QRect a, uint8_t placement, QSize size, QPoint custom) {
  // The area's right and bottom edges as the first pixel past it.
  const int right = a.x() + a.width();
  const int bottom = a.y() + a.height();
  switch (placement) {
    case OSD_Top_Left: return {0, 0};
    case OSD_Top_Right: return {right - size.width(), 0};
    case OSD_Bottom_Left: return {0, bottom - size.height()};
    // An area of 1920 by 1040 at 0, 0 and a window of 300 by 100 give 1620, 940.
    case OSD_Bottom_Right: return {right - size.width(), bottom - size.height()};
    case OSD_Centre: return {(a.width() - size.width()) / 2, (a.height() - size.height()) / 2};
    case OSD_Custom: return custom;
    default: return {0, 0};
  }
}

QString OSD_Lines(const QString& text) {
  QString lines = text;
  // Pairs go first; otherwise each would become two line breaks.
  lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return lines;
}

}  // namespace zento::ws
