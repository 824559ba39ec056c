#include "components/color_logic.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

namespace zento {

namespace {

// The palette role that plays each system colour's part on this desktop.
QPalette::ColorRole System_Role(TColor color, QPalette::ColorGroup* group) {
  *group = QPalette::Active;
  switch (color & 0xFF) {
    case 1:  // desktop background
    case 12:  // application work space
      return QPalette::Dark;
    case 2:   // active caption
    case 13:  // highlight
    case 27:
    case 29:
      return QPalette::Highlight;
    case 9:   // caption text
    case 14:  // highlight text
      return QPalette::HighlightedText;
    case 3:  // inactive caption
    case 28:
      *group = QPalette::Inactive;
      return QPalette::Highlight;
    case 19:
      *group = QPalette::Inactive;
      return QPalette::HighlightedText;
    case 5:  // window
      return QPalette::Base;
    case 6:   // window frame
    case 21:  // 3D dark shadow
      return QPalette::Shadow;
    case 7:   // menu text
    case 8:   // window text
      return QPalette::Text;
    case 16:  // button shadow
      return QPalette::Mid;
    case 17:  // grey text
      *group = QPalette::Disabled;
      return QPalette::Text;
    case 18:  // button text
      return QPalette::ButtonText;
    case 20:  // button highlight
      return QPalette::Light;
    case 22:  // 3D light
      return QPalette::Midlight;
    case 23:
      return QPalette::ToolTipText;
    case 24:
      return QPalette::ToolTipBase;
    case 26:  // hot-tracked item
      return QPalette::Link;
    default:  // button face, scroll bar, menu, borders, menu bar
      return QPalette::Button;
  }
}

}  // namespace

QColor To_QColor(TColor color) {
  if (color == clNone) return QColor(Qt::transparent);
  if (Is_System_Color(color)) {
    QPalette::ColorGroup group;
    const QPalette::ColorRole role = System_Role(color, &group);
    return QGuiApplication::palette().color(group, role);
  }
  return QColor(Red_Of(color), Green_Of(color), Blue_Of(color));
}

TColor Color_To_Rgb(TColor color) {
  if (Is_System_Color(color)) return From_QColor(To_QColor(color));
  return color;
}

TColor From_QColor(const QColor& color) { return Rgb_Color(color.red(), color.green(), color.blue()); }

int Shift_Channel(int value, int percent) {
  // value + percent * 255 / 100 in hundredths, rounded to the nearest whole with halves to
  // even; floor division so that a negative sum rounds the same way as a positive one.
  const long long hundredths = static_cast<long long>(value) * 100 + static_cast<long long>(percent) * 255;
  long long whole = hundredths / 100;
  long long rest = hundredths % 100;
  if (rest < 0) {
    rest += 100;
    whole -= 1;
  }
  if (rest > 50 || (rest == 50 && (whole % 2 != 0))) whole += 1;
  return static_cast<int>(std::clamp<long long>(whole, 0, 255));
}

TColor Lighten_Color(TColor color, int percent) {
  const TColor rgb = Color_To_Rgb(color);
  return (rgb & 0xFF000000) |
         Rgb_Color(Shift_Channel(Red_Of(rgb), percent), Shift_Channel(Green_Of(rgb), percent),
                   Shift_Channel(Blue_Of(rgb), percent));
}

TColor Darken_Color(TColor color, int percent) { return Lighten_Color(color, -percent); }

}  // namespace zento
