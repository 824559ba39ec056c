#pragma once
// Where the on-screen display TOSD stands: the area its text may take and the window's
// place on the free screen area (the screen less the task bar), by placement kind.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>

namespace zento::ws {

enum TOSD_Placement : uint8_t {
  OSD_Top_Left = 0,
  OSD_Top_Right = 1,
  OSD_Bottom_Left = 2,
  OSD_Bottom_Right = 3,
  OSD_Centre = 4,
  OSD_Custom = 5,
};
enum TOSD_Alignment : uint8_t { OSD_Align_Left = 0, OSD_Align_Right = 1, OSD_Align_Centre = 2 };

// The area the text is wrapped in: the free area, for the custom kind less the custom
// position on its right and bottom.
QRect OSD_Text_Area(QRect free_area, uint8_t placement, QPoint custom);
// The window's top left corner for a window of `size`.
QPoint OSD_Position(QRect free_area, uint8_t placement, QSize size, QPoint custom);
// The text as drawn: each "\r" (or "\r\n") a line break.
QString OSD_Lines(const QString& text);

}  // namespace zento::ws
