/*
 * Adapts QRadioButton to the shared input convention and recolours it when its check state or
 * focus changes. Each recolouring collects the present state in Context, lets a colour function
 * choose from it and the stored settings, and hands the result to Apply. Toggles during loading
 * are ignored, so Loaded applies the colours of the starting state. State_Changed guards itself
 * against being entered again on the same button.
 */
#include "components/my_radio_button.h"

#include <QKeyEvent>

#include "components/my_check_box.h"

namespace zento {

namespace my_radio_button {

TConventionVariant Radio_Button_Variant() {
  TConventionVariant variant;
  variant.has_text = false;
  variant.text_rules = false;
  variant.has_updown_type = false;
  variant.has_enter_target = false;
  variant.arrows_need_enabled = true;
  variant.escape_consumed = false;
  variant.leave_to_parent_color = true;
  return variant;
}

}  // namespace my_radio_button

TMyRadioButton::TMyRadioButton(QWidget* parent) : TMyRadioButton(QString(), parent) {}

TMyRadioButton::TMyRadioButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent), TInputConvention(this, my_radio_button::Radio_Button_Variant()) {
  // Has Qt fill the widget with its palette's background, which a child widget otherwise leaves to
  // its parent.
  setAutoFillBackground(true);
  setCursor(Qt::PointingHandCursor);
  connect(this, &QRadioButton::toggled, this, [this] { State_Changed(); });
}

TMyRadioButton::~TMyRadioButton() {
  Begin_Destroying();
  ByPressedEnterEvent = nullptr;
  ByPressedEscapeEvent = nullptr;
}

// Focus is passed in, not read, so that the focus handlers and Loaded can state the case they want
// coloured. The leave colour is the parent's, whatever leave colour the convention holds.
TStateColorContext TMyRadioButton::Context(bool focused) const {
  TStateColorContext button;
  button.enabled = isEnabled();
  button.checked = isChecked();
  button.focused = focused;
  button.change_colors = ChangeColors();
  button.leave_parent_color = true;
  button.parent_color = Parent_Color();
  button.enter_color = EnterColor();
  button.enter_font_color = EnterFontColor();
  button.leave_color = Parent_Color();
  button.leave_font_color = LeaveFontColor();
  return button;
}

void TMyRadioButton::Apply(const TBoxColors& colors) {
  // A result without a font colour leaves the present one in place.
  if (colors.font) SetFontColor(*colors.font);
  SetColor(colors.color);
}

void TMyRadioButton::State_Changed() {
  // Unchecking the others of the parent runs their own step, not this one again.
  if (in_state_change_ || Destroying() || Loading()) return;
  // Stays set while OnChanged runs, so a handler that toggles this button does not start the step
  // again.
  in_state_change_ = true;
  Apply(Radio_Button_Colors(states_, Context(hasFocus())));
  Fire(OnChanged, this);
  in_state_change_ = false;
}

void TMyRadioButton::Loaded() {
  const bool checked = isChecked();
  // Colours are applied here just when the switch for the present state is on: a checked button
  // needs Change_Color_On_Check, an unchecked one Change_Color_On_Not_Check.
  if ((checked && states_.Change_Color_On_Check) || (!checked && states_.Change_Color_On_Not_Check))
    Apply(Radio_Button_Colors(states_, Context(false)));
}

void TMyRadioButton::keyPressEvent(QKeyEvent* event) {
  QString text;
  if (Convention_Key(event, &text)) return;
  // With UpDown off these keys are accepted and dropped; passed on, they would let QRadioButton
  // move within its group.
  if (!UpDown() && Is_Arrow_Key(event)) {
    event->accept();
    return;
  }
  QRadioButton::keyPressEvent(event);
}

void TMyRadioButton::focusInEvent(QFocusEvent* event) {
  if (ChangeColors() && !Destroying()) {
    // An empty result means that the present colours stay.
    if (const auto colors = Check_Box_Colors(states_, Context(true))) Apply(*colors);
  }
  QRadioButton::focusInEvent(event);
}

void TMyRadioButton::focusOutEvent(QFocusEvent* event) {
  if (ChangeColors() && !Destroying()) {
    if (const auto colors = Check_Box_Colors(states_, Context(false))) Apply(*colors);
  }
  QRadioButton::focusOutEvent(event);
}

}  // namespace zento
