/*
 * Gives input controls a common behaviour: colours that follow focus and the enabled state, a wide
 * caret, a frame, and keys that move the focus between fields. The control hands its events to the
 * Convention_ methods, and the variant's flags decide where kinds of control differ. Colour
 * changes store color_ and font_color_ and end in Apply_Colors, which writes both to the palette.
 * Keys go through Convention_Key, arrows first and then the rest; focus moves go through Move, at
 * once or posted.
 */
#include "components/input_convention.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QProxyStyle>
#include <QTimer>

#include "components/form_base.h"
#include "components/services/dialogs.h"
#include "components/shape_frame.h"
#include "platform/format_settings.h"

namespace zento {

namespace {

// The caret as wide as the font's average character (Qt draws the caret as tall as the
// line, which is the character height).
class TBlockCaretStyle : public QProxyStyle {
 public:
  explicit TBlockCaretStyle(int width) : width_(width) {}
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    // Only the caret width is replaced; other metrics come from the underlying style.
    if (metric == PM_TextCursorWidth) return width_;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

 private:
  int width_;
};

TArrowKey Arrow_Of(int key) {
  switch (key) {
    case Qt::Key_Up: return TArrowKey::Up;
    case Qt::Key_Down: return TArrowKey::Down;
    case Qt::Key_Left: return TArrowKey::Left;
    case Qt::Key_Right: return TArrowKey::Right;
    default: return TArrowKey::Other;
  }
}

bool Is_Enter(const QKeyEvent* event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

// The next (previous) tab stop of form after start, wrapping at the ends; none when no
// other control of the form takes the focus.
QWidget* Next_Tab_Stop(QWidget* form, QWidget* start, bool forward) {
  QWidget* w = start;
  // The focus chain is a ring; the bound only guards against a broken one.
  for (int guard = 0; guard < 100000; ++guard) {
    // The focus chain covers the whole window, so widgets outside form turn up in it and are
    // skipped below. Coming back to start means that no other stop was found.
    w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    if (w == nullptr || w == start) return nullptr;
    if (!form->isAncestorOf(w)) continue;
    // isVisibleTo(form) asks whether the widget would show if form did, so a page hidden inside
    // the form is skipped.
    if ((w->focusPolicy() & Qt::TabFocus) == 0 || !w->isEnabled() || !w->isVisibleTo(form)) continue;
    // A widget with a focus proxy passes its focus on to another widget and is no stop itself.
    if (w->focusProxy() != nullptr) continue;
    return w;
  }
  return nullptr;
}

}  // namespace

// A QPoint serves as a pair here: x is the average character width, y the line height.
QPoint Font_Avg_Char_Size(const QFont& font) {
  const QFontMetrics metrics(font);
  return QPoint(metrics.averageCharWidth(), metrics.height());
}

TInputConvention::TInputConvention(QWidget* control, const TConventionVariant& variant)
    : control_(control), variant_(variant) {
  arrows_.has_updown_type = variant.has_updown_type;
  arrows_.has_caret = variant.has_text;
  // Variants without a frame leave frame_ null, so each use of it has to test for that.
  if (variant.has_frame) frame_ = new TShapeFrame(control);
}

TInputConvention::~TInputConvention() {
  // The frame sits on the parent: it goes with the control, not with the parent.
  delete frame_.data();
}

// While the control has the focus the value is only stored; Apply_Leave_Colors reads it when the
// focus goes.
void TInputConvention::SetLeaveFontColor(TColor value) {
  leave_font_color_ = value;
  if (!control_->hasFocus()) SetFontColor(value);
}

// Applied at once only if the control is neither focused nor disabled, since the enter or disabled
// colour is then on show.
void TInputConvention::SetLeaveParentColor(bool value) {
  leave_parent_color_ = value;
  if (!control_->hasFocus() && Explicitly_Enabled()) SetColor(value ? Parent_Color() : leave_color_);
}

void TInputConvention::SetDisabledColor(TColor value) {
  disabled_color_ = value;
  if (!Explicitly_Enabled()) SetColor(value);
}

void TInputConvention::SetBoldCursor(bool value) {
  bold_cursor_ = value;
  if (!value && caret_style_ != nullptr) {
    // The style is detached before it is deleted: setStyle takes no ownership, and the control
    // would otherwise go on pointing at a deleted style.
    control_->setStyle(nullptr);
    delete caret_style_.data();
  }
  // A control that already has the focus gets the caret now instead of at its next focus.
  if (value && control_->hasFocus()) Convention_After_Focus_In();
}

// Without a frame the getters of this group answer fixed values (not visible, clBlack, width 2)
// and the setters do nothing.
bool TInputConvention::Shape1_Visible() const { return frame_ != nullptr && frame_->Shape1_Visible(); }
void TInputConvention::SetShape1_Visible(bool value) {
  if (frame_ != nullptr) frame_->SetShape1_Visible(value);
}
TColor TInputConvention::Shape1_PenColor() const { return frame_ != nullptr ? frame_->Shape1_PenColor() : clBlack; }
void TInputConvention::SetShape1_PenColor(TColor value) {
  if (frame_ != nullptr) frame_->SetShape1_PenColor(value);
}
int TInputConvention::Shape1_PenWidth() const { return frame_ != nullptr ? frame_->Shape1_PenWidth() : 2; }
void TInputConvention::SetShape1_PenWidth(int value) {
  if (frame_ != nullptr) frame_->SetShape1_PenWidth(value);
}
void TInputConvention::Set_Frame_Marked(bool marked) {
  if (frame_ != nullptr) frame_->SetMarked(marked);
}

void TInputConvention::SetColor(TColor value) {
  color_ = value;
  Apply_Colors();
}

void TInputConvention::SetFontColor(TColor value) {
  font_color_ = value;
  Apply_Colors();
}

// Starts from the control's present palette, so roles not named here keep their colours. The
// background goes to both Base and Window, because edits paint with the first and plain widgets
// with the second.
void TInputConvention::Apply_Colors() {
  QPalette palette = control_->palette();
  const QColor background = To_QColor(color_);
  const QColor text = To_QColor(font_color_);
  for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window}) palette.setColor(role, background);
  // A disabled control shows its text in grey, dark enough to read on the silver and
  // white disabled colours (the desktop's own disabled grey is too light for them).
  const QColor disabled_text = To_QColor(clGray);
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
    palette.setColor(QPalette::Active, role, text);
    palette.setColor(QPalette::Inactive, role, text);
    palette.setColor(QPalette::Disabled, role, disabled_text);
  }
  control_->setPalette(palette);
  control_->update();
}

// A parent that is itself a TInputConvention is asked for its current Color(); any other parent
// answers with the palette colour of its background role. Without a parent the control's own leave
// colour serves.
TColor TInputConvention::Parent_Color() const {
  const QWidget* parent = control_->parentWidget();
  if (parent == nullptr) return leave_color_;
  if (const auto* carrier = dynamic_cast<const TInputConvention*>(parent)) return carrier->Color();
  return From_QColor(parent->palette().color(parent->backgroundRole()));
}

// WA_ForceDisabled is set when the widget itself is disabled, not when a parent is. isEnabled()
// would be false in both cases.
bool TInputConvention::Explicitly_Enabled() const { return !control_->testAttribute(Qt::WA_ForceDisabled); }

// Sets both fields before the one Apply_Colors call, so the palette is written once.
void TInputConvention::Apply_Leave_Colors() {
  const bool to_parent = variant_.leave_to_parent_color || leave_parent_color_;
  color_ = to_parent ? Parent_Color() : leave_color_;
  font_color_ = leave_font_color_;
  Apply_Colors();
}

TCaretState TInputConvention::Convention_Caret() const {
  TCaretState caret;
  caret.text_length = static_cast<int>(Convention_Text().size());
  if (const auto* edit = qobject_cast<const QLineEdit*>(control_)) {
    // selectionStart() is -1 without a selection, so the cursor position stands in for it.
    caret.selection_start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    caret.selection_length = static_cast<int>(edit->selectedText().size());
    caret.masked = !edit->inputMask().isEmpty();
  }
  return caret;
}

QString TInputConvention::Convention_Text() const {
  if (const auto* edit = qobject_cast<const QLineEdit*>(control_)) return Trim_Text(edit->text(), how_to_trim_);
  return {};
}

bool TInputConvention::Convention_Read_Only() const {
  if (const auto* edit = qobject_cast<const QLineEdit*>(control_)) return edit->isReadOnly();
  return false;
}

// True means that the move was started or posted, not that the focus changed: the search for a tab
// stop runs in go and may find none. False leaves the key to the control.
bool TInputConvention::Move(TFocusMove move, bool posted) {
  if (move == TFocusMove::None) return false;
  QWidget* form = Parent_Form_Of(control_);
  if (form == nullptr) return false;
  QWidget* start = control_;
  if (variant_.move_from_active_control) {
    // The move starts at whatever has the focus in the form, which need not be this control.
    start = form->focusWidget();
    if (start == nullptr) return false;
  } else if (!form->isVisible() || Destroying()) {
    return false;
  }
  const bool forward = move == TFocusMove::On;
  // A posted move runs later, when the form or the start widget may be gone. The QPointers turn
  // null then, and the move is dropped.
  auto go = [form = QPointer<QWidget>(form), start = QPointer<QWidget>(start), forward] {
    if (form == nullptr || start == nullptr) return;
    if (QWidget* next = Next_Tab_Stop(form, start, forward))
      next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  };
  // With control_ as context, the timer call is cancelled if the control is destroyed first. A
  // delay of 0 lets the current key event finish before the focus moves.
  if (posted) QTimer::singleShot(0, control_, go);
  else go();
  return true;
}

bool TInputConvention::Posted_Moves() const { return variant_.combo_box || variant_.posted_moves; }
bool TInputConvention::Move_Back() { return Move(TFocusMove::Back, Posted_Moves()); }
bool TInputConvention::Move_On() { return Move(TFocusMove::On, Posted_Moves()); }

// With UpDown on and no modifier held, Right counts as Down and Left as Up. In every other case
// the key comes back unchanged.
int TInputConvention::Combo_Arrow_Key(const QKeyEvent* event) const {
  const bool modifier = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
  if (!arrows_.UpDown || modifier) return event->key();
  if (event->key() == Qt::Key_Right) return Qt::Key_Down;
  if (event->key() == Qt::Key_Left) return Qt::Key_Up;
  return event->key();
}

// True means the key is used up; false lets the control handle it. text must not be null, and it
// is written only when Convention_Key_Down has not taken the key.
bool TInputConvention::Convention_Key(QKeyEvent* event, QString* text) {
  return Convention_Key_Down(event) || Convention_Key_Press(event, text);
}

bool TInputConvention::Convention_Key_Down(QKeyEvent* event) {
  TArrowKey key = Arrow_Of(event->key());
  if (key == TArrowKey::Other) return false;
  if (variant_.arrows_need_enabled && !control_->isEnabled()) return false;
  if (Convention_Popup_Open()) return false;
  // Left and Right are not focus moves in a combo box; Combo_Arrow_Key translates them.
  if (variant_.combo_box && (key == TArrowKey::Left || key == TArrowKey::Right)) return false;
  const bool modifier = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
  const TFocusMove move = Arrow_Move(key, modifier, arrows_, Convention_Caret());
  if (move == TFocusMove::None) return false;
  // If no move could be started, the key stays with the control and does its ordinary work there.
  if (!Move(move, Posted_Moves())) return false;
  if (key == TArrowKey::Right && !variant_.combo_box) {
    // The field reached by Right starts at its beginning.
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
      edit->deselect();
      edit->setCursorPosition(0);
    }
  }
  event->accept();
  return true;
}

// Takes Enter, then Escape, then Backspace, and last the typed character; a key settled by one
// step does not reach the next.
bool TInputConvention::Convention_Key_Press(QKeyEvent* event, QString* text) {
  *text = event->text();
  if (Is_Enter(event)) {
    if (Convention_Popup_Open()) {
      // A combo box's open list takes Enter itself; a combo edit's popup closes with its value.
      if (variant_.combo_box) return false;
      // Enter does not stop at closing the popup: it goes on to the action chosen below.
      Convention_Close_Popup();
    }
    // A combo box always asks Enter_Action as if Enter were Tab. If enter_as_tab_ is really off,
    // the Move_On case gives the key back, while a handler or target can still be chosen.
    const bool enter_as_tab = enter_as_tab_ || variant_.combo_box;
    QWidget* target = variant_.has_enter_target ? by_pressed_enter_.data() : nullptr;
    // An unusable target is reported to Enter_Action as absent, so the focus is not sent to a
    // hidden or disabled control.
    const bool target_usable = target != nullptr && target->isEnabled() && target->isVisible() &&
                               target->focusPolicy() != Qt::NoFocus &&
                               (!variant_.enter_target_needs_enabled || control_->isEnabled());
    switch (Enter_Action(enter_as_tab, static_cast<bool>(ByPressedEnterEvent), target_usable)) {
      case TEnterAction::Run_Handler:
        event->accept();
        ByPressedEnterEvent(control_);
        return true;
      case TEnterAction::Focus_Target:
        event->accept();
        target->setFocus(Qt::OtherFocusReason);
        return true;
      case TEnterAction::Move_On:
        if (variant_.combo_box && !enter_as_tab_) return false;
        if (Move_On()) {
          event->accept();
          return true;
        }
        return false;
      case TEnterAction::Ordinary:
        return false;
    }
  }
  if (event->key() == Qt::Key_Escape) {
    // The first Escape only closes the open list; the handler does not run for it.
    if (variant_.combo_box && Convention_Popup_Open()) {
      Convention_Close_Popup();
      event->accept();
      return true;
    }
    if (ByPressedEscapeEvent) {
      ByPressedEscapeEvent(control_);
      // The handler has run either way. The flags decide only whether Escape also goes on to the
      // control.
      if (variant_.escape_consumed || variant_.combo_box) {
        event->accept();
        return true;
      }
      return false;
    }
    // With no handler set, these variants still swallow Escape.
    if (variant_.escape_dropped || variant_.combo_box) {
      event->accept();
      return true;
    }
    return false;
  }
  if (!variant_.has_text) return false;
  if (event->key() == Qt::Key_Backspace) {
    // Backspace in an empty field goes back one field. The key is used up even if the move could
    // not be made.
    if (arrows_.AutoLeft && Convention_Text().isEmpty()) {
      Move(TFocusMove::Back, Posted_Moves());
      event->accept();
      return true;
    }
    return false;
  }
  // Keys that give no text, such as function keys, and input of several code units pass
  // unfiltered.
  if (!variant_.text_rules || text->size() != 1) return false;

  TTypedCharContext context;
  context.text = Convention_Text();
  const TCaretState caret = Convention_Caret();
  context.caret = caret.selection_start;
  context.has_selection = caret.selection_length > 0;
  // The separators are read for each typed character, so the filter works with the current
  // settings.
  const auto separators = Format_Settings();
  context.decimal_separator = separators->DecimalSeparator;
  context.thousand_separator = separators->ThousandSeparator;
  const TTypedCharVerdict verdict = Filter_Typed_Char(text->at(0), char_rules_, context);
  switch (verdict.kind) {
    // Refuse_With_Beep and Drop both keep the character out of the field; they differ only in the
    // sound.
    case TTypedCharVerdict::Refuse_With_Beep:
      Dialogs().Beep();
      event->accept();
      return true;
    case TTypedCharVerdict::Drop:
      event->accept();
      return true;
    case TTypedCharVerdict::Accept:
      *text = QString(verdict.ch);
      // Returning false leaves the insertion to the control. The accepted character is in *text,
      // which counts from here on instead of event->text().
      return false;
  }
  return false;
}

void TInputConvention::Convention_Focus_In() {
  if (Destroying() || !change_colors_) return;
  // With this flag a read-only control does not take the enter colours; it keeps those it had
  // before the focus came.
  if (variant_.read_only_keeps_enter_colors && Convention_Read_Only()) return;
  color_ = enter_color_;
  font_color_ = enter_font_color_;
  Apply_Colors();
}

void TInputConvention::Convention_After_Focus_In() {
  if (!bold_cursor_ || Destroying() || !control_->hasFocus() || !control_->isVisible()) return;
  const int width = Font_Avg_Char_Size(control_->font()).x();
  // The style is made once and stays until SetBoldCursor(false) removes it. Its parent is the
  // control because setStyle does not take ownership.
  if (caret_style_ == nullptr) {
    auto* style = new TBlockCaretStyle(width);
    style->setParent(control_);
    caret_style_ = style;
    control_->setStyle(style);
  }
}

void TInputConvention::Convention_Focus_Out() {
  if (Destroying() || !change_colors_) return;
  // A control that is disabled while focused loses the focus too; without this branch the leave
  // colours would cover the disabled one. isEnabled() also counts a disabled parent here.
  if (variant_.list_box_colors && !control_->isEnabled()) {
    color_ = disabled_color_;
    font_color_ = clWindowText;
    Apply_Colors();
    return;
  }
  Apply_Leave_Colors();
}

void TInputConvention::Convention_Change(QEvent* event) {
  if (event->type() != QEvent::EnabledChange) return;
  // Only the control's own Enabled counts, not a parent's.
  const bool enabled = Explicitly_Enabled();
  // Disabling a parent sends this event as well, but the control's own flag has not changed then,
  // so nothing happens.
  if (enabled == enabled_) return;
  // Stored before the Loading test, so that the next change is compared with the true state even
  // when this one stays silent.
  enabled_ = enabled;
  if (Loading() || Destroying()) return;
  if (variant_.list_box_colors) {
    // No events; the enter colours also whenever ChangeColors is off.
    if (!enabled) {
      color_ = disabled_color_;
      font_color_ = clWindowText;
      Apply_Colors();
    } else if (!change_colors_ || control_->hasFocus()) {
      color_ = enter_color_;
      font_color_ = enter_font_color_;
      Apply_Colors();
    } else {
      Apply_Leave_Colors();
    }
    return;
  }
  if (!enabled) {
    // The event fires before the colour is set, so a background a handler sets through SetColor is
    // replaced by the disabled colour right after.
    Fire(OnDisabled, control_);
    SetColor(disabled_color_);
    return;
  }
  Fire(OnEnabled, control_);
  // Focus decides first. Otherwise reenable_to_leave_color takes the leave colour even if the
  // parent's colour is asked for elsewhere. Only the background changes in this branch, not the
  // font colour.
  if (control_->hasFocus()) {
    SetColor(enter_color_);
  } else if (variant_.reenable_to_leave_color) {
    SetColor(leave_color_);
  } else {
    SetColor((leave_parent_color_ || variant_.leave_to_parent_color) ? Parent_Color() : leave_color_);
  }
}

// The caller passes the hidden state from before the change, and equal states fire nothing.
// isHidden() speaks of the control itself, so hiding a parent raises no event.
void TInputConvention::Convention_Visibility_Changed(bool was_hidden) {
  const bool hidden = control_->isHidden();
  if (hidden == was_hidden || Loading() || Destroying()) return;
  Fire(hidden ? OnHide : OnShow, control_);
}

bool TInputConvention::Convention_May_Paste() const { return allow_paste_; }

// Sets the enabled state that Convention_Change compares later changes with.
void TInputConvention::Loaded() {
  // A window that builds a control disabled shows it in its disabled colour from the
  // start; its events stay silent.
  enabled_ = Explicitly_Enabled();
  if (!enabled_) SetColor(disabled_color_);
}

}  // namespace zento
