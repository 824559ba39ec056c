/*
 * Derives a tab's look from two flags; a disabled tab is embossed and loses the selected fill even
 * when selected.
 */
#include "components/tab_painter_logic.h"

namespace zento {

TTab_Look Tab_Look_Of(bool selected, bool enabled) {
  TTab_Look look;
  look.Embossed = !enabled;
  look.Selected_Fill = selected && enabled;
  look.Light_Text = look.Selected_Fill;
  return look;
}

}  // namespace zento
