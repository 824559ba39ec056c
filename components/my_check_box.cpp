/*
 * Ties a QCheckBox to the shared input convention and recolours it when its checked state, focus
 * or enabled flag changes. Colour decisions come from Check_Box_Colors: Context gathers the
 * current state, and Apply writes the answer back. Toggles made while the window is loading are
 * passed over, and Loaded then applies the colours once. Read-only is enforced in the input
 * handlers and in nextCheckState, so setChecked from the program still works.
 */
#include "components/my_check_box.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace zento {

namespace my_check_box {

// A free function because the constructor calls it while the bases are still being built, before
// the box's own members exist.
TConventionVariant Check_Box_Variant() {
  TConventionVariant variant;
  variant.has_text = false;
  variant.text_rules = false;
  variant.has_enter_target = false;
  variant.arrows_need_enabled = true;
  variant.escape_consumed = false;
  return variant;
}

}  // namespace my_check_box

bool Is_Arrow_Key(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      return true;
    default:
      return false;
  }
}

TMyCheckBox::TMyCheckBox(QWidget* parent) : TMyCheckBox(QString(), parent) {}

TMyCheckBox::TMyCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent), TInputConvention(this, my_check_box::Check_Box_Variant()) {
  SetLeaveParentColor(true);
  // The state colours need a background of the box's own.
  setAutoFillBackground(true);
  Update_Cursor();
  // The colours are updated before OnChanged fires, so a handler sees the box as it now looks and
  // may still recolour it.
  connect(this, &QCheckBox::toggled, this, [this] {
    if (Loading() || Destroying()) return;
    UpdateStateColors();
    Fire(OnChanged, this);
  });
}

TMyCheckBox::~TMyCheckBox() {
  Begin_Destroying();
  ByPressedEnterEvent = nullptr;
  ByPressedEscapeEvent = nullptr;
}

void TMyCheckBox::SetReadOnly(bool value) {
  read_only_ = value;
  Update_Cursor();
}

// Depends on both the enabled flag and read_only_, so it is called again wherever either of them
// changes.
void TMyCheckBox::Update_Cursor() {
  if (isEnabled() && !read_only_) setCursor(Qt::PointingHandCursor);
  else unsetCursor();
}

void TMyCheckBox::SetChange_Color_On_Check(bool value) {
  states_.Change_Color_On_Check = value;
  UpdateStateColors();
}
void TMyCheckBox::SetChecked_Color(TColor value) {
  states_.Checked_Color = value;
  UpdateStateColors();
}
void TMyCheckBox::SetChecked_Font_Color(TColor value) {
  states_.Checked_Font_Color = value;
  UpdateStateColors();
}
void TMyCheckBox::SetChange_Color_On_Not_Check(bool value) {
  states_.Change_Color_On_Not_Check = value;
  UpdateStateColors();
}
void TMyCheckBox::SetNotChecked_Color(TColor value) {
  states_.NotChecked_Color = value;
  UpdateStateColors();
}
void TMyCheckBox::SetNotChecked_Font_Color(TColor value) {
  states_.NotChecked_Font_Color = value;
  UpdateStateColors();
}

TStateColorContext TMyCheckBox::Context(bool focused) const {
  TStateColorContext box;
  box.enabled = isEnabled();
  box.checked = isChecked();
  box.focused = focused;
  box.change_colors = ChangeColors();
  box.leave_parent_color = LeaveParentColor();
  box.parent_color = Parent_Color();
  box.enter_color = EnterColor();
  box.enter_font_color = EnterFontColor();
  box.leave_color = LeaveColor();
  box.leave_font_color = LeaveFontColor();
  return box;
}

// No answer leaves both colours as they are; an answer without a font colour, as for a disabled
// box, changes the background alone.
void TMyCheckBox::Apply(const std::optional<TBoxColors>& colors) {
  if (!colors) return;
  if (colors->font) SetFontColor(*colors->font);
  SetColor(colors->color);
}

void TMyCheckBox::UpdateStateColors() {
  if (Destroying()) return;
  Apply(Check_Box_Colors(states_, Context(hasFocus())));
}

void TMyCheckBox::Loaded() { UpdateStateColors(); }

// Qt calls this for a click or the space bar but not for setChecked, which is why a read-only box
// can still be set by the program.
void TMyCheckBox::nextCheckState() {
  if (read_only_) return;
  QCheckBox::nextCheckState();
}

void TMyCheckBox::keyPressEvent(QKeyEvent* event) {
  QString text;
  // The convention goes first; the arrows it leaves over are accepted below, so that neither Qt's
  // own button navigation nor the parent widget acts on them.
  if (Convention_Key(event, &text)) return;
  if (Is_Arrow_Key(event) || (read_only_ && event->key() == Qt::Key_Space)) {
    event->accept();
    return;
  }
  QCheckBox::keyPressEvent(event);
}

void TMyCheckBox::mousePressEvent(QMouseEvent* event) {
  // Stopped before Qt sees the press, so the box is not drawn pressed and emits no clicked signal.
  if (event->button() == Qt::LeftButton && (read_only_ || !isEnabled())) {
    event->accept();
    return;
  }
  QCheckBox::mousePressEvent(event);
}

void TMyCheckBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && (read_only_ || !isEnabled())) {
    event->accept();
    return;
  }
  QCheckBox::mouseDoubleClickEvent(event);
}

void TMyCheckBox::focusInEvent(QFocusEvent* event) {
  // The new focus state is passed in explicitly instead of being asked from hasFocus(). Without
  // ChangeColors a focus change leaves the colours alone.
  if (ChangeColors() && !Destroying()) Apply(Check_Box_Colors(states_, Context(true)));
  QCheckBox::focusInEvent(event);
  Convention_After_Focus_In();
}

void TMyCheckBox::focusOutEvent(QFocusEvent* event) {
  if (ChangeColors() && !Destroying()) Apply(Check_Box_Colors(states_, Context(false)));
  QCheckBox::focusOutEvent(event);
}

void TMyCheckBox::changeEvent(QEvent* event) {
  QCheckBox::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) {
    Update_Cursor();
    UpdateStateColors();
  }
}

}  // namespace zento
