#pragma once
// What the check box and the radio button decide without widgets: the colours they show
// for their state (checked, unchecked, focused, disabled), so that a settings form can
// show a switched-on option in green.

#include <optional>

#include "components/color_logic.h"

namespace zento {

// The colours of the two states, each used only when switched on.
struct TStateColorSettings {
  bool Change_Color_On_Check = false;
  TColor Checked_Color = clLime;
  TColor Checked_Font_Color = clBlack;
  bool Change_Color_On_Not_Check = false;
  TColor NotChecked_Color = clWhite;
  TColor NotChecked_Font_Color = clBlack;
};

// The box and its convention colours at the moment of the decision.
struct TStateColorContext {
  bool enabled = true;
  bool checked = false;
  bool focused = false;
  bool change_colors = true;
  bool leave_parent_color = false;
  TColor parent_color = clBtnFace;
  TColor enter_color = clYellow;
  TColor enter_font_color = clBlack;
  TColor leave_color = clWhite;
  TColor leave_font_color = clBlack;
};

// A background, and the font colour when it changes too.
struct TBoxColors {
  TColor color;
  std::optional<TColor> font;
  bool operator==(const TBoxColors&) const = default;
};

// The check box's colours (also on a focus change, told by `focused`): a disabled box
// takes its parent's colour; a state with its colours switched on shows them; otherwise,
// with ChangeColors, the enter colours while focused and the leave colours (the parent's
// with LeaveParentColor) else. None: nothing changes.
std::optional<TBoxColors> Check_Box_Colors(const TStateColorSettings& states, const TStateColorContext& box);

// The radio button's colours after its state changed: a state with its colours switched
// on shows them; otherwise the parent's colour without ChangeColors, the enter colours
// while focused, the parent's colour and the leave font colour else.
TBoxColors Radio_Button_Colors(const TStateColorSettings& states, const TStateColorContext& button);

}  // namespace zento
