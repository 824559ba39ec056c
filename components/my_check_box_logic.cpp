/*
 * Chooses check box and radio button colours as pure functions of the settings and a snapshot of
 * the control, testing the cases in order of priority.
 */
#include "components/my_check_box_logic.h"

namespace zento {

namespace my_check_box_logic {

std::optional<TBoxColors> State_Colors(const TStateColorSettings& states, bool checked) {
  if (checked && states.Change_Color_On_Check) return TBoxColors{states.Checked_Color, states.Checked_Font_Color};
  if (!checked && states.Change_Color_On_Not_Check)
    return TBoxColors{states.NotChecked_Color, states.NotChecked_Font_Color};
  return std::nullopt;
}

}  // namespace my_check_box_logic

// State colours come before focus: a focused, checked box with Change_Color_On_Check and the
// default colours gets clLime, not clYellow. Being disabled comes before both.
std::optional<TBoxColors> Check_Box_Colors(const TStateColorSettings& states, const TStateColorContext& box) {
  if (!box.enabled) return TBoxColors{box.parent_color, std::nullopt};
  if (auto colors = my_check_box_logic::State_Colors(states, box.checked)) return colors;
  if (!box.change_colors) return std::nullopt;
  if (box.focused) return TBoxColors{box.enter_color, box.enter_font_color};
  return TBoxColors{box.leave_parent_color ? box.parent_color : box.leave_color, box.leave_font_color};
}

// Unlike the check box it has an answer in every case, and it does not look at `enabled` or
// `leave_parent_color`.
TBoxColors Radio_Button_Colors(const TStateColorSettings& states, const TStateColorContext& button) {
  if (auto colors = my_check_box_logic::State_Colors(states, button.checked)) return *colors;
  if (!button.change_colors) return {button.parent_color, std::nullopt};
  if (button.focused) return {button.enter_color, button.enter_font_color};
  return {button.parent_color, button.leave_font_color};
}

}  // namespace zento
