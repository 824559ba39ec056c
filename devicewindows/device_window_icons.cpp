/*
 * Paints small status icons in code instead of loading image files. The four public functions map
 * a case to a shape, a fill colour and sometimes a corner mark, and Device_Picture does the
 * painting for them. Nothing is cached here, so each call paints a new pixmap. A value without a
 * case gives a null icon.
 */
#include "devicewindows/device_window_icons.h"

#include <QPainter>
#include <QPixmap>

namespace zento {

namespace {

// A 16 x 16 picture: a screen (a computer), a small box (a module or terminal) or a
// dot, in a colour, with an arrow mark when the host was changed.
enum class TShape { Computer, Terminal, Dot, Arrow_Computer, Arrow_Terminal };

// Paints in layers on one canvas: the shape first, then the arrow, then the mark, so that later
// parts cover earlier ones. A transparent mark, the default, means no mark.
QIcon Device_Picture(TShape shape, const QColor& colour, const QColor& mark = Qt::transparent) {
  QPixmap pixmap(16, 16);
  // A new pixmap has undefined content, so it must be cleared before painting or the area around
  // the shape would show garbage.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(colour);
  switch (shape) {
    case TShape::Computer:
    case TShape::Arrow_Computer:
      painter.drawRect(2, 2, 12, 9);
      painter.drawLine(8, 11, 8, 13);
      painter.drawLine(4, 14, 12, 14);
      break;
    case TShape::Terminal:
    case TShape::Arrow_Terminal:
      painter.drawRoundedRect(3, 4, 10, 8, 2, 2);
      break;
    case TShape::Dot: painter.drawEllipse(3, 3, 10, 10); break;
  }
  // The arrow shapes share their body with the plain ones above and differ just by these red
  // strokes, which run from the lower left up to a head at (6, 10).
  if (shape == TShape::Arrow_Computer || shape == TShape::Arrow_Terminal) {
    painter.setPen(QPen(Qt::red, 2));
    painter.drawLine(1, 15, 6, 10);
    painter.drawLine(6, 10, 6, 13);
    painter.drawLine(6, 10, 3, 10);
  }
  // The mark is a borderless disc in the top right corner, drawn last so that it overlaps the
  // screen's edge.
  if (mark != Qt::transparent) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(mark);
    painter.drawEllipse(10, 0, 6, 6);
  }
  return QIcon(pixmap);
}

}  // namespace

QIcon Terminal_Icon_Picture(TTerminal_Icon icon) {
  switch (icon) {
    case TTerminal_Icon::This_Computer: return Device_Picture(TShape::Computer, QColor(0x80, 0xC0, 0xFF));
    case TTerminal_Icon::Terminal: return Device_Picture(TShape::Computer, QColor(0xC0, 0xC0, 0xC0));
    case TTerminal_Icon::PIN_Terminal:
      return Device_Picture(TShape::Computer, QColor(0xC0, 0xC0, 0xC0), QColor(0xE0, 0xA0, 0x00));
  }
  // Reached when the value matches no enumerator. With no default label above, the compiler can
  // warn about an enumerator that is added but not handled.
  return {};
}

// Shape and colour together tell the cases apart: red occurs on three of them, each time with a
// different shape. A new case needs a pair that is still free.
QIcon Xport_Host_Icon_Picture(TXport_Host_Icon icon) {
  const QColor grey(0xC0, 0xC0, 0xC0), blue(0x80, 0xC0, 0xFF), red(0xFF, 0x80, 0x80), green(0x80, 0xE0, 0x80);
  switch (icon) {
    case TXport_Host_Icon::Terminal_Host_Is_Terminal: return Device_Picture(TShape::Terminal, green);
    case TXport_Host_Icon::Terminal_Host_Elsewhere: return Device_Picture(TShape::Terminal, red);
    case TXport_Host_Icon::Changed_From_Terminal: return Device_Picture(TShape::Arrow_Terminal, grey);
    case TXport_Host_Icon::Changed_From_Computer_Elsewhere: return Device_Picture(TShape::Arrow_Terminal, red);
    case TXport_Host_Icon::Changed_From_Computer_Here: return Device_Picture(TShape::Arrow_Terminal, blue);
    case TXport_Host_Icon::Changed_To_Computer: return Device_Picture(TShape::Arrow_Computer, blue);
    case TXport_Host_Icon::Computer_Host_Elsewhere: return Device_Picture(TShape::Computer, red);
    case TXport_Host_Icon::Computer_Host_Here: return Device_Picture(TShape::Computer, blue);
  }
  return {};
}

// Uses the same four colours as the function above, but pairs them with its own cases, so a change
// to one mapping does not carry over to the other.
QIcon Set_IP_Host_Icon_Picture(TSet_IP_Host_Icon icon) {
  const QColor grey(0xC0, 0xC0, 0xC0), blue(0x80, 0xC0, 0xFF), red(0xFF, 0x80, 0x80), green(0x80, 0xE0, 0x80);
  switch (icon) {
    case TSet_IP_Host_Icon::Local_Without_Terminal: return Device_Picture(TShape::Computer, blue);
    case TSet_IP_Host_Icon::Local_With_Terminal: return Device_Picture(TShape::Arrow_Terminal, blue);
    case TSet_IP_Host_Icon::Terminal_Is_Host: return Device_Picture(TShape::Terminal, green);
    case TSet_IP_Host_Icon::Terminal_With_Old: return Device_Picture(TShape::Arrow_Terminal, grey);
    case TSet_IP_Host_Icon::Terminal_Without_Old: return Device_Picture(TShape::Arrow_Terminal, red);
    case TSet_IP_Host_Icon::No_Terminal_With_Old: return Device_Picture(TShape::Arrow_Computer, grey);
    case TSet_IP_Host_Icon::No_Terminal_Without_Old: return Device_Picture(TShape::Computer, red);
  }
  return {};
}

QIcon Module_State_Picture(int state) {
  switch (state) {
    case 0: return Device_Picture(TShape::Dot, QColor(0x60, 0xD0, 0x60));
    case 1: return Device_Picture(TShape::Dot, QColor(0xFF, 0xD0, 0x40));
    case 2: return Device_Picture(TShape::Dot, QColor(0xFF, 0x60, 0x60));
    case 17: return Device_Picture(TShape::Dot, QColor(0x60, 0xA0, 0xFF));
    case 18: return Device_Picture(TShape::Dot, QColor(0xA0, 0x60, 0xFF));
    // An unknown state such as -1 ends here and leaves the cell without a picture.
    default: return {};
  }
}

}  // namespace zento
