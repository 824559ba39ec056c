#pragma once
// How an owner-drawn tab is drawn, over plain values: the selected tab blue with white
// text, the others on the bar's own colour, a disabled tab's caption embossed (a light
// copy one pixel down and right under a grey one), whatever tab is selected. QtGui only.

#include "components/color_logic.h"

namespace zento {

// The selected tab's fill: red 0, green 128, blue 255.
constexpr TColor Tab_Selected_Colour = Rgb_Color(0, 128, 255);

struct TTab_Look {
  bool Selected_Fill = false;  // Tab_Selected_Colour, else the bar's colour
  bool Light_Text = false;     // white caption on the selected fill
  bool Embossed = false;       // disabled: the light copy under a grey caption
};

// A disabled tab is drawn embossed on the bar's colour even while it is the current one.
TTab_Look Tab_Look_Of(bool selected, bool enabled);

}  // namespace zento
