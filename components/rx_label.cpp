/*
 * Draws a caption with an offset shadow and turns mouse, focus and enabled changes into notify
 * events. Setters store a value and request a repaint, and those that affect the measured text
 * also run Adjust_Size, which resizes the widget while auto-size is on. Measuring and painting
 * share Draw_Flags and LabelText, so the size fits what is drawn. The accelerator depends on
 * caption, focus control and ShowAccelChar together, so a change to one of them grabs the shortcut
 * again. Hover and click share pressed_, which delays the leave event while the left button is
 * held.
 */
#include "components/rx_label.h"

#include <QEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyleOptionFocusRect>

#include "components/my_label.h"

namespace zento {

TRxLabel::TRxLabel(QWidget* parent) : QWidget(parent) {
  resize(65, 17);
  // The flag is already true by default; the call is needed to put the antialiasing strategy into
  // the font.
  SetAntialiased(true);
}

TRxLabel::~TRxLabel() { Begin_Destroying(); }

void TRxLabel::SetCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Update_Shortcut();
  update();
  Adjust_Size();
  // The handler runs last, so it finds the new text, shortcut and size in place. Setting the same
  // caption again returns early and fires nothing.
  if (!Silent()) Fire(OnCaptionChange, this);
}

void TRxLabel::SetAlignment(Qt::Alignment alignment) {
  // Vertical bits are dropped because the vertical place comes from layout_ alone.
  alignment_ = alignment & Qt::AlignHorizontal_Mask;
  update();
}
void TRxLabel::SetAutoSize(bool on) {
  auto_size_ = on;
  Adjust_Size();
}
void TRxLabel::SetLayout(TTextLayout layout) {
  layout_ = layout;
  update();
}
void TRxLabel::SetShadowColor(TColor color) {
  shadow_color_ = color;
  update();
}
void TRxLabel::SetShadowSize(int size) {
  shadow_size_ = std::clamp(size, 0, 255);
  update();
  Adjust_Size();
}
void TRxLabel::SetShadowPos(TShadowPosition position) {
  shadow_pos_ = position;
  update();
}
void TRxLabel::SetWordWrap(bool on) {
  word_wrap_ = on;
  update();
  Adjust_Size();
}
void TRxLabel::SetShowAccelChar(bool on) {
  show_accel_char_ = on;
  Update_Shortcut();
  update();
  Adjust_Size();
}
void TRxLabel::SetShowFocus(bool on) {
  show_focus_ = on;
  update();
}
void TRxLabel::SetLeftMargin(int margin) {
  left_margin_ = std::max(margin, 0);
  update();
  Adjust_Size();
}
void TRxLabel::SetRightMargin(int margin) {
  right_margin_ = std::max(margin, 0);
  update();
  Adjust_Size();
}
void TRxLabel::SetTransparent(bool on) {
  transparent_ = on;
  update();
}
void TRxLabel::SetColor(TColor color) {
  color_ = color;
  update();
}

void TRxLabel::SetAntialiased(bool on) {
  antialiased_ = on;
  QFont shown = font();
  shown.setStyleStrategy(on ? QFont::PreferAntialias : QFont::NoAntialias);
  // A changed font comes back through changeEvent, which measures the label again, so Adjust_Size
  // is not called here.
  setFont(shown);
  update();
}

void TRxLabel::SetFocusControl(QWidget* control) {
  // The old control must lose the filter before the pointer is replaced; otherwise its focus
  // changes would still arrive here.
  if (focus_control_) focus_control_->removeEventFilter(this);
  focus_control_ = control;
  // The focus rectangle follows the control's focus.
  if (control) control->installEventFilter(this);
  Update_Shortcut();
  update();
}

bool TRxLabel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == focus_control_ && show_focus_ &&
      (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
    update();
  // The event is only watched. Passing it on to the base leaves the control's own focus handling
  // undisturbed.
  return QWidget::eventFilter(watched, event);
}

TColor TRxLabel::LabelFontColor() const { return From_QColor(palette().color(QPalette::WindowText)); }

int TRxLabel::Draw_Flags() const {
  int flags = static_cast<int>(alignment_) | Qt::TextExpandTabs;
  if (word_wrap_) flags |= Qt::TextWordWrap;
  // Without the accelerator an ampersand shows as itself.
  if (show_accel_char_) flags |= Qt::TextShowMnemonic;
  return flags;
}

void TRxLabel::Adjust_Size() {
  if (!auto_size_ || Destroying()) return;
  const QFontMetrics metrics(font());
  QString text = LabelText();
  // An empty text or a lone accelerator mark measures as one blank.
  if (text.isEmpty() || (show_accel_char_ && text == QLatin1String("&"))) text = QStringLiteral(" ");
  // Wrapped text is measured in the width the label has now, less the margins and the 2 pixels
  // that Label_Text_Rect also takes off. A label 65 wide with margins of 5 and 5 wraps at 53.
  // Without wrapping the limit is large enough to keep each line whole.
  const int room = word_wrap_ ? std::max(1, width() - left_margin_ - right_margin_ - 2) : 100000;
  const QSize size = metrics.boundingRect(QRect(0, 0, room, 100000), Draw_Flags() & ~Qt::AlignHorizontal_Mask, text).size();
  const bool right = alignment_ & Qt::AlignRight;
  setGeometry(Label_Auto_Size(geometry(), size, left_margin_, right_margin_, right));
}

void TRxLabel::Update_Shortcut() {
  // An id of 0 means that no shortcut is held. The old one is released before anything else, so a
  // caption changed from "&Name" to "Name" does not keep Alt+N.
  if (shortcut_id_ != 0) {
    releaseShortcut(shortcut_id_);
    shortcut_id_ = 0;
  }
  if (!show_accel_char_ || !focus_control_) return;
  const QKeySequence key = QKeySequence::mnemonic(caption_);
  if (!key.isEmpty()) shortcut_id_ = grabShortcut(key);
}

void TRxLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!transparent_) painter.fillRect(rect(), To_QColor(color_));
  const QString text = LabelText();
  QRect area = Label_Text_Rect(rect(), left_margin_, right_margin_);
  const int flags = Draw_Flags();
  // Text at the top needs no measuring. For the other layouts the height is measured with the same
  // flags and width as the drawing, so wrapped lines count.
  if (layout_ != tlTop) {
    const int height = painter.fontMetrics().boundingRect(area, flags, text).height();
    area = Label_Layout_Rect(area, height, layout_);
  }
  const bool enabled = isEnabled();
  const TLabel_Shadow shadow = Label_Shadow(enabled, shadow_size_, shadow_pos_);
  // The shadow goes first so that the text covers it where the two overlap.
  if (shadow.size > 0) {
    painter.setPen(To_QColor(enabled ? shadow_color_ : clBtnHighlight));
    painter.drawText(area.translated(Shadow_Offset(shadow.position, shadow.size)), flags, text);
  }
  painter.setPen(To_QColor(enabled ? LabelFontColor() : clGrayText));
  painter.drawText(area, flags, text);
  if (show_focus_ && focus_control_ && focus_control_->hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = area.adjusted(-1, -1, 1, 1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
}

bool TRxLabel::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ShowToParent:
      // These two events follow the label's own visibility within its parent and come even while
      // the parent itself is hidden.
      if (!Silent()) Fire(OnShow, this);
      break;
    case QEvent::HideToParent:
      if (!Silent()) Fire(OnHide, this);
      break;
    case QEvent::Enter:
      Update_Mouse_Tracking(true);
      break;
    case QEvent::Leave:
      Update_Mouse_Tracking(false);
      break;
    case QEvent::Shortcut: {
      const auto* shortcut = static_cast<QShortcutEvent*>(event);
      // The key is consumed only when the control can take the focus; otherwise the event goes on
      // to the base class.
      if (shortcut->shortcutId() == shortcut_id_ && focus_control_ && focus_control_->isEnabled() &&
          focus_control_->focusPolicy() != Qt::NoFocus) {
        focus_control_->setFocus(Qt::ShortcutFocusReason);
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QWidget::event(event);
}

void TRxLabel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) {
    if (!isEnabled()) {
      // pressed_ must be cleared first, because Update_Mouse_Tracking refuses to report leaving
      // while it is set.
      pressed_ = false;
      Update_Mouse_Tracking(false);
    } else {
      // The mouse may already be over the label when it is enabled, and no new enter event would
      // come for that.
      Update_Mouse_Tracking(underMouse());
    }
    update();
    if (!Silent()) Fire(OnEnableChanged, this);
  } else if (event->type() == QEvent::FontChange) {
    Adjust_Size();
  }
}

void TRxLabel::Update_Mouse_Tracking(bool inside) {
  inside = inside && isEnabled();
  // Leaving is not reported while the left button is held on the label.
  if (!inside && pressed_) return;
  if (inside == mouse_in_) return;
  mouse_in_ = inside;
  Fire(inside ? OnMouseEnter : OnMouseLeave, this);
}

void TRxLabel::mousePressEvent(QMouseEvent* event) {
  // An ignored press goes on to the parent widget, and pressed_ stays unset, so the release makes
  // no click.
  if (Label_Press_Falls_Through(this, as_caption_, static_cast<bool>(OnClick))) return event->ignore();
  pressed_ = event->button() == Qt::LeftButton && isEnabled();
  event->accept();
}

void TRxLabel::mouseReleaseEvent(QMouseEvent* event) {
  // Read before pressed_ is reset. A click needs the left press and the release both inside the
  // label.
  const bool click = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  // Reports the leaving that was held back during the press; pressed_ has to be false by now for
  // it to get through.
  if (!rect().contains(event->position().toPoint())) Update_Mouse_Tracking(false);
  if (click) Fire(OnClick, this);
}

}  // namespace zento
